/*
 * Asks how merged rows are to be regrouped and remembers the answer. The stored mode is loaded and
 * checked before it is shown, and OK writes the new one back before closing.
 */
#include "main/tables/CMergeTableDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kMechanicalMergeRadio = 317;
// The highest mode with a button. A stored 3 or -1 therefore opens the dialog at 0.
constexpr int kLastSortMode = 2;
constexpr const wchar_t* kMergeTableSection = L"MergeTableDlg";
constexpr const wchar_t* kSortModeKey = L"sortMode";

} // namespace

CMergeTableDlg::CMergeTableDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CMergeTableDlg::~CMergeTableDlg() = default;

bool CMergeTableDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(kMergeTableSection, kSortModeKey, m_nSortMode);
    // A mode the dialog has no button for would leave none checked.
    if (m_nSortMode < 0 || m_nSortMode > kLastSortMode)
        m_nSortMode = 0;
    updateData(false);
    return true;
}

void CMergeTableDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.radio(kMechanicalMergeRadio, m_nSortMode);
}

void CMergeTableDlg::onOK()
{
    // A failed exchange keeps the dialog open and the stored mode unchanged.
    if (!updateData(true))
        return;
    // Saved on OK alone, so a cancelled choice is not remembered.
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).SetValueOfKey(kMergeTableSection, kSortModeKey, m_nSortMode);
    endDialog(kOk);
}

bool CMergeTableDlg::onKeepFocus()
{
    return true;
}
