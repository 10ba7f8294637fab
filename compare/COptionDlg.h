#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// The comparison options (dialog 202): the properties that take part and
// the precision, kept in DwgCompare.ini beside the module's file.
class COptionDlg : public cad::Dialog {
public:
    static constexpr int IDD = 202;

    explicit COptionDlg(cad::Dialog* pParent = nullptr);
    ~COptionDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    cad::ComboBox m_precisionCombo;
    int m_nLayer = 1;
    int m_nLineType = 1;
    int m_nColor = 1;
    int m_nFontType = 1;
    int m_nLineWidth = 1;
};
