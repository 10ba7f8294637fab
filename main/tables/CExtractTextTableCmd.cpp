/*
 * Turns loose texts picked in the drawing into a quantity table. Execute sends one selection
 * through a chain of CExtractTableUtil steps (intervals, cell grid, cell texts), lets the user
 * correct the result in a dialog and places the items that come back. Every step reads what the
 * one before it filled, so their order is fixed.
 */
#include "main/tables/CExtractTextTableCmd.h"

#include "main/tables/CExtractTextTableDlg.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CQuantityTablePlacement.h"

#include "appcommon/CExtractTableUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Text.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <set>

namespace {
constexpr double kCheckMergeTolerance = 60.0;
}  // namespace

CExtractTextTableCmd::CExtractTextTableCmd() = default;

CExtractTextTableCmd::~CExtractTextTableCmd() = default;

void CExtractTextTableCmd::Execute()
{
    cad::ObjectIdArray textIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择要提取的表格区域", textIds, {cad::Text::desc(), cad::MText::desc()}))
        return;
    // Twenty drawing units until the texts' own heights say better.
    double dTolerance = 20.0;
    std::vector<cad::Interval> columns, rows;
    // Fills both interval lists from the selected texts; BuildCellGrid needs them to give each
    // text its row and column.
    CExtractTableUtil::GetTextIntervals(textIds, dTolerance, columns, rows);
    CExtractTableUtil::CellGrid grid;
    CExtractTableUtil::TextRows texts;
    CExtractTableUtil::BuildCellGrid(textIds, columns, rows, dTolerance, grid);
    CExtractTableUtil::GetCellTexts(grid, texts, true);
    std::vector<CMaterialItem> items;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        CExtractTextTableDlg dialog;
        dialog.SetCellTexts(texts);
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        // GetItems returns a reference into the dialog, so the items are copied out before the
        // block destroys it. The resource scope ends there too, before the table is placed.
        items = dialog.GetItems();
    }
    CQuantityTablePlacement::PlaceQuantityTable(items);
}

std::vector<cad::Interval> CExtractTextTableCmd::CheckIntervalMerge()
{
    std::vector<cad::Interval> intervals{cad::Interval(0.0, 100.0), cad::Interval(150.0, 300.0)};
    for (std::size_t i = 0; i < intervals.size(); ++i)
        cad::print(L"\n区间%d, %2f-%2f", static_cast<int>(i + 1), intervals[i].lowerBound(), intervals[i].upperBound());
    std::set<int> removed;
    // Merges in place, so the list returned is the merged one; the removed set is dropped.
    CExtractTableUtil::MergeOverlappingIntervals(intervals, kCheckMergeTolerance, removed);
    return intervals;
}
