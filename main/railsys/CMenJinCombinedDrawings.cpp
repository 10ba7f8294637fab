/*
 * Copies the combined-device drawing of a device into a layout through the layout's pen and
 * reports the result as an outcome. Each file is read into a source kept by this object, copied at
 * the point, measured, and then stripped of its marker entities, whose centres go back to the
 * caller by name.
 */
#include "main/railsys/CMenJinCombinedDrawings.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"

#include "common/drawing/CDrawingCopy.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Entity.h"
#include "host/geometry/Scale3d.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

// The centres of the copy's entities (newest first) marked with one of the
// names, each kept under its name; the newest entity of a name wins. Every
// marked entity is dropped: markers are connection points, not part of the
// picture.
std::map<std::wstring, cad::Point3d> TakeMenJinMarkers(CDrawingCopy& copy, const std::vector<std::wstring>& names)
{
    std::map<std::wstring, cad::Point3d> found;
    const std::vector<cad::Entity*>& entities = copy.Entities();
    for (auto entity = entities.rbegin(); entity != entities.rend(); ++entity) {
        std::wstring marker;
        if (!CZhsbXDataUtil::GetValueFromObject(*entity, marker))
            continue;
        const auto name = std::find_if(names.begin(), names.end(),
                                       [&](const std::wstring& n) { return cad::equalsNoCase(n, marker); });
        if (name == names.end())
            continue;
        cad::Extents3d extents;
        // A name already found is not measured again. An entity whose extents cannot be read
        // leaves its name free for an older one. The centre is the middle of the extents: x from
        // 100 to 300 gives 200.
        if (!found.count(*name) && (*entity)->getGeomExtents(extents) == cad::Status::ok)
            found.emplace(*name, extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0);
        copy.Drop(*entity);
    }
    return found;
}

} // namespace

CMenJinCombinedDrawings::CMenJinCombinedDrawings(const CStationModel& model) : m_model(model) {}

CMenJinCombinedDrawing CMenJinCombinedDrawings::Insert(const CDeviceIdentity& device, const cad::Point3d& pt,
                                                       const std::vector<std::wstring>& markerNames, CDrawingPen& pen)
{
    using Outcome = CMenJinCombinedDrawing::Outcome;
    CMenJinCombinedDrawing drawing;
    if (!CSystemDrawingUtil::GetCombinedDeviceFile(m_model.GetDevice(device), drawing.m_strPath)) {
        // The path tells the two failures apart: it stays empty without the property and is filled
        // when the named file is missing.
        drawing.m_outcome = drawing.m_strPath.empty() ? Outcome::noProperty : Outcome::missingFile;
        return drawing;
    }
    drawing.m_dScale = OstrelRDDevice::GetScale(device.GetObjectId()).sx;
    // The source is read in its final place in the deque because the pen's copy refers to it; a
    // failed read takes it out again.
    CTemplateDrawing& source = m_sources.emplace_back();
    if (!source.Read(drawing.m_strPath, drawing.m_dScale)) {
        m_sources.pop_back();
        drawing.m_outcome = Outcome::unreadable;
        return drawing;
    }
    CDrawingCopy& copy = *source.Copy(pt, pen);
    drawing.m_outcome = Outcome::inserted;
    // Measured before the markers are dropped, so the extents include them.
    drawing.m_extents = copy.Extents();
    drawing.m_markers = TakeMenJinMarkers(copy, markerNames);
    return drawing;
}
