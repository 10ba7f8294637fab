/*
 * Runs the legend command from start to end: get a region, collect the device kinds in it, ask for
 * a point, draw the table. Outline and items are copied out of the region first, because a region
 * made by the command no longer exists when the table is drawn.
 */
#include "main/tables/CDeviceLegendTableCmd.h"

#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CDeviceLegendTableUtil.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CStatRegionUtil.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandProcessor.h"

CDeviceLegendTableCmd::CDeviceLegendTableCmd() = default;

CDeviceLegendTableCmd::~CDeviceLegendTableCmd() = default;

void CDeviceLegendTableCmd::Execute()
{
    bool bMadeHere = false;
    const cad::ObjectId regionId = CStatRegionUtil::PromptRegion(bMadeHere);
    if (regionId.isNull())
        return;
    std::vector<CDeviceLegendItem> items;
    cad::Point2dArray vertices;
    cad::DoubleArray bulges;
    {
        // Write access is needed for the erase below. The block ends the guard's life before the
        // user is prompted, so the region is not held open meanwhile.
        cad::ObjectGuard<cad::Polyline> region(regionId, cad::OpenMode::forWrite);
        if (!region)
            return;
        CDeviceLegendTableUtil::GetLegendItems(region.object(), items);
        CPolylineUtil::GetVertsAndBulges(region.object(), vertices, bulges);
        if (bMadeHere)
            region->erase();
    }
    // Cancelled, the command gives back the region it made and erased: the
    // drawing is as it found it.
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定图例表的插入点:", ptInsert)) {
        cad::CommandProcessor::instance().revertRunningCommand();
        return;
    }
    // The one constant serves as table name and title. The outline is stored but not shown, and
    // the empty size lists leave row heights to the settings.
    CDrawTableUtil::DrawLegendTable(ptInsert, items, vertices, bulges, CDeviceLegendTableUtil::kLegendTableName,
                                    CDeviceLegendTableUtil::kLegendTableName, false, {}, {});
}
