/*
 * Prepares the table layer, asks for an insertion point and passes the rows to the shared drawing
 * routine, whose id it returns.
 */
#include "main/tables/CQuantityTablePlacement.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialOffUtil.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"

CQuantityTablePlacement::~CQuantityTablePlacement() = default;

cad::ObjectId CQuantityTablePlacement::PlaceQuantityTable(const std::vector<CMaterialItem>& rows)
{
    constexpr const wchar_t* kLayer = L"材料表";
    // Done before the pick, so a cancelled pick does not undo the layer step.
    CLayerUtil::Add(kLayer, 7, cad::workingDatabase());
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取表格插入点:", ptInsert))
        return {};
    return CDrawTableUtil::DrawQuantityTable(ptInsert, L"工程数量表", L"工程数量表", rows, kLayer,
                                             CMaterialOffUtil::GetDefaultOutputColumns(), {});
}
