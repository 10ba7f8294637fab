#pragma once

#include "host/geometry/Point3d.h"

namespace cad {
class Entity;
class Arc;
class BlockReference;
class Circle;
class DbPoint;
class Hatch;
class Line;
class MText;
class Mline;
class Polyline;
class Polyline2d;
class Polyline3d;
class Ray;
class Region;
class Solid;
class Spline;
class Text;
class Xline;
} // namespace cad

// One geometric rule per entity type of the comparison. "Within the
// precision" is |a - b| < precision, point coordinates each on their own.
class CEntityEqualRules {
public:
    // A point that two entities of the same kind must have within the
    // tolerance (x and y each) for their rule to find them equal: the
    // position, start point, centre or first corner. False for kinds whose
    // rule has no such point (or a point that is not a number). The
    // tolerance is the precision or the rule's fixed one.
    static bool GetAnchor(const cad::Entity* pEnt, double precision, cad::Point3d& anchor, double& tolerance);

    static bool IsEqualDouble(double a, double b, double tolerance);
    static bool IsEqualPointArray(const cad::Point3dArray& first, const cad::Point3dArray& second, double tolerance);

    static bool IsEqualPoint(const cad::DbPoint* a, const cad::DbPoint* b, double precision);
    static bool IsEqualLine(const cad::Line* a, const cad::Line* b, double precision);
    static bool IsEqualPolyline(const cad::Polyline* a, const cad::Polyline* b, double precision);
    static bool IsEqual2dPolyline(const cad::Polyline2d* a, const cad::Polyline2d* b, double precision);
    static bool IsEqual3dPolyline(const cad::Polyline3d* a, const cad::Polyline3d* b, double precision);
    static bool IsEqualCircle(const cad::Circle* a, const cad::Circle* b, double precision);
    static bool IsEqualArc(const cad::Arc* a, const cad::Arc* b, double precision);
    static bool IsEqualXline(const cad::Xline* a, const cad::Xline* b, double precision);
    static bool IsEqualRay(const cad::Ray* a, const cad::Ray* b, double precision);
    static bool IsEqualSpline(const cad::Spline* a, const cad::Spline* b, double precision);
    static bool IsEqualMline(const cad::Mline* a, const cad::Mline* b, double precision);
    static bool IsEqualBlockReference(const cad::BlockReference* a, const cad::BlockReference* b, double precision);
    static bool IsEqualHatch(const cad::Hatch* a, const cad::Hatch* b, double precision);
    static bool IsEqualRegion(const cad::Region* a, const cad::Region* b, double precision);
    static bool IsEqualText(const cad::Text* a, const cad::Text* b, double precision);
    static bool IsEqualMText(const cad::MText* a, const cad::MText* b, double precision);
    static bool IsEqualSolid(const cad::Solid* a, const cad::Solid* b, double precision);
};
