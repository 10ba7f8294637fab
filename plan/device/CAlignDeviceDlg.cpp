/*
 * Asks for the alignment mode, direction and offset and hands them over as one parameter value.
 * The members are filled from the ini file, shown in the controls, read back on OK and saved for
 * the next run.
 */
#include "plan/device/CAlignDeviceDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "host/ui/DataExchange.h"
#include "plan/device/CRealText.h"

namespace {

constexpr int kInsertPointRadio = 592;
constexpr int kXAxisRadio = 575;
constexpr int kOffsetEdit = 577;
constexpr const wchar_t* kAlignSection = L"AlignDeviceDlg";

} // namespace

CAlignDeviceDlg::CAlignDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CAlignDeviceDlg::~CAlignDeviceDlg() = default;

// Load and Save both use this table, so a new setting needs adding only here to be kept.
CIniKeyTable CAlignDeviceDlg::Keys()
{
    CIniKeyTable keys(kAlignSection);
    keys.Integer(L"alignPointMode", m_nAlignPointMode)
        .Integer(L"direction", m_nDirection)
        .Number(L"offsetDistance", m_dOffset, CRealText::kDefaultDecimals);
    return keys;
}

// Mode 0 means insertion points and any other mode centres: mode 1, direction 0 and offset 25 give
// {false, 0, 25}.
CAlignDeviceParams CAlignDeviceDlg::GetParams() const { return {m_nAlignPointMode == 0, m_nDirection, m_dOffset}; }

bool CAlignDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Must precede updateData(false), or the controls would show the defaults.
    Keys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    updateData(false);
    return true;
}

void CAlignDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.radio(kInsertPointRadio, m_nAlignPointMode);
    dx.radio(kXAxisRadio, m_nDirection);
    dx.number(kOffsetEdit, m_dOffset);
}

void CAlignDeviceDlg::onOK()
{
    // Input that is not accepted keeps the dialog open and the stored settings unchanged.
    if (!updateData(true))
        return;
    Keys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    endDialog(kOk);
}
