/*
 * Lets the user pick a search condition, runs the matching search and presents what it found.
 * Execute maps the condition to one of the static searches, which sets the column headers and has
 * CDeviceSearch fill the rows. ShowResult then decides by the row count alone, so a search that
 * was cancelled ends with the same message as one that found nothing.
 */
#include "plan/device/CSearchDeviceByConditionsCmd.h"

#include "plan/device/CDeviceSearch.h"
#include "plan/device/CRealText.h"
#include "plan/device/CSearchDeviceDlg.h"
#include "plan/device/CSelectSearchConditionDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CResultLocateUtil.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

namespace {

constexpr const wchar_t* kOverlapSection = L"OverlapBlockDlg";
// Used until a tolerance has been saved. It needs five decimals, which is why the key is written
// with DecimalsToKeep; two would store it as 0.00.
constexpr double kDefaultOverlapTolerance = 1e-5;

} // namespace

void CSearchDeviceByConditionsCmd::Execute()
{
    const cad::ResourceScope resources(cad::thisModuleResources());
    CSelectSearchConditionDlg dlg;
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    using Search = void (*)(std::vector<std::wstring>&, std::vector<ResultRow>&);
    // The order is tied to the dialog's conditions, which count from 1: condition 2 runs
    // kSearches[1], SearchOverlapping. A new search has to be added at the place that matches its
    // condition.
    static constexpr Search kSearches[] = {SearchByNumber, SearchOverlapping, SearchUnnumbered,
                                           SearchUnlinked, SearchDuplicateNumbers, CheckLinkPath};
    std::vector<std::wstring> headers;
    std::vector<ResultRow> rows;
    const int condition = dlg.GetCondition();
    // Any other condition runs no search and leaves the rows empty, which ShowResult reports as
    // nothing found.
    if (condition >= 1 && condition <= static_cast<int>(std::size(kSearches)))
        kSearches[condition - 1](headers, rows);
    ShowResult(headers, rows);
}

void CSearchDeviceByConditionsCmd::ShowResult(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows)
{
    if (rows.empty()) {
        cad::printToCommandLine(L"\n当前图形中没有找到要求的设备.");
        return;
    }
    // Only several rows open the list; a single one is located at once, without a dialog.
    if (rows.size() > 1) {
        CResultLocateUtil::ShowResultLocateDlg(headers, rows);
        return;
    }
    CDeviceSearch::Locate(rows.front());
    cad::printToCommandLine(L"\n当前图形中找到一个要求的设备,已定位!");
}

void CSearchDeviceByConditionsCmd::SearchByNumber(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"设备标示"};
    CSearchDeviceDlg dlg;
    // The header is set before the dialog, and cancelling leaves the rows empty.
    if (dlg.doModal() == cad::Dialog::kOk)
        CDeviceSearch::ByNumber(dlg.GetNumberText(), rows);
}

void CSearchDeviceByConditionsCmd::SearchUnnumbered(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"设备标示"};
    CDeviceSearch::Unnumbered(rows);
}

void CSearchDeviceByConditionsCmd::SearchUnlinked(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"设备标示"};
    CDeviceSearch::Unlinked(rows);
}

// The tolerance offered is the last one used, kept in the settings.
void CSearchDeviceByConditionsCmd::SearchOverlapping(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"重叠设备数量", L"最小距离"};
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    double tolerance = kDefaultOverlapTolerance;
    CIniKeyTable keys(kOverlapSection);
    // The key is tied to the local variable: Load puts the saved value into it, and Save writes
    // what it holds by then, so the variable has to outlive both calls.
    keys.Number(L"Tolerance", tolerance, &CRealText::DecimalsToKeep);
    keys.Load(ini);
    // The loaded value is offered as the default and replaced by the answer. Without an answer
    // neither the search nor the save takes place, so the stored tolerance survives.
    if (!CGetInputUtil::GetReal(L"\n输入查找精度(mm):", tolerance, tolerance))
        return;
    CDeviceSearch::Overlapping(tolerance, rows);
    keys.Save(ini);
}

void CSearchDeviceByConditionsCmd::SearchDuplicateNumbers(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"设备名称"};
    CDeviceSearch::DuplicateNumbers(rows);
}

void CSearchDeviceByConditionsCmd::CheckLinkPath(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"序号", L"实体句柄"};
    CDeviceSearch::Unreached(rows);
}
