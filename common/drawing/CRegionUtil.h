#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

#include <vector>

namespace cad {
class Curve;
class Polyline;
class Region;
} // namespace cad

// Regions made from closed curves, and the outlines of a region as closed
// polylines. No boolean operations.
class VRELCOMMONLIB_API CRegionUtil {
public:
    CRegionUtil() = default;
    virtual ~CRegionUtil();

    // The first region the curve alone bounds, new and in no database (the
    // caller's); null when it bounds none.
    static cad::Region* NewRegion(const cad::Curve* pCurve);
    // The regions the curves bound together, posted to model space of the
    // working drawing on the layer; empty when they bound none. Ids that do
    // not open or are no curves are passed over.
    static cad::ObjectIdArray Add(const cad::ObjectIdArray& curveIds, const wchar_t* szLayerName);
    // The first region the curve bounds, posted; the null id when none.
    static cad::ObjectId Add(const cad::ObjectId& curveId, const wchar_t* szLayerName);

    // The region's loops as closed polylines, new and in no database (the
    // caller's): pieces meeting within 1e-4 are joined.
    static std::vector<cad::Polyline*> CreatePolylineByRegion(const cad::Region* pRegion);
    // The same for a region given by id (opened for read, so regions on
    // locked layers are read too); empty when it is no region or does not
    // open.
    static std::vector<cad::Polyline*> CreatePolylineByRegion(const cad::ObjectId& regionId);
};
