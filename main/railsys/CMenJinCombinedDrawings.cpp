#include "main/railsys/CMenJinCombinedDrawings.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CMorvekUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/geometry/Scale3d.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

// The centres of the entities (newest first) marked with one of the names,
// each kept under its name; the newest entity of a name wins. Every marked
// entity is erased: markers are connection points, not part of the picture.
std::map<std::wstring, cad::Point3d> TakeMenJinMarkers(const cad::ObjectIdArray& newestFirst,
                                                       const std::vector<std::wstring>& names)
{
    std::map<std::wstring, cad::Point3d> found;
    for (const cad::ObjectId& id : newestFirst) {
        std::wstring marker;
        if (!CZhsbXDataUtil::GetValue(id, marker))
            continue;
        const auto name = std::find_if(names.begin(), names.end(),
                                       [&](const std::wstring& n) { return cad::equalsNoCase(n, marker); });
        if (name == names.end())
            continue;
        cad::Extents3d extents;
        if (!found.count(*name) && CExtentUtil::GetExtent(id, extents))
            found.emplace(*name, extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0);
        CEntityUtil::Erase(id);
    }
    return found;
}

} // namespace

CMenJinCombinedDrawings::CMenJinCombinedDrawings(const CStationModel& model, CDatabasePen* pPending)
    : m_model(model), m_pPending(pPending)
{
}

CMenJinCombinedDrawing CMenJinCombinedDrawings::Insert(const CDeviceIdentity& device, const cad::Point3d& pt,
                                                       const std::vector<std::wstring>& markerNames) const
{
    using Outcome = CMenJinCombinedDrawing::Outcome;
    CMenJinCombinedDrawing drawing;
    if (!CSystemDrawingUtil::GetCombinedDeviceFile(m_model.GetDevice(device), drawing.m_strPath)) {
        drawing.m_outcome = drawing.m_strPath.empty() ? Outcome::noProperty : Outcome::missingFile;
        return drawing;
    }
    if (m_pPending)
        m_pPending->Post();
    drawing.m_dScale = OstrelRDDevice::GetScale(device.GetObjectId()).sx;
    cad::ObjectIdArray newestFirst;
    if (!CMorvekUtil::InsertDwgFile(drawing.m_strPath, pt, drawing.m_dScale, newestFirst)) {
        drawing.m_outcome = Outcome::unreadable;
        return drawing;
    }
    drawing.m_outcome = Outcome::inserted;
    drawing.m_extents = CDwgDatabaseUtil::GetEntityArrayExtent(newestFirst);
    drawing.m_markers = TakeMenJinMarkers(newestFirst, markerNames);
    return drawing;
}
