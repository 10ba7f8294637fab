#include "appcommon/CRdAxisGridUtil.h"

#include "common/drawing/CEntityUtil.h"

#include "entities/device/OstrelRdAxisGrid.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"

namespace axis_grids {

cad::ObjectIdArray ModelSpaceIds()
{
    cad::Database* pDb = cad::workingDatabase();
    if (!pDb)
        return {};
    const cad::ObjectGuard<cad::BlockTableRecord> space(pDb->modelSpaceId(), cad::OpenMode::forRead);
    return space ? space->entityIds() : cad::ObjectIdArray();
}

// Asks the axis grids of model space in drawing order until one answers
// true. Other entities are told apart by their class without being opened,
// so a lookup costs little more than the grids themselves.
template <class Ask>
bool AskGridsInOrder(Ask&& ask)
{
    for (const cad::ObjectId& id : ModelSpaceIds()) {
        const cad::RxClass* pClass = id.objectClass();
        if (!pClass || !pClass->isDerivedFrom(OstrelRdAxisGrid::desc()))
            continue;
        const cad::ObjectGuard<OstrelRdAxisGrid> grid(id, cad::OpenMode::forRead);
        if (grid && ask(*grid.object()))
            return true;
    }
    return false;
}

} // namespace axis_grids

CRdAxisGridUtil::~CRdAxisGridUtil() = default;

bool CRdAxisGridUtil::FindAxisRangeText(const cad::Point3d& pt, std::wstring& strText)
{
    return axis_grids::AskGridsInOrder([&](const OstrelRdAxisGrid& grid) { return grid.GetRangeStr(pt, strText); });
}

std::wstring CRdAxisGridUtil::GetAxisRangeText(const cad::Point3d& pt)
{
    std::wstring strText;
    FindAxisRangeText(pt, strText);
    return strText;
}

std::wstring CRdAxisGridUtil::GetAxisPointXml(const cad::Point3d& pt, double dRotation)
{
    std::wstring strXml;
    axis_grids::AskGridsInOrder([&](const OstrelRdAxisGrid& grid) {
        cad::Point2d offset;
        if (!grid.GetPosInAxis(pt, offset))
            return false;
        strXml = cad::format(L"<point axisHandle=\"%s\" x=\"%f\" y=\"%f\" elevation=\"%.3f\" rotation=\"%f\" />",
                             CEntityUtil::GetHandleString(grid.objectId()).c_str(), offset.x, offset.y, pt.z,
                             dRotation);
        return true;
    });
    return strXml;
}
