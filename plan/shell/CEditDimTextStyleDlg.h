#pragma once

#include "plan/shell/CDimTextStyle.h"
#include "plan/shell/CTextStyleSection.h"

#include "host/ui/Dialog.h"

class CIniKeyTable;

// The text look given to many annotations at once (343): style, paper
// height, width factor and, when ticked, an absolute rotation in degrees.
// The values are remembered in [EditDimTextStyleDlg] on OK.
class CEditDimTextStyleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 343;

    explicit CEditDimTextStyleDlg(cad::Dialog* pParent = nullptr);
    ~CEditDimTextStyleDlg() override;

    // The values of the last OK.
    CDimTextStyle GetTextStyle() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    CIniKeyTable Keys();

    CTextStyleSection m_text;
    int m_nRotate = 0;
    double m_dRotation = 0.0;
};
