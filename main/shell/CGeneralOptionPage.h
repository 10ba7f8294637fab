#pragma once

#include "host/ui/Dialog.h"

// The page "通用设置" (330) of the option sheet: the extra lengths added to
// protection wires and cables ([OptionDlg] PipeLengthSurplus and
// CableLengthSurplus), shown in disabled boxes and written back as they are.
class CGeneralOptionPage : public cad::Dialog {
public:
    static constexpr int IDD = 330;

    CGeneralOptionPage();
    ~CGeneralOptionPage() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool Save();

private:
    double m_dPipeLengthSurplus = 0.0;
    double m_dCableLengthSurplus = 0.0;
};
