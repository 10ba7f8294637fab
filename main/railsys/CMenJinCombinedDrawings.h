#pragma once

#include "main/railsys/CMenJinCombinedDrawing.h"

#include <string>
#include <vector>

class CDatabasePen;
class CDeviceIdentity;
class CStationModel;
namespace cad {
class Point3d;
}

// Copies the devices' combined-device drawings into the working drawing for
// the access-control layouts. A copied drawing brings whatever its file
// holds (blocks, styles, entities of any kind) and its markers are read from
// what arrived and erased, so it cannot wait in a pen: it goes into model
// space at once, after what the layout's database pen holds, which is posted
// first so that the drawing order stays the layout's.
class CMenJinCombinedDrawings {
public:
    // The model stays the caller's; pending is the layout's pen (null: a pen
    // that is not the drawing's, as a test's recording).
    CMenJinCombinedDrawings(const CStationModel& model, CDatabasePen* pPending);

    // The drawing of the device copied in at the point, at the X scale of the
    // device's plan entity; the markers of those names (ignoring case, the
    // last copied of a name winning) are measured and erased.
    CMenJinCombinedDrawing Insert(const CDeviceIdentity& device, const cad::Point3d& pt,
                                  const std::vector<std::wstring>& markerNames) const;

private:
    const CStationModel& m_model;
    CDatabasePen* m_pPending;
};
