/*
 * Shows two surplus lengths and stores them again on Save. The members carry the values between
 * the option store and the boxes. Save reads the boxes back first and stores nothing if that
 * fails.
 */
#include "main/shell/CGeneralOptionPage.h"

#include "appcommon/COptionUtil.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kPipeSurplusEdit = 428, kCableSurplusEdit = 429;
constexpr double kMaxLengthSurplus = 1000000.0;

} // namespace

CGeneralOptionPage::CGeneralOptionPage() : cad::Dialog(IDD) {}

CGeneralOptionPage::~CGeneralOptionPage() = default;

bool CGeneralOptionPage::onInitDialog()
{
    // The members must be filled before the base call, because no later updateData(false) here
    // would bring them into the boxes.
    COptionUtil::GetLengthSurplus(m_dPipeLengthSurplus, m_dCableLengthSurplus);
    cad::Dialog::onInitDialog();
    return true;
}

void CGeneralOptionPage::doDataExchange(cad::DataExchange& dx)
{
    dx.number(kPipeSurplusEdit, m_dPipeLengthSurplus);
    dx.range(m_dPipeLengthSurplus, 0.0, kMaxLengthSurplus);
    dx.number(kCableSurplusEdit, m_dCableLengthSurplus);
    dx.range(m_dCableLengthSurplus, 0.0, kMaxLengthSurplus);
}

bool CGeneralOptionPage::Save()
{
    if (!updateData(true))
        return false;
    COptionUtil::SetLengthSurplus(m_dPipeLengthSurplus, m_dCableLengthSurplus);
    return true;
}
