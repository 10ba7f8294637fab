#pragma once

#include "host/ui/Dialog.h"

#include <string>

// What the library's two name dialogs share: the name in edit box 434, cut
// of its trailing blanks on OK and refused when empty (the dialog stays
// open), and in edit mode another caption.
class CUserBlockNameDlg : public cad::Dialog {
public:
    void SetName(const std::wstring& name) { m_strName = name; }
    const std::wstring& GetName() const { return m_strName; }
    void SetEditMode(bool bEdit) { m_bEditMode = bEdit; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

protected:
    CUserBlockNameDlg(int idd, const wchar_t* editCaption, const wchar_t* emptyNameMessage, cad::Dialog* pParent);

private:
    const wchar_t* m_editCaption;
    const wchar_t* m_emptyNameMessage;
    bool m_bEditMode = false;
    std::wstring m_strName;
};
