#include "main/tables/CSplitTableCmd.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialTableUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kSplitTableSection = L"SplitTableCmd";
constexpr const wchar_t* kRowCountKey = L"rowCount";
constexpr int kDefaultSplitRows = 10;
constexpr double kDefaultSplitHeaderHeight = 350.0;
constexpr double kSplitGapInHeaderHeights = 2.5;

// What the new tables take over from the source.
struct SplitSource {
    std::wstring strName;
    std::wstring strLayer;
    std::vector<CMaterialItem> rows;
    COutputColumnMap outputColumns;
    std::vector<double> columnWidths;
};

bool PromptSplitSource(SplitSource& source)
{
    cad::Entity* pEnt = nullptr;
    cad::Point3d ptPicked;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择要拆分的表格:", pEnt, OstrelDwgTable::desc(), ptPicked, false))
        return false;
    const cad::ObjectId tableId = pEnt->objectId();
    pEnt->close();
    cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
    if (!table)
        return false;
    source.strName = table->GetName();
    source.strLayer = table->layer();
    CMaterialTableUtil::ReadTable(table.object(), source.rows);
    CDrawTableUtil::GetOutputColumns(table.object(), source.outputColumns);
    CDrawTableUtil::GetColumnWidths(table.object(), source.columnWidths);
    return true;
}

// The row count of the new tables, checked against the source's rows and
// remembered; false after a cancel or a count out of range.
bool PromptPartRows(int nRows, int& nPartRows)
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    int nDefault = kDefaultSplitRows;
    ini.GetValueOfKey(kSplitTableSection, kRowCountKey, nDefault);
    if (!CGetInputUtil::GetInt(L"\n指定拆分后表格的行数", nDefault, nPartRows))
        return false;
    if (nPartRows < 1 || nPartRows >= nRows) {
        cad::print(L"\n新表格的行数必须在1~%d之间.", nRows - 1);
        return false;
    }
    ini.SetValueOfKey(kSplitTableSection, kRowCountKey, nPartRows);
    return true;
}

double SplitGap()
{
    std::wstring strStyle;
    double dHeaderHeight = kDefaultSplitHeaderHeight;
    double dWidthFactor = 0.0;
    double dContentHeight = 0.0;
    int nColorIndex = 0;
    COptionUtil::GetTableTextOption(true, strStyle, dHeaderHeight, dWidthFactor, dContentHeight, nColorIndex);
    return kSplitGapInHeaderHeights * dHeaderHeight;
}

double SplitPartHeight(const cad::ObjectId& tableId)
{
    cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
    return table ? table->GetTableSumHeight() : 0.0;
}

} // namespace

CSplitTableCmd::CSplitTableCmd() = default;

CSplitTableCmd::~CSplitTableCmd() = default;

std::vector<int> CSplitTableCmd::GetPartSizes(int nRows, int nPartRows)
{
    std::vector<int> sizes;
    for (int nFirst = 0; nFirst < nRows; nFirst += nPartRows)
        sizes.push_back(std::min(nPartRows, nRows - nFirst));
    return sizes;
}

void CSplitTableCmd::Execute()
{
    SplitSource source;
    if (!PromptSplitSource(source))
        return;
    if (source.rows.empty()) {
        cad::print(L"\n提取表格数据失败.");
        return;
    }
    const int nRows = static_cast<int>(source.rows.size());
    int nPartRows = 0;
    if (!PromptPartRows(nRows, nPartRows))
        return;
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取表格插入点:", ptInsert))
        return;
    const double dGap = SplitGap();
    auto itFirst = source.rows.begin();
    int nPart = 0;
    for (const int nSize : GetPartSizes(nRows, nPartRows)) {
        const std::vector<CMaterialItem> partRows(itFirst, itFirst + nSize);
        itFirst += nSize;
        const std::wstring strTitle = source.strName + L"-" + std::to_wstring(++nPart);
        const cad::ObjectId tableId = CDrawTableUtil::DrawQuantityTable(
            ptInsert, source.strName, strTitle, partRows, source.strLayer, source.outputColumns, source.columnWidths);
        ptInsert.y -= SplitPartHeight(tableId) + dGap;
    }
}
