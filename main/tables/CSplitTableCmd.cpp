/*
 * Cuts a picked table into smaller ones through a chain of prompts: the source, the rows per new
 * table, the insertion point, then CTableSplit::Draw. A cancelled or refused step ends the command
 * before anything is drawn. The source is read into a CTableSplit right after the pick, so the
 * later prompts and the drawing work from that copy and the table need not stay open.
 */
#include "main/tables/CSplitTableCmd.h"

#include "main/tables/CTableSplit.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"

#include <optional>

namespace {

constexpr const wchar_t* kSplitTableSection = L"SplitTableCmd";
constexpr const wchar_t* kRowCountKey = L"rowCount";
constexpr int kDefaultSplitRows = 10;
constexpr double kDefaultSplitHeaderHeight = 350.0;
constexpr double kSplitGapInHeaderHeights = 2.5;

// The picked table, read; none when nothing is picked.
std::optional<CTableSplit> PromptSplitSource()
{
    cad::Entity* pEnt = nullptr;
    cad::Point3d ptPicked;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择要拆分的表格:", pEnt, OstrelDwgTable::desc(), ptPicked, false))
        return std::nullopt;
    // The id is taken while the entity is still open, since the pointer must not be used after
    // close. The guard then opens the table again under its own type, for reading only.
    const cad::ObjectId tableId = pEnt->objectId();
    pEnt->close();
    cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
    if (!table)
        return std::nullopt;
    // The constructor reads all it needs while the guard still holds the table open; the guard
    // closes it on return.
    return CTableSplit(table.object());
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
    // With a source of 25 rows, 1 to 24 are accepted. A count of 25 would give back a single
    // table, so nothing would be split.
    if (nPartRows < 1 || nPartRows >= nRows) {
        CRefusalUtil::Print(cad::format(L"\n新表格的行数必须在1~%d之间.", nRows - 1),
                            cad::format(L"the table was not split: %d rows a table leave no two tables of %d rows",
                                        nPartRows, nRows));
        return false;
    }
    // Stored only after the range check, so a refused count is not offered as the default next
    // time.
    ini.SetValueOfKey(kSplitTableSection, kRowCountKey, nPartRows);
    return true;
}

// The gap is 2.5 times the header text height from the table text options: at the preset 350 it is
// 875 drawing units. The other variables only receive values the call returns along with it.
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

} // namespace

CSplitTableCmd::CSplitTableCmd() = default;

CSplitTableCmd::~CSplitTableCmd() = default;

void CSplitTableCmd::Execute()
{
    const std::optional<CTableSplit> source = PromptSplitSource();
    if (!source)
        return;
    // Must come before the row prompt: with no rows, PromptPartRows would have no count it could
    // accept.
    if (source->Rows().empty()) {
        CRefusalUtil::Print(L"\n提取表格数据失败.", L"the table was not split: no rows were read from it");
        return;
    }
    const int nRows = static_cast<int>(source->Rows().size());
    int nPartRows = 0;
    if (!PromptPartRows(nRows, nPartRows))
        return;
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取表格插入点:", ptInsert))
        return;
    source->Draw(nPartRows, ptInsert, SplitGap());
}
