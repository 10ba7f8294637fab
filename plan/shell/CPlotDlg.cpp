#include "plan/shell/CPlotDlg.h"

#include "host/graphics/PlotSettingsValidator.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kPlotDeviceCombo = 629;
constexpr int kPlotScaleEdit = 639;

} // namespace

CPlotDlg::CPlotDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CPlotDlg::~CPlotDlg() = default;

bool CPlotDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    FillDevices();
    return true;
}

void CPlotDlg::FillDevices()
{
    m_deviceCombo.resetContent();
    for (const std::wstring& device : cad::plotSettingsValidator()->plotDeviceList())
        m_deviceCombo.addString(device);
    if (m_deviceCombo.count() > 0)
        m_deviceCombo.setCurSel(0);
    updateData(false);
}

void CPlotDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kPlotDeviceCombo, m_deviceCombo);
    dx.comboText(kPlotDeviceCombo, m_strDevice);
    dx.number(kPlotScaleEdit, m_dPlotScale);
}

void CPlotDlg::onOK()
{
    if (!updateData(true))
        return;
    if (m_dPlotScale < 0.0001) {
        // No refusal: the dialog stays open for a corrected scale. A Cancel
        // after it is the person's choice, and a dialog that a script leaves
        // open is counted by the host.
        cad::MessageBox::show(L"\n出图比例需大于0!");
        return;
    }
    endDialog(kOk);
}
