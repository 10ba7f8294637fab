/*
 * Reads the symbol drawing into a database of its own, transforms its entities in memory and saves
 * it over the same path. Every return before saveAs leaves the file as it was.
 */
#include "plan/library/CDeviceSymbolScaler.h"

#include "plan/library/CDeviceSymbolFile.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Entity.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/Path.h"

#include <algorithm>

CDeviceSymbolScaler::Outcome CDeviceSymbolScaler::Rescale(int deviceId, Mode mode, double dScale)
{
    const std::wstring path = CDeviceSymbolFile::PathOf(deviceId);
    if (!cad::pathExists(cad::resolvePath(path)))
        return Outcome::passedOver;
    cad::Database symbol(false, true);
    if (symbol.readDwgFile(path, cad::FileShareMode::denyNone, false, L"") != cad::Status::ok)
        return Outcome::notRescaled;
    double factor = dScale;
    // Here dScale is ignored and the factor comes from the drawing: a symbol 4 wide and 2 high
    // gets 1 / 4 and ends up 1 by 0.5.
    if (mode == toUnitSize) {
        const cad::Extents3d extents = CDwgDatabaseUtil::GetModelSpaceExtent(&symbol);
        const double size = std::max(CExtentUtil::GetWidth(extents), CExtentUtil::GetHeight(extents));
        // An empty symbol, or a single point, has no side to bring to 1.
        if (extents.isEmpty() || size <= 0.0)
            return Outcome::passedOver;
        factor = 1.0 / size;
    }
    // Scaling about the insertion base keeps that point fixed, so the symbol still sits on its
    // base point when it is next inserted.
    const cad::Matrix3d scaling = cad::Matrix3d::scaling(factor, symbol.insbase());
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, &symbol))
        if (cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite); entity)
            entity->transformBy(scaling);
    return symbol.saveAs(path, false, cad::DwgVersion::ac1015) == cad::Status::ok ? Outcome::rescaled
                                                                                  : Outcome::notRescaled;
}
