/*
 * Collects distance, direction and corner kind; the caller reads them with GetParams once doModal
 * has returned kOk, and input that fails the exchange keeps the dialog open.
 */
#include "plan/tray/CLiftPartBridgeDlg.h"

#include "host/ui/DataExchange.h"

#include <cmath>

namespace {

constexpr int kLiftDistanceEdit = 415;
constexpr int kLiftUpRadio = 416;
constexpr int kLiftCornerRadio = 418;
// The distance is typed in metres; the trays hold it in millimetres.
constexpr double kUnitsPerMetre = 1000.0;

} // namespace

CLiftPartBridgeDlg::CLiftPartBridgeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CLiftPartBridgeDlg::~CLiftPartBridgeDlg() = default;

CLiftPartBridgeParams CLiftPartBridgeDlg::GetParams() const
{
    // Direction comes from the radio button alone, so a typed sign is dropped: -1.5 gives 1500, up
    // or down as chosen.
    return {std::fabs(m_dDistance) * kUnitsPerMetre, m_nDirection == 0, m_nCornerType == 1};
}

bool CLiftPartBridgeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    return true;
}

void CLiftPartBridgeDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.number(kLiftDistanceEdit, m_dDistance, kUnitsPerMetre);
    dx.radio(kLiftUpRadio, m_nDirection);
    dx.radio(kLiftCornerRadio, m_nCornerType);
}

void CLiftPartBridgeDlg::onOK()
{
    if (updateData(true))
        endDialog(kOk);
}

bool CLiftPartBridgeDlg::onKeepFocus() { return true; }
