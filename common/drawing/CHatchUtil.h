#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class BoundaryEdge;
class Database;
class Hatch;
class Polyline;
enum class HatchPatternType;
} // namespace cad

// Hatches in the world XY plane (normal +Z, elevation 0): associative ones
// of boundary entities in model space, hatches of a point list, their loops
// as closed polylines, and the hatched area. The colour index is always
// applied (256 is by layer); the forms without a pattern type use the
// predefined type. A loop the host refuses is reported on the command line
// and nothing is made.
class VRELCOMMONLIB_API CHatchUtil {
public:
    CHatchUtil() = default;
    virtual ~CHatchUtil();

    // An associative hatch of the boundaries, posted to model space (the
    // null id when it cannot be made). When the first id of a list is a
    // closed polyline or a circle, each id of that list is a loop of its own,
    // otherwise all of them make one loop; the outer list holds one id at
    // least.
    static cad::ObjectId Add(const cad::ObjectIdArray& outerIds, const cad::ObjectIdArray& innerIds,
                             cad::HatchPatternType patternType, const wchar_t* szPatternName, double dScale,
                             const wchar_t* szLayerName, int nColorIndex, cad::Database* pDb);
    static cad::ObjectId Add(const cad::ObjectIdArray& outerIds, cad::HatchPatternType patternType,
                             const wchar_t* szPatternName, double dScale, const wchar_t* szLayerName,
                             int nColorIndex, cad::Database* pDb);
    static cad::ObjectId Add(const cad::ObjectIdArray& outerIds, const cad::ObjectIdArray& innerIds,
                             const wchar_t* szPatternName, double dScale, const wchar_t* szLayerName,
                             int nColorIndex, cad::Database* pDb);
    static cad::ObjectId Add(const cad::ObjectIdArray& outerIds, const wchar_t* szPatternName, double dScale,
                             const wchar_t* szLayerName, int nColorIndex, cad::Database* pDb);
    // NewHatch (pattern angle 0) posted to model space.
    static cad::ObjectId Add(const cad::Point3dArray& points, cad::HatchPatternType patternType,
                             const wchar_t* szPatternName, double dScale, const wchar_t* szLayerName,
                             int nColorIndex, cad::Database* pDb);
    static cad::ObjectId Add(const cad::Point3dArray& points, const wchar_t* szPatternName, double dScale,
                             const wchar_t* szLayerName, int nColorIndex, cad::Database* pDb);

    // A hatch, in no database and owned by the caller, of the polygon
    // through the points (the first point is repeated at the end unless the
    // last lies within 1e-4 of it); null when the host refuses the polygon.
    static cad::Hatch* NewHatch(const cad::Point3dArray& points, cad::HatchPatternType patternType,
                                const wchar_t* szPatternName, double dScale, double dAngle, int nColorIndex);
    static cad::Hatch* NewHatch(const cad::Point3dArray& points, const wchar_t* szPatternName, double dScale,
                                double dAngle, int nColorIndex);

    // Every loop as a new closed polyline (owned by the caller), sorted into
    // the loops that lie inside another loop and the others; elliptical
    // arcs and splines by chords within 0.001.
    static void GetBoundaryPolylines(const cad::Hatch* pHatch, std::vector<cad::Polyline*>& outer,
                                     std::vector<cad::Polyline*>& inner);
    // Every loop in order (chords within 0.1); with bFirstNotOutermost only
    // the first loop whose type lacks the outermost flag (16), nothing when
    // every loop has it.
    static std::vector<cad::Polyline*> GetBoundaryPolylines(const cad::Hatch* pHatch, bool bFirstNotOutermost);
    // The area of the outer loops less that of the inner ones.
    static double GetArea(const cad::Hatch* pHatch);

private:
    static bool IsMultiLoops(const cad::ObjectIdArray& ids);
    // Appends the points and bulges of one edge as polyline vertices (the
    // last point with bulge 0).
    static void GetPolyParams(const cad::BoundaryEdge& edge, cad::Point2dArray& points, cad::DoubleArray& bulges,
                              double dSamplingTolerance);
    static cad::Polyline* LoopToPolyline(const cad::Hatch& hatch, int nLoop, double dSamplingTolerance);
};
