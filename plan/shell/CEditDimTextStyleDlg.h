#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// The text look given to many annotations at once (343): style, paper
// height, width factor and, when ticked, an absolute rotation in degrees.
// The values are remembered in [EditDimTextStyleDlg] on OK.
class CEditDimTextStyleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 343;

    explicit CEditDimTextStyleDlg(cad::Dialog* pParent = nullptr);
    ~CEditDimTextStyleDlg() override;

    void GetTextStyle(std::wstring& strStyleName, double& dTextHeight, double& dWidthFactor, bool& bRotate,
                      double& dRotation) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    void LoadSettings();
    void SaveSettings() const;

    cad::ComboBox m_styleCombo;
    std::wstring m_strStyleName;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    int m_nRotate = 0;
    double m_dRotation = 0.0;
};
