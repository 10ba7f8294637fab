#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// "选择宽高" (281): the catalog type and the size (width*height) that a batch
// of runs is given.
class CBatchEditBridgeWidthDlg : public cad::Dialog {
public:
    static constexpr int IDD = 281;

    explicit CBatchEditBridgeWidthDlg(cad::Dialog* pParent = nullptr);
    ~CBatchEditBridgeWidthDlg() override;

    std::wstring GetSpec() const { return m_strSpec; }
    std::wstring GetTypeName() const { return m_strType; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;
    void OnSelchangeType();
    void FillTypeCombo();

private:
    cad::ComboBox m_typeCombo;
    std::wstring m_strType;
    std::wstring m_strSpec;
};
