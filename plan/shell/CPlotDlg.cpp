#include "plan/shell/CPlotDlg.h"

#include "host/graphics/PlotSettingsValidator.h"
#include "host/platform/Refusals.h"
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
        cad::MessageBox::show(L"\n出图比例需大于0!");
        // The dialog stays for another scale; a run nobody watches, which
        // cancels it next, must not end as if the sheets had been plotted.
        cad::Refusals::report(L"BatchPrint: 出图比例需大于0!");
        return;
    }
    endDialog(kOk);
}
