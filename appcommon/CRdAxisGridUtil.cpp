/*
 * Finds the axis grid that holds a point and turns the point's place in it into range text or one
 * XML element. The grids come from the working drawing's model space, or from an id array the
 * caller keeps to save repeated scans. AskGridsInOrder drives both lookups: it opens the grids one
 * at a time for reading and stops at the first that answers true.
 */
#include "appcommon/CRdAxisGridUtil.h"

#include "common/drawing/CEntityUtil.h"

#include "entities/device/OstrelRdAxisGrid.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"

namespace axis_grids {

// Without a working database, or when model space cannot be opened, the array is empty and the
// lookups simply find no grid.
cad::ObjectIdArray ModelSpaceIds()
{
    cad::Database* pDb = cad::workingDatabase();
    if (!pDb)
        return {};
    const cad::ObjectGuard<cad::BlockTableRecord> space(pDb->modelSpaceId(), cad::OpenMode::forRead);
    return space ? space->entityIds() : cad::ObjectIdArray();
}

// Asks the grids in order until one answers true.
template <class Ask>
bool AskGridsInOrder(const cad::ObjectIdArray& gridIds, Ask&& ask)
{
    for (const cad::ObjectId& id : gridIds) {
        const cad::ObjectGuard<OstrelRdAxisGrid> grid(id, cad::OpenMode::forRead);
        // An id that cannot be opened as a grid is passed over and the search goes on with the
        // next.
        if (grid && ask(*grid.object()))
            return true;
    }
    return false;
}

} // namespace axis_grids

CRdAxisGridUtil::~CRdAxisGridUtil() = default;

bool CRdAxisGridUtil::FindAxisRangeText(const cad::Point3d& pt, std::wstring& strText)
{
    return FindAxisRangeText(GetAxisGridIds(), pt, strText);
}

bool CRdAxisGridUtil::FindAxisRangeText(const cad::ObjectIdArray& gridIds, const cad::Point3d& pt,
                                        std::wstring& strText)
{
    return axis_grids::AskGridsInOrder(gridIds,
                                       [&](const OstrelRdAxisGrid& grid) { return grid.GetRangeStr(pt, strText); });
}

std::wstring CRdAxisGridUtil::GetAxisRangeText(const cad::Point3d& pt)
{
    std::wstring strText;
    // The result can be ignored, since the text stays empty when no grid answers.
    FindAxisRangeText(pt, strText);
    return strText;
}

std::wstring CRdAxisGridUtil::GetAxisPointXml(const cad::Point3d& pt, double dRotation)
{
    return GetAxisPointXml(GetAxisGridIds(), pt, dRotation);
}

// Other entities are told apart by their class without being opened, so a
// lookup costs little more than the grids themselves.
cad::ObjectIdArray CRdAxisGridUtil::GetAxisGridIds()
{
    cad::ObjectIdArray gridIds;
    for (const cad::ObjectId& id : axis_grids::ModelSpaceIds()) {
        const cad::RxClass* pClass = id.objectClass();
        if (pClass && pClass->isDerivedFrom(OstrelRdAxisGrid::desc()))
            gridIds.push_back(id);
    }
    return gridIds;
}

std::wstring CRdAxisGridUtil::GetAxisPointXml(const cad::ObjectIdArray& gridIds, const cad::Point3d& pt, double dRotation)
{
    std::wstring strXml;
    axis_grids::AskGridsInOrder(gridIds, [&](const OstrelRdAxisGrid& grid) {
        cad::Point2d offset;
        if (!grid.GetPosInAxis(pt, offset))
            return false;
        // Offsets 1200 and 350.5 with z 3 and rotation 0 are written as 1200.000000, 350.500000,
        // 3.000 and 0.000000.
        strXml = cad::format(L"<point axisHandle=\"%s\" x=\"%f\" y=\"%f\" elevation=\"%.3f\" rotation=\"%f\" />",
                             CEntityUtil::GetHandleString(grid.objectId()).c_str(), offset.x, offset.y, pt.z,
                             dRotation);
        return true;
    });
    return strXml;
}
