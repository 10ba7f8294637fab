#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

class OstrelBridge;

// "编辑线槽" (247): the type, size, elevations, cover and fill ratio of one
// run, written into the run (open for write) on OK. Sizes are shown in
// millimetres and elevations in metres through the information scale.
class CEditBridgeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 247;

    explicit CEditBridgeDlg(cad::Dialog* pParent = nullptr);
    ~CEditBridgeDlg() override;

    void SetBridge(OstrelBridge* pBridge, int nInfoScale);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;
    void OnSelchangeType();
    void FillTypeCombo();

private:
    OstrelBridge* m_pBridge = nullptr;
    int m_nScale = 1;
    cad::ComboBox m_typeCombo;
    std::wstring m_strType;
    std::wstring m_strSpec;
    double m_dStartElevation = 0;
    double m_dEndElevation = 0;
    int m_nCover = 0;
    double m_dFillRate = 0;
    // The run's own name (cleared when the catalog offers it) and size.
    std::wstring m_strOwnName;
    std::wstring m_strOwnSpec;
};
