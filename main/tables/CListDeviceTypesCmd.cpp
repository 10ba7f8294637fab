/*
 * Counts selected devices by room and type and puts the result into model space as a table. The
 * rooms and their spatial index are collected first because the count looks devices up in them;
 * the counts then feed the new table, which is built once the insertion point is known.
 */
#include "main/tables/CListDeviceTypesCmd.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/tables/CRoomDeviceTypeCounts.h"
#include "main/tables/CRoomDeviceTypeTable.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/Database.h"

#include <memory>

CListDeviceTypesCmd::CListDeviceTypesCmd() = default;

CListDeviceTypesCmd::~CListDeviceTypesCmd() = default;

void CListDeviceTypesCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n框选设备及房间,统计设备类型:", ids) || ids.empty())
        return;
    cad::ObjectIdArray rooms;
    CEntitySpatialIndex index;
    CSystemDrawingUtil::CollectRooms(rooms, index);
    CRoomDeviceTypeCounts counts;
    CRoomDeviceTypeTable::CountDevices(ids, rooms, index, counts);
    // No later step looks up rooms, so the index is released before the prompt and a cancel there
    // needs no cleanup.
    index.ReleaseSpatialBlock();
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n请指定房间设备类型表的插入点:", ptInsert))
        return;
    std::unique_ptr<OstrelDwgTable> pTable = CRoomDeviceTypeTable::NewTable(counts, ptInsert);
    // The layer has to exist before the table is posted to it.
    CLayerUtil::CreateIfNotExist(CRoomDeviceTypeTable::kLayer, 7, cad::workingDatabase());
    // release() gives up ownership here; pTable is empty afterwards and must not be used.
    CDwgDatabaseUtil::PostToModelSpace(pTable.release(), CRoomDeviceTypeTable::kLayer);
}
