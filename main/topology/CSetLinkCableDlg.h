#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>

// "设置连接线缆" (262): the cables of a device link as rows of type, spec
// and count, typed or taken from the cable catalog of a sub-system.
class CSetLinkCableDlg : public cad::Dialog {
public:
    static constexpr int IDD = 262;

    explicit CSetLinkCableDlg(cad::Dialog* pParent = nullptr);
    ~CSetLinkCableDlg() override;

    // Before opening: the text shown and the sub-system of the catalog picker.
    void SetLinkCableText(const std::wstring& cableText, int subSystemId);
    // After OK.
    const std::wstring& GetLinkCableText() const { return m_cableText; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void OnAddCable();
    void OnDeleteCables();
    void OnAddFromCableLibrary();
    void AppendCableRow(const std::wstring& type, const std::wstring& spec, const std::wstring& count);

    std::wstring m_cableText;
    int m_subSystemId = 0;
    cad::Grid m_grid;
};
