#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>
#include <vector>

// The table editor's two pickers of a row value (a sub-system, a material
// type): an editable sorted drop-down of the statistics order's names, the
// first selected; its text, typed or chosen, is the result. An empty text
// is accepted only after the user confirms it.
class CSequencePickerDlg : public cad::Dialog {
public:
    CSequencePickerDlg(int nDialogId, int nComboId, std::wstring strEmptyQuestion, cad::Dialog* pParent);
    ~CSequencePickerDlg() override;

    // After OK.
    const std::wstring& GetText() const { return m_strText; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

protected:
    // The names the box lists.
    virtual std::vector<std::wstring> Entries() const = 0;

private:
    int m_nComboId;
    std::wstring m_strEmptyQuestion;
    cad::ComboBox m_combo;
    std::wstring m_strText;
};
