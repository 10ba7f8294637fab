/*
 * Moves a picked point onto the nearest wiring and reports the elevation there. The spatial index
 * gives the candidates around the point, a helper opens each tray, fitting or conduit and returns
 * the positions it offers, and the closest in plan wins. Devices are skipped and do not count as
 * wiring found.
 */
#include "plan/wiring/CLeadSymbolSnap.h"

#include "appcommon/CWiringSpatialIndex.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelLink.h"

#include "common/base/CConvertUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Vector3d.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct LeadSnapPosition {
    cad::Point3d point;
    // As the entity stores it: metres x 1000 / information scale.
    double storedElevation;
};

// An entity that cannot be opened, or a tray without a usable centre line, yields an empty list. A
// conduit yields two positions, its ends, and the others one.
std::vector<LeadSnapPosition> LeadSnapPositionsOf(const CWiringSpatialIndex::Candidate& candidate, const cad::Point3d& picked)
{
    switch (candidate.kind) {
    case CWiringSpatialIndex::Kind::tray: {
        cad::ObjectGuard<OstrelBridge> tray(candidate.id, cad::OpenMode::forRead);
        if (!tray)
            return {};
        const std::unique_ptr<cad::Polyline> centre(tray->GetCenterPolyline());
        cad::Point3d closest;
        // The search looks along the z axis, so the result is nearest as seen from above, whatever
        // the elevation of the picked point.
        if (!centre || centre->getClosestPointTo(picked, cad::Vector3d::kZAxis, closest) != cad::Status::ok)
            return {};
        // The tray's start elevation stands for the whole tray, wherever along it the point falls.
        return {{closest, tray->GetStartElevation()}};
    }
    case CWiringSpatialIndex::Kind::fitting: {
        cad::ObjectGuard<OstrelLink> fitting(candidate.id, cad::OpenMode::forRead);
        if (!fitting)
            return {};
        return {{fitting->GetCenterPoint(), fitting->GetElevation()}};
    }
    case CWiringSpatialIndex::Kind::pipe: {
        cad::ObjectGuard<OstrelCablePath> pipe(candidate.id, cad::OpenMode::forRead);
        if (!pipe)
            return {};
        return {{pipe->GetStartPoint(), pipe->GetElevation()}, {pipe->GetEndPoint(), pipe->GetElevation()}};
    }
    default:
        return {};
    }
}

} // namespace

CLeadSymbolSnap::~CLeadSymbolSnap() = default;

bool CLeadSymbolSnap::SnapToWiring(const CWiringSpatialIndex& index, int nInfoScale, cad::Point3d& pt,
                                   double& dElevation)
{
    // Kept apart from nearest to tell no wiring around the point, which returns false, from wiring
    // that offered no position, which returns true.
    bool bCandidate = false;
    double dBest = 1e10;
    std::optional<LeadSnapPosition> nearest;
    // The radius shrinks as the scale grows: 1 drawing unit at scale 100, 2 at scale 50. The scale
    // must not be 0.
    for (const auto& candidate : index.Near(cad::Point2d(pt.x, pt.y), 100.0 / nInfoScale)) {
        if (candidate.kind == CWiringSpatialIndex::Kind::device)
            continue;
        bCandidate = true;
        for (const LeadSnapPosition& position : LeadSnapPositionsOf(candidate, pt)) {
            const double d = std::hypot(position.point.x - pt.x, position.point.y - pt.y);
            // The strict comparison keeps the earlier position when two are equally near.
            if (d < dBest) {
                dBest = d;
                nearest = position;
            }
        }
    }
    if (!bCandidate)
        return false;
    // Reached once a candidate exists; on a false return pt and dElevation keep the caller's
    // values.
    dElevation = 0.0;
    if (nearest) {
        pt = cad::Point3d(nearest->point.x, nearest->point.y, 0.0);
        // Turns the stored value back into metres: 3 m at scale 100 is stored as 30 and comes out
        // as 3.
        dElevation = CConvertUtil::MMToM(nearest->storedElevation, nInfoScale);
    }
    return true;
}
