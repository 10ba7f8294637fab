#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/geometry/SweepLineSeg.h"
#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

namespace cad {
class Arc;
class Circle;
class Curve;
class Database;
class Line;
class Polyline;
class Polyline2d;
} // namespace cad

// The lightweight polyline service of the library: building polylines,
// vertex access, point relations, joining, splitting, reversing and overlap
// removal, boundaries, sweep-line decomposition and area statements, and
// conversion and sampling. Vertex i starts segment i and lies at parameter
// i; a segment is an arc when its bulge exceeds 1e-5 in magnitude. Points
// are 2D in the polyline's plane, lifted with its elevation for the host.
// New... operations, GetSegmentCurve and GetSegmentPolyline return entities
// outside any database that the caller deletes or posts; Add... operations
// post (no layer set for a null layer, the working database for a null
// database) and return the id, null on failure.
class VRELCOMMONLIB_API CPolylineUtil {
public:
    CPolylineUtil() = default;
    virtual ~CPolylineUtil();

    // Construction --------------------------------------------------------
    // bulges holds at least as many values as points.
    static cad::Polyline* NewPolyline(const cad::Point2dArray& points, const cad::DoubleArray& bulges);
    static cad::Polyline* NewPolyline(const cad::Point2dArray& points, bool closed);
    static cad::Polyline* NewPolyline(const cad::Point3dArray& points, bool closed);
    static cad::Polyline* NewPolyline(const cad::Point2d& p1, const cad::Point2d& p2);
    static cad::Polyline* NewPolyline(const cad::Point2d& p1, const cad::Point2d& p2, double bulge);
    static cad::Polyline* NewPolyline(const cad::Point3d& p1, const cad::Point3d& p2, double bulge);
    static cad::Polyline* NewPolyline(const cad::Point2d& p1, const cad::Point2d& p2, double elevation, double bulge,
                                      double width);
    static cad::Polyline* NewPolyline(const cad::Line* line);
    // Counterclockwise through the arc's sweep, also across angle 0.
    static cad::Polyline* NewPolyline(const cad::Arc* arc);
    // Two half circles.
    static cad::Polyline* NewPolyline(const cad::Circle* circle);
    // The band of the width around p1-p2: five vertices, the last repeating the first.
    static cad::Polyline* New2dRectangle(const cad::Point2d& p1, const cad::Point2d& p2, double width);

    static cad::ObjectId Add(const cad::Point2dArray& points, double width, const wchar_t* layer = nullptr,
                             cad::Database* db = nullptr);
    static cad::ObjectId Add(const cad::Point2d& p1, const cad::Point2d& p2, double width,
                             const wchar_t* layer = nullptr, cad::Database* db = nullptr);
    static cad::ObjectId Add(const cad::Point3d& p1, const cad::Point3d& p2, double width,
                             const wchar_t* layer = nullptr, cad::Database* db = nullptr);
    // Sides parallel to the axes of the current user coordinate system.
    // The closed rectangle of two opposite corners, its sides along the
    // user axes, every segment of the width.
    static cad::Polyline* NewRectangle(const cad::Point2d& corner1, const cad::Point2d& corner2, double width);
    static cad::ObjectId AddRectangle(const cad::Point2d& corner1, const cad::Point2d& corner2, double width,
                                      const wchar_t* layer = nullptr, cad::Database* db = nullptr);
    static cad::ObjectId AddRectangle(const cad::Point2d& centre, double sizeX, double sizeY, double width,
                                      const wchar_t* layer = nullptr, cad::Database* db = nullptr);
    // Widest (baseWidth) at base, ending in a point length further along angle.
    static cad::ObjectId AddArrow(const cad::Point3d& base, double angle, double baseWidth, double length,
                                  const wchar_t* layer = nullptr, cad::Database* db = nullptr);
    static cad::ObjectId Add3dPolyline(cad::Polyline3d::Type type, const cad::Point3dArray& points, int closed,
                                       const wchar_t* layer = nullptr, cad::Database* db = nullptr);
    // Asks for points and grows a polyline in the drawing while the user
    // picks; null when fewer than two points were given.
    static cad::ObjectId AddPolylineByUserInput();

    // Vertex and segment access --------------------------------------------
    static bool GetVert(const cad::Polyline* pl, int i, cad::Point3d& point);
    // Appends (the array is not emptied) the vertices as world points.
    static void GetVerts(const cad::Polyline* pl, cad::Point3dArray& points);
    // Empties the array first.
    static void GetVerts(const cad::Polyline2d* pl, cad::Point3dArray& points);
    // Appends the simple and fit vertices; a closed polyline repeats its first.
    static void GetVerts(const cad::Polyline3d* pl, cad::Point3dArray& points);
    static void GetVertsAndBulges(const cad::Polyline* pl, cad::Point2dArray& points, cad::DoubleArray& bulges);
    // The vertices the curve runs through (spline-fit ones of a spline-fit polyline).
    static void GetVertsAndBulges(const cad::Polyline2d* pl, cad::Point3dArray& points, cad::DoubleArray& bulges);
    static cad::DoubleArray GetVertParams(const cad::Polyline* pl);
    // The tangent directions into and out of vertex i; false unless two
    // segments meet there.
    static bool GetVertTagentAngles(const cad::Polyline* pl, int i, double& inAngle, double& outAngle);
    // -1 for an index that starts no segment.
    static double GetSegmentLength(const cad::Polyline* pl, int i);
    // A new line or counterclockwise arc with the polyline's properties.
    static cad::Curve* GetSegmentCurve(const cad::Polyline* pl, int i);
    static cad::Polyline* GetSegmentPolyline(const cad::Polyline* pl, int i);
    static bool HasArcSegment(const cad::Polyline* pl);
    // Removes the vertices that start segments shorter than 1e-5.
    static void RemoveZeroSegment(cad::Polyline* pl);
    static void PrintVertsAndBulges(const cad::Polyline* pl);

    // Point relations --------------------------------------------------------
    // 0 on the polyline (within tol), 1 inside, -1 outside; every point gets
    // an answer.
    static int PtRelationToPoly(const cad::Polyline* pl, const cad::Point2d& pt, double tol);
    // Inside or on.
    static bool IsIn(const cad::Polyline* pl, const cad::Point2d& pt, double tol);
    // 1 inside, -1 outside, 0 partly inside and partly outside, 2 on the polyline.
    static int IsIn(const cad::Polyline* pl, const cad::Curve* curve, double tol);
    static bool IsOn(const cad::Polyline* pl, const cad::Point2d& pt, double tol);
    static bool PointIsPolyVert(const cad::Polyline* pl, const cad::Point2d& pt, double tol);
    // From the signed area, bulges included.
    static bool IsClockwise(const cad::Polyline* pl);
    // 0 within tol of the polyline, else the side of the tangent at the
    // closest point: 1 left, -1 right.
    static int PtInLeftOfPolyline(const cad::Polyline* pl, const cad::Point2d& pt, double tol);
    static int GetSegmentIndexOfPoint(const cad::Polyline* pl, const cad::Point3d& pt);
    static double GetDistPointToSegStartPoint(const cad::Polyline* pl, const cad::Point3d& pt);
    // The lowest vertex index i <= n - 2 at the end point, -1 when none.
    static int IsSubClosed(const cad::Polyline* pl);
    // startRel: 1 when the starts meet, 2 when pl1's start meets pl2's end;
    // endRel: 1 when the ends meet, 2 when pl1's end meets pl2's start. The
    // number of pl1's ends that meet.
    static int PolyStartEndPointRelation(const cad::Polyline* pl1, const cad::Polyline* pl2, unsigned char& startRel,
                                         unsigned char& endRel, double tol);

    // Joining, splitting, reversing, overlaps ------------------------------
    // Appends pl2 to pl1 at the end that meets (pl2 may be reversed); pl2 is
    // not deleted.
    static bool Join(cad::Polyline* pl1, cad::Polyline* pl2, double tol);
    // Joins the drawing's polylines in place; the absorbed ones are erased.
    static void JoinPolys(const cad::ObjectIdArray& ids, double tol);
    // Replaces the list by its chains; only the polylines joined into a
    // chain are deleted.
    static void JoinPolysNonInDatabase(std::vector<cad::Polyline*>& polys, double tol);
    // The chains posted to model space of the working database.
    static cad::ObjectIdArray JoinPolys(std::vector<cad::Polyline*>& polys, double tol);
    static void Reverse(cad::Polyline* pl);
    // The point nearest pt becomes the first vertex; the polyline ends closed.
    static bool ChangeStartPoint(cad::Polyline* pl, const cad::Point3d& pt);
    // Appends p2 when p1 is the end point, or p1 when p2 is.
    static bool Lengthen(cad::Polyline* pl, const cad::Point2d& p1, const cad::Point2d& p2);
    // Every segment of every polyline as a new two-vertex polyline.
    static void GetSegmentPolylines(const std::vector<cad::Polyline*>& polys, std::vector<cad::Polyline*>& segments);
    // Replaces the polylines by one-segment pieces without overlaps; the
    // input polylines are deleted.
    static void RemoveOverlapPolys(std::vector<cad::Polyline*>& polys);
    // Keeps the polylines no longer one covers; polys is sorted by length
    // and keptIndices refer to that order. Nothing is deleted.
    static void RemoveOverlapPolys(std::vector<cad::Polyline*>& polys, double tol, std::vector<cad::Polyline*>& kept,
                                   std::vector<int>& keptIndices);
    // The outlines of the common region of two closed polylines, new and
    // owned by the caller. The inputs are not changed.
    static std::vector<cad::Polyline*> GetIntersectPolys(const cad::Polyline* pl1, const cad::Polyline* pl2);

    // Boundaries -----------------------------------------------------------
    // The host's boundary command around a point the user picks.
    static cad::ObjectId AddBoundaryPolyline();
    // Around the given point, island detection off.
    static cad::ObjectId AddBoundaryPolyline(const cad::Point3d& point);
    // Every entity the command added, newest first.
    static cad::ObjectIdArray AddBoundaryPolylines();

    // Area statements ------------------------------------------------------
    // The area of the closed polyline as a sum of trapezoids and circular
    // segments, each with its formula of rounded measures and, when draw,
    // its label "S<n>=" and construction lines on the layer; the layer is
    // switched on or off at the end as layerOn says.
    static void GetAreaFormula(const cad::Polyline* pl, const wchar_t* layer, int precision, bool draw, bool layerOn,
                               double& sumOfPieces, double& hostArea, std::wstring& formula);

    // Conversion and sampling ----------------------------------------------
    // A new polyline following a line, circle, arc, 2D polyline, ellipse or
    // spline; null for other curves.
    static cad::Polyline* CurveToPoly(const cad::Curve* curve);
    // Appends the vertices with arcs refined to the chord height and, with
    // sampleLines, straight segments cut into pieces of at most step.
    static void GetSamplePoints(const cad::Polyline* pl, double chordHeight, bool sampleLines, double step,
                                cad::Point3dArray& points);
    static void GetSamplePoints(const cad::Polyline* pl, double chordHeight, cad::Point3dArray& points);
    // Points every step along each segment ending exactly on its end vertex;
    // mode 0 puts the odd piece first, other modes last.
    static void GetVertsAndSamplePoints(const cad::Polyline* pl, double step, int mode, cad::Point3dArray& points,
                                        std::vector<int>& vertexIndices);
    // Points at most step apart between consecutive vertices and key distances.
    static void GetVertsAndSamplePoints(const cad::Polyline* pl, const std::vector<double>& keyDistances, double step,
                                        cad::Point3dArray& points, std::vector<int>& vertexIndices,
                                        std::vector<int>& keyIndices);

private:
    static bool JoinStartToEnd(cad::Polyline* pl1, cad::Polyline* pl2, double tol);
    static bool JoinEndToStart(cad::Polyline* pl1, cad::Polyline* pl2, double tol);
    static void Join(std::vector<cad::Polyline*>& pieces);
    static void Split(const cad::Polyline* pl, std::vector<cad::Polyline*>& pieces);
    static bool ComparePolylineByLength(const cad::Polyline* a, const cad::Polyline* b);
    static bool MergeInto(cad::Polyline* a, cad::Polyline* b);
    static void GetInnerSubPolys(const cad::EntityArray& pieces, const cad::Polyline* pl,
                                 std::vector<cad::Polyline*>& out);

    static void SweepLineToPolygon(const cad::Point3dArray& points, std::vector<cad::Point3dArray>& polygons,
                                   const wchar_t* layer, bool drawLines);
    static cad::Point3dArray GetSingularPoint(const cad::Point3dArray& points);
    static void SortByX(cad::Point3dArray& points);
    static void MergeAndAppendLineSegs(const std::vector<double>& xs, double y, std::vector<SweepLineSeg>& segs);
    static bool IsValidPolygon(const cad::Polyline* polygon, const SweepLineSeg& lower, const SweepLineSeg& upper);
    static bool Has(const std::vector<double>& values, double v, double tol);
    static bool Has(const std::vector<SweepLineSeg>& segs, const SweepLineSeg& seg, double tol);

    static void CalculateTrapezoidArea(const cad::Point3dArray& trapezoid, int precision, double& area,
                                       std::wstring& text);
    static std::wstring GetArcFormula(const cad::Arc* arc, int precision, double& area);
    static void GetCurveCenterAndArea(const cad::Curve* curve, const wchar_t* layer, bool draw, double& area,
                                      cad::Point3d& centre);
    static void LabelRegionArea(const cad::Point3d& point, int number, double area, const wchar_t* layer, bool draw,
                                int precision);
};
