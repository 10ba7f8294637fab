#pragma once

#include "main/railsys/CMenJinCombinedDrawing.h"
#include "main/sysdwg/CTemplateDrawing.h"

#include <deque>
#include <string>
#include <vector>

class CDeviceIdentity;
class CDrawingPen;
class CStationModel;

// Copies the devices' combined-device drawings for the access-control
// layouts with the layout's pen (CDrawingPen::Copy), so that each stands
// where the layout copied it in the drawing order. The markers are read
// from the copy and dropped from it. The drawings read from their files are
// kept here: this object must outlive the pen's posting.
class CMenJinCombinedDrawings {
public:
    // The model stays the caller's.
    explicit CMenJinCombinedDrawings(const CStationModel& model);
    CMenJinCombinedDrawings(const CMenJinCombinedDrawings&) = delete;
    CMenJinCombinedDrawings& operator=(const CMenJinCombinedDrawings&) = delete;

    // The drawing of the device copied with the pen at the point, at the X
    // scale of the device's plan entity; the markers of those names
    // (ignoring case, the last copied of a name winning) are measured and
    // dropped.
    CMenJinCombinedDrawing Insert(const CDeviceIdentity& device, const cad::Point3d& pt,
                                  const std::vector<std::wstring>& markerNames, CDrawingPen& pen);

private:
    const CStationModel& m_model;
    // A deque keeps each read drawing in place while the pen's copies refer
    // to it.
    std::deque<CTemplateDrawing> m_sources;
};
