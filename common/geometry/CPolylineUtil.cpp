// Construction of polylines and read access to their vertices and segments.
#include "common/geometry/CPolylineUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Vertex2d.h"
#include "host/database/entities/Vertex3d.h"
#include "host/database/entities/VertexIterator.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/ResultCode.h"
#include "host/geometry/CircArc3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;
using cad::Point2dArray;
using cad::Point3d;
using cad::Point3dArray;
using cad::Polyline;

CPolylineUtil::~CPolylineUtil() = default;

namespace {

// Common builder for the NewPolyline overloads. Vertices without a matching bulge get 0, a
// straight segment, and surplus bulges are ignored. The object is allocated here and belongs to
// the caller until it is posted.
Polyline* MakePolyline(const Point2dArray& points, const cad::DoubleArray& bulges, bool closed)
{
    auto* pl = new Polyline();
    for (std::size_t i = 0; i < points.size(); ++i)
        pl->addVertexAt(static_cast<unsigned>(i), points[i], i < bulges.size() ? bulges[i] : 0.0, -1.0, -1.0);
    pl->setClosed(closed);
    return pl;
}

// Drops the heights; a polyline built from the result gets no elevation from the points.
Point2dArray PlanePoints(const Point3dArray& points)
{
    Point2dArray plane;
    plane.reserve(points.size());
    for (const Point3d& p : points)
        plane.push_back(p.convert2d());
    return plane;
}

// Walks a 2D or 3D polyline's vertices, opening those in a database for read
// (vertices that cannot be opened are skipped).
template <class Vertex, class Visit> void ForEachVertex(const cad::VertexIterator& vertices, Visit visit)
{
    auto it = vertices;
    for (it.start(); !it.done(); it.step()) {
        // A vertex without an id cannot be opened through one, so it is read directly from the
        // entity. The cast leaves out entities of another type.
        if (it.objectId().isNull()) {
            if (const Vertex* v = Vertex::cast(it.entity()))
                visit(*v);
            continue;
        }
        cad::ObjectGuard<Vertex> v(it.objectId(), cad::OpenMode::forRead);
        if (v)
            visit(*v.object());
    }
}

// Tells GetVertsAndBulges when a polyline has to be reduced to its spline fit vertices.
bool IsSplineFit(const cad::Polyline2d* pl)
{
    const auto type = pl->polyType();
    return type == cad::Polyline2d::Type::quadSplinePoly || type == cad::Polyline2d::Type::cubicSplinePoly;
}

cad::ObjectId PostPolyline(Polyline* pl, const wchar_t* layer, cad::Database* db)
{
    return CDwgDatabaseUtil::PostToModelSpace(pl, layer, db);
}

} // namespace

// New polylines -------------------------------------------------------------

Polyline* CPolylineUtil::NewPolyline(const Point2dArray& points, const cad::DoubleArray& bulges)
{
    return MakePolyline(points, bulges, false);
}

Polyline* CPolylineUtil::NewPolyline(const Point2dArray& points, bool closed)
{
    return MakePolyline(points, {}, closed);
}

Polyline* CPolylineUtil::NewPolyline(const Point3dArray& points, bool closed)
{
    return MakePolyline(PlanePoints(points), {}, closed);
}

Polyline* CPolylineUtil::NewPolyline(const Point2d& p1, const Point2d& p2)
{
    return MakePolyline({p1, p2}, {}, false);
}

Polyline* CPolylineUtil::NewPolyline(const Point2d& p1, const Point2d& p2, double bulge)
{
    // The bulge belongs to the segment that starts at its vertex. The second vertex of an open
    // polyline starts none, so it gets 0.
    return MakePolyline({p1, p2}, {bulge, 0.0}, false);
}

Polyline* CPolylineUtil::NewPolyline(const Point3d& p1, const Point3d& p2, double bulge)
{
    return NewPolyline(p1.convert2d(), p2.convert2d(), bulge);
}

Polyline* CPolylineUtil::NewPolyline(const Point2d& p1, const Point2d& p2, double elevation, double bulge, double width)
{
    Polyline* pl = NewPolyline(p1, p2, bulge);
    pl->setElevation(elevation);
    pl->setConstantWidth(width);
    return pl;
}

Polyline* CPolylineUtil::NewPolyline(const cad::Line* line)
{
    return NewPolyline(line->startPoint().convert2d(), line->endPoint().convert2d());
}

Polyline* CPolylineUtil::NewPolyline(const cad::Arc* arc)
{
    const double start = arc->startAngle();
    double end = arc->endAngle();
    // An arc crossing the zero direction has its end below its start. From 270 to 90 degrees the
    // end becomes 450, which gives the true sweep of 180.
    if (start > end)
        end += 2 * CMathUtil::PI();
    Point3d startPoint, endPoint;
    arc->getStartPoint(startPoint);
    arc->getEndPoint(endPoint);
    // A bulge is the tangent of a quarter of the included angle, so a half circle gives tan(45
    // degrees) = 1.
    return NewPolyline(startPoint.convert2d(), endPoint.convert2d(), std::tan((end - start) / 4));
}

Polyline* CPolylineUtil::NewPolyline(const cad::Circle* circle)
{
    const Point2d c = circle->center().convert2d();
    const double r = circle->radius();
    // Two half circles, each with a bulge of 1, run between the right and left ends of the
    // diameter. The closed flag supplies the second one.
    return MakePolyline({Point2d(c.x + r, c.y), Point2d(c.x - r, c.y)}, {1.0, 1.0}, true);
}

Polyline* CPolylineUtil::New2dRectangle(const Point2d& p1, const Point2d& p2, double width)
{
    // Half the width goes to each side of the axis p1 to p2: from (0,0) to (10,0) with width 2,
    // the long sides lie at y = 1 and y = -1.
    const cad::Vector2d n = (p2 - p1).perpVector().normal() * (width / 2);
    // The first corner is repeated as a fifth vertex, so code that counts vertices must expect
    // five here and four from NewRectangle.
    return NewPolyline(Point2dArray{p1 - n, p2 - n, p2 + n, p1 + n, p1 - n}, true);
}

// Polylines posted to the drawing ---------------------------------------------

cad::ObjectId CPolylineUtil::Add(const Point2dArray& points, double width, const wchar_t* layer, cad::Database* db)
{
    Polyline* pl = MakePolyline(points, {}, false);
    for (unsigned i = 0; i < pl->numVerts(); ++i)
        pl->setWidthsAt(i, width, width);
    return PostPolyline(pl, layer, db);
}

cad::ObjectId CPolylineUtil::Add(const Point2d& p1, const Point2d& p2, double width, const wchar_t* layer,
                                 cad::Database* db)
{
    return Add(Point2dArray{p1, p2}, width, layer, db);
}

cad::ObjectId CPolylineUtil::Add(const Point3d& p1, const Point3d& p2, double width, const wchar_t* layer,
                                 cad::Database* db)
{
    return Add(p1.convert2d(), p2.convert2d(), width, layer, db);
}

cad::ObjectId CPolylineUtil::AddRectangle(const Point2d& corner1, const Point2d& corner2, double width,
                                          const wchar_t* layer, cad::Database* db)
{
    return PostPolyline(NewRectangle(corner1, corner2, width), layer, db);
}

// Builds a rectangle whose sides follow the axes of the current user coordinate system, from two
// opposite corners given in world coordinates. With axes turned by 45 degrees, (0,0) and (10,0)
// give sides of 7.07 and the corners (5,-5), (10,0), (5,5) and (0,0).
Polyline* CPolylineUtil::NewRectangle(const Point2d& corner1, const Point2d& corner2, double width)
{
    const Point3d a = cad::worldToUcs(Point3d(corner1, 0));
    const Point3d b = cad::worldToUcs(Point3d(corner2, 0));
    cad::Matrix3d ucs;
    cad::getCurrentUcs(ucs);
    // Transforming a vector rather than a point leaves out the origin of the user system, so only
    // its rotation enters the angle.
    const double angle = (ucs * cad::Vector3d::kXAxis).convert2d().angle();
    const double up = angle + CMathUtil::PI() / 2;
    const double sizeX = std::abs(a.x - b.x);
    const double sizeY = std::abs(a.y - b.y);
    // Taking the smaller coordinates first makes the result independent of which two opposite
    // corners are given and in which order.
    const Point2d c0 = cad::ucsToWorld(Point3d(std::min(a.x, b.x), std::min(a.y, b.y), 0)).convert2d();
    // From here on the corners are set out in world coordinates, using the sizes measured in the
    // user system.
    const Point2d c1 = CGePointUtil::PolarPoint(c0, angle, sizeX);
    const Point2d c2 = CGePointUtil::PolarPoint(c1, up, sizeY);
    const Point2d c3 = CGePointUtil::PolarPoint(c0, up, sizeY);
    Polyline* pl = MakePolyline({c0, c1, c2, c3}, {}, true);
    for (unsigned i = 0; i < 4; ++i)
        pl->setWidthsAt(i, width, width);
    return pl;
}

cad::ObjectId CPolylineUtil::AddRectangle(const Point2d& centre, double sizeX, double sizeY, double width,
                                          const wchar_t* layer, cad::Database* db)
{
    const cad::Vector2d half(sizeX / 2, sizeY / 2);
    return AddRectangle(centre - half, centre + half, width, layer, db);
}

cad::ObjectId CPolylineUtil::AddArrow(const Point3d& base, double angle, double baseWidth, double length,
                                      const wchar_t* layer, cad::Database* db)
{
    auto* pl = new Polyline();
    // The arrow is a single segment whose width tapers from baseWidth at the base to 0 at the tip,
    // so it needs no separate head.
    pl->addVertexAt(0, base.convert2d(), 0.0, baseWidth, 0.0);
    pl->addVertexAt(1, CGePointUtil::PolarPoint(base, angle, length).convert2d(), 0.0, -1.0, -1.0);
    return PostPolyline(pl, layer, db);
}

cad::ObjectId CPolylineUtil::Add3dPolyline(cad::Polyline3d::Type type, const Point3dArray& points, int closed,
                                           const wchar_t* layer, cad::Database* db)
{
    // Any nonzero value of closed gives a closed polyline.
    return CDwgDatabaseUtil::PostToModelSpace(new cad::Polyline3d(type, points, closed != 0), layer, db);
}

// Draws while the user picks points and returns the id of the polyline, or a null id when fewer
// than two points were given.
cad::ObjectId CPolylineUtil::AddPolylineByUserInput()
{
    Point3d last;
    if (!CGetPointUtil::GetPoint(L"\n输入第一点:", last))
        return {};
    cad::ObjectId id;
    Point3d next;
    // Any return code other than normal ends the input, and what has been drawn by then stays in
    // the drawing.
    while (CGetPointUtil::GetPointReturnCode(last, L"\n输入下一点<完成>:", next) == cad::rt::normal) {
        // The polyline is created only with the second point, so stopping after the first leaves
        // nothing behind.
        if (id.isNull()) {
            id = PostPolyline(NewPolyline(last.convert2d(), next.convert2d()), nullptr, nullptr);
        } else {
            // Reopened for each added point; the guard's scope ends before the next prompt, so the
            // polyline is not held open for writing while the user picks.
            cad::ObjectGuard<Polyline> pl(id, cad::OpenMode::forWrite);
            if (pl)
                pl->addVertexAt(pl->numVerts(), next.convert2d());
        }
        // The point just picked becomes the base point of the next prompt.
        last = next;
    }
    return id;
}

// Vertices and segments ---------------------------------------------------------

bool CPolylineUtil::GetVert(const Polyline* pl, int i, Point3d& point)
{
    // On a bad index point keeps its former value, so the result has to be checked.
    if (i < 0 || i >= static_cast<int>(pl->numVerts()))
        return false;
    pl->getPointAt(static_cast<unsigned>(i), point);
    return true;
}

// Adds to whatever points already holds, as the 3D overload does, whereas the Polyline2d overload
// empties it first.
void CPolylineUtil::GetVerts(const Polyline* pl, Point3dArray& points)
{
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        Point3d p;
        pl->getPointAt(i, p);
        points.push_back(p);
    }
}

void CPolylineUtil::GetVerts(const cad::Polyline2d* pl, Point3dArray& points)
{
    points.clear();
    // Takes the vertices of every type; GetVertsAndBulges is the one that selects among them for
    // spline polylines.
    ForEachVertex<cad::Vertex2d>(*pl->vertexIterator(),
                                 [&](const cad::Vertex2d& v) { points.push_back(pl->vertexPosition(v)); });
}

void CPolylineUtil::GetVerts(const cad::Polyline3d* pl, Point3dArray& points)
{
    // Remembers where this polyline's points begin, so that closing repeats its own first vertex
    // and not a point the caller already had in the array.
    const std::size_t first = points.size();
    ForEachVertex<cad::Vertex3d>(*pl->vertexIterator(), [&](const cad::Vertex3d& v) {
        // Control vertices only shape the spline and do not lie on the drawn line in general, so
        // they are left out.
        if (v.vertexType() != cad::Vertex3d::Type::controlVertex)
            points.push_back(v.position());
    });
    // The size check covers a polyline that yielded no vertices, where there is nothing to repeat.
    if (pl->isClosed() && points.size() > first)
        points.push_back(points[first]);
}

void CPolylineUtil::GetVertsAndBulges(const Polyline* pl, Point2dArray& points, cad::DoubleArray& bulges)
{
    points.clear();
    bulges.clear();
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        Point2d p;
        double bulge = 0.0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, bulge);
        // Both arrays grow together, so bulges[i] describes the segment that leaves points[i].
        points.push_back(p);
        bulges.push_back(bulge);
    }
}

void CPolylineUtil::GetVertsAndBulges(const cad::Polyline2d* pl, Point3dArray& points, cad::DoubleArray& bulges)
{
    points.clear();
    bulges.clear();
    const bool fitOnly = IsSplineFit(pl);
    ForEachVertex<cad::Vertex2d>(*pl->vertexIterator(), [&](const cad::Vertex2d& v) {
        // For quadratic and cubic spline polylines only the fitted vertices are returned; for
        // other types every vertex is.
        if (fitOnly && v.vertexType() != cad::Vertex2d::Type::splineFitVertex)
            return;
        points.push_back(pl->vertexPosition(v));
        bulges.push_back(v.bulge());
    });
}

cad::DoubleArray CPolylineUtil::GetVertParams(const Polyline* pl)
{
    cad::DoubleArray params;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        Point3d p;
        double param = 0.0;
        pl->getPointAt(i, p);
        // A vertex whose parameter cannot be found is skipped, so the result may be shorter than
        // the vertex count and its positions need not match vertex numbers.
        if (pl->getParamAtPoint(p, param) == cad::Status::ok)
            params.push_back(param);
    }
    return params;
}

bool CPolylineUtil::GetVertTagentAngles(const Polyline* pl, int i, double& inAngle, double& outAngle)
{
    const int n = static_cast<int>(pl->numVerts());
    // A vertex needs a segment before it, so 0 is refused. On a closed polyline, n stands for
    // vertex 0 as reached by the closing segment: with 4 vertices 1 to 4 are accepted, and on an
    // open one 1 to 3.
    const int last = pl->isClosed() ? n : n - 1;
    if (i < 1 || i > last)
        return false;
    // Taken before i is wrapped to 0, so that for i = n it names the closing segment n - 1.
    const int prev = i - 1;
    if (i == n)
        i = 0;
    cad::Vector3d into, outOf;
    double bulge = 0.0;
    pl->getFirstDeriv(static_cast<double>(prev), into);
    // Whole-number parameters fall on vertices, and the derivative there belongs to the segment
    // that starts at the vertex.
    pl->getFirstDeriv(static_cast<double>(i), outOf);
    pl->getBulgeAt(static_cast<unsigned>(prev), bulge);
    // The tangent at the end of segment prev: its start tangent turned by
    // the segment's included angle.
    inAngle = into.convert2d().angle() + 4 * std::atan(bulge);
    outAngle = outOf.convert2d().angle();
    return true;
}

double CPolylineUtil::GetSegmentLength(const Polyline* pl, int i)
{
    const int n = static_cast<int>(pl->numVerts());
    // An open polyline has one segment fewer than vertices, a closed one has as many. A missing
    // segment gives -1, which callers comparing with a small length must rule out first.
    if (i < 0 || (!pl->isClosed() && i >= n - 1) || i >= n)
        return -1;
    double start = 0.0;
    double end = 0.0;
    pl->getDistAtParam(i, start);
    // For the closing segment i + 1 equals n, the end parameter of a closed polyline. On a closed
    // square of side 10, segment 3 gives 40 - 30 = 10.
    pl->getDistAtParam(i + 1, end);
    return end - start;
}

// Returns a new line or arc that the caller owns. The index is not checked, so i must name an
// existing segment.
cad::Curve* CPolylineUtil::GetSegmentCurve(const Polyline* pl, int i)
{
    const auto index = static_cast<unsigned>(i);
    // The wrap leads the closing segment back to vertex 0.
    const unsigned next = (index + 1) % pl->numVerts();
    double bulge = 0.0;
    pl->getBulgeAt(index, bulge);
    cad::Curve* curve = nullptr;
    // Nearly flat segments become lines, because the radius of an arc grows without limit as its
    // bulge approaches 0.
    if (std::abs(bulge) < 1e-5) {
        Point3d start, end;
        pl->getPointAt(index, start);
        pl->getPointAt(next, end);
        curve = new cad::Line(start, end);
    } else {
        cad::CircArc3d arc;
        pl->getArcSegAt(index, arc);
        const double sweep = arc.endAng() - arc.startAng();
        // The arc's angles are counted from its reference vector, so the direction of that vector
        // is added to get angles from the X axis.
        const double ref = arc.refVec().convert2d().angle() + arc.startAng();
        // A clockwise segment has its ends exchanged: with the reference at 90 degrees, a start
        // angle of 0 and a sweep of 90, the new arc runs from 0 to 90 degrees. Its start point is
        // then the segment's end point.
        const cad::Vector3d normal = arc.normal();
        // A clockwise segment becomes a counterclockwise arc about the opposite normal.
        curve = normal.z > 0 ? new cad::Arc(arc.center(), normal, arc.radius(), ref, ref + sweep)
                             : new cad::Arc(arc.center(), -normal, arc.radius(), ref - sweep, ref);
    }
    curve->setPropertiesFrom(pl);
    return curve;
}

// The copy carries only the two ends and the bulge, not the widths, the elevation or the
// properties that GetSegmentCurve takes over. The index must be valid, as it is not checked.
Polyline* CPolylineUtil::GetSegmentPolyline(const Polyline* pl, int i)
{
    const auto index = static_cast<unsigned>(i);
    Point2d start, end;
    double bulge = 0.0;
    pl->getPointAt(index, start);
    pl->getPointAt((index + 1) % pl->numVerts(), end);
    pl->getBulgeAt(index, bulge);
    return NewPolyline(start, end, bulge);
}

bool CPolylineUtil::HasArcSegment(const Polyline* pl)
{
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        double bulge = 0.0;
        pl->getBulgeAt(i, bulge);
        // Matches the limit in GetSegmentCurve, so a bulge below 1e-5 counts as straight in both.
        if (std::abs(bulge) > 1e-5)
            return true;
    }
    return false;
}

void CPolylineUtil::RemoveZeroSegment(Polyline* pl)
{
    // A polyline in a database may be open for reading only and must be upgraded before vertices
    // are removed. One outside any database needs no upgrade.
    if (pl->isDatabaseResident() && !pl->isWriteEnabled())
        pl->upgradeOpen();
    const int n = static_cast<int>(pl->numVerts());
    // Runs backwards because removing a vertex renumbers only those after it, which have been
    // handled already. For an open A, B, B, C the vertex at 1 is removed and A, B, C remain.
    for (int i = n - 1; i >= 0; --i) {
        // The last vertex of an open polyline starts no segment, so GetSegmentLength gives -1,
        // which would pass the test below and remove the end point. The count is read anew since
        // it shrinks with each removal.
        const bool lastOfOpen = !pl->isClosed() && i == static_cast<int>(pl->numVerts()) - 1;
        if (!lastOfOpen && GetSegmentLength(pl, i) < 1e-5)
            pl->removeVertexAt(static_cast<unsigned>(i));
    }
}

void CPolylineUtil::PrintVertsAndBulges(const Polyline* pl)
{
    Point2dArray points;
    cad::DoubleArray bulges;
    GetVertsAndBulges(pl, points, bulges);
    // Numbers the vertices from 0, like the index parameters of the other methods.
    for (std::size_t i = 0; i < points.size(); ++i)
        cad::printToCommandLine(cad::format(L"\n第%d个顶点: (%.4f, %.4f), 凸度: %.4f", static_cast<int>(i),
                                            points[i].x, points[i].y, bulges[i]));
}
