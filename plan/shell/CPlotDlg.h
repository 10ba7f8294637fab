#pragma once

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// The batch plot's options (314): the plot device, from the host's list,
// and the plot scale in drawing units per paper millimetre.
class CPlotDlg : public cad::Dialog {
public:
    static constexpr int IDD = 314;

    explicit CPlotDlg(cad::Dialog* pParent = nullptr);
    ~CPlotDlg() override;

    void SetScale(double dScale) { m_dPlotScale = dScale; }
    const std::wstring& GetDevice() const { return m_strDevice; }
    double GetScale() const { return m_dPlotScale; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    void FillDevices();

    cad::ComboBox m_deviceCombo;
    std::wstring m_strDevice;
    double m_dPlotScale = 100.0;
};
