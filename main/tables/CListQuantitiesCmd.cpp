/*
 * Runs a material take-off: options from a dialog, a region, the items counted in it, and a table
 * of them at a picked point. The region's outline is copied while the polyline is open and travels
 * with the items to the drawing step, so the table does not depend on the polyline staying. Once
 * the region has been opened, both early ends, no items and no insertion point, revert the running
 * command.
 */
#include "main/tables/CListQuantitiesCmd.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"
#include "main/tables/CMaterialTakeOffDlg.h"
#include "main/tables/CStatRegionUtil.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandProcessor.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

namespace mainmodule {

CListQuantitiesCmd::CListQuantitiesCmd() = default;

CListQuantitiesCmd::~CListQuantitiesCmd() = default;

void CListQuantitiesCmd::Execute()
{
    CMaterialTakeOffDlg::Result choice;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        CMaterialTakeOffDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        choice = dialog.GetResult();
    }
    // Refers into choice, which therefore has to live until the options are recorded on the table
    // at the end.
    const CMaterialTableXData& options = choice.options;

    bool bMadeHere = false;
    const cad::ObjectId regionId = CStatRegionUtil::PromptRegion(bMadeHere);
    if (regionId.isNull())
        return;
    std::vector<CMaterialItem> items;
    cad::Point2dArray vertices;
    cad::DoubleArray bulges;
    {
        // Opened for writing because the region may be closed or erased below. The block ends the
        // guard before any revert, prompt or table drawing.
        cad::ObjectGuard<cad::Polyline> region(regionId, cad::OpenMode::forWrite);
        if (!region)
            return;
        // An open polyline is closed before the count, so that the count and the copied outline
        // work on the same closed shape.
        if (!region->isClosed())
            region->setClosed(true);
        CMaterialTableUtil::StatRegion(region.object(), options, items);
        CPolylineUtil::GetVertsAndBulges(region.object(), vertices, bulges);
        // Comes last in the block: the count and the outline copy both still need the polyline. A
        // region the user picked is kept.
        if (bMadeHere)
            region->erase();
    }
    // Sorted here with the mode that takes the merging of sub-systems from the settings.
    CMaterialTableUtil::SortItems(items, ItemSortMode::asSettings);
    // Ended without a table, the command gives back what it did for the
    // count (the region it made and erased, a picked one it closed): the
    // drawing is as it found it.
    if (items.empty()) {
        cad::print(L"\n统计区内无任何材料统计项目.");
        cad::CommandProcessor::instance().revertRunningCommand();
        return;
    }
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定图例表的插入点:", ptInsert)) {
        cad::CommandProcessor::instance().revertRunningCommand();
        return;
    }
    const cad::ObjectId tableId =
        CDrawTableUtil::DrawQuantityRegionTable(ptInsert, items, vertices, bulges, L"工程数量表", L"工程数量表", false,
                                                {}, {}, choice.outputColumns);
    // The options are recorded by table id, so this can follow the drawing but not precede it.
    CMaterialTableXDataUtil::SetTakeOffOptions(tableId, options);
}

} // namespace mainmodule
