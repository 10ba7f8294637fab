#include "common/drawing/CEntityUtil.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/geometry/Extents3d.h"

#include <cstdint>

CEntityUtil::~CEntityUtil() = default;

std::wstring CEntityUtil::GetHandleString(cad::ObjectId id) { return id.handle().toString(); }

void CEntityUtil::SetColor(cad::ObjectId id, int nColorIndex)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    if (entity)
        entity->setColorIndex(static_cast<std::uint16_t>(nColorIndex), true);
}

cad::Point3d CEntityUtil::GetCenterPoint(const cad::Entity* pEnt)
{
    cad::Extents3d extents;
    if (!pEnt)
        return cad::Point3d();
    pEnt->getGeomExtents(extents);
    const cad::Point3d& low = extents.minPoint();
    const cad::Point3d& high = extents.maxPoint();
    return cad::Point3d((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
}
