#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector2d.h"

namespace cad {
class GiWorldDraw;
class Matrix3d;
} // namespace cad

// The drawing primitives every tray entity draws with, so that widths,
// elevations, arc subdivision and face layout are the same for all trays.
//
// Plan lines of width 0.001 or more (bulged segments: 1e-5) are drawn as a
// short-lived polyline of that constant width; thinner ones, and everything
// drawn for proxy graphics, as thin primitives. A "rectangle" is four points:
// 0-1 and 3-2 the long sides, 0-3 and 1-2 the short ends.
class CDrawingUtility {
public:
    // Rows of marks longer than this are not drawn, so that a spacing tiny
    // against the run (a drawing scaled down, say) never stalls drawing.
    static constexpr long kMaxMarkCount = 100000;

    // Plan drawing ---------------------------------------------------------
    static void DrawPolyline(cad::GiWorldDraw* pWd, const cad::Point2dArray& points, double dElevation,
                             double dWidth, bool bClosed);
    static void DrawLine(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                         double dElevation, double dWidth);
    // A bulge below 1e-5 (negative ones too) draws a straight segment.
    static void DrawArc(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dBulge,
                        double dWidth);
    static void DrawArc(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                        double dElevation, double dBulge, double dWidth);
    // An open "V" of the length along from-to and the width across,
    // centred on the segment, pointing to `to`.
    static void DrawArrow(cad::GiWorldDraw* pWd, const cad::Point2d& ptFrom, const cad::Point2d& ptTo, double dLength,
                          double dWidth, double dElevation);
    // A chevron inside the rectangle pointing from its first short end to
    // the other.
    static void DrawArrowInRect(cad::GiWorldDraw* pWd, const cad::Point3dArray& rect);
    // Marks of the length in the direction, the first at the offset from the
    // start, one every interval up to the end; none for an interval of 1e-7
    // or less, or when more than kMaxMarkCount would be needed.
    static void DrawSegmentLines(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                 const cad::Vector2d& direction, double dLength, double dOffset, double dInterval);
    // The number of marks of such a row: 0 when none is drawn.
    static long GetSegmentLineCount(double dRowLength, double dOffset, double dInterval);

    // 3D faces in the world drawing ----------------------------------------
    static void DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points);
    static cad::Point3dArray DrawTransformedFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points,
                                                 const cad::Matrix3d& mat);
    static cad::Point3dArray DrawVerticalFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart,
                                              const cad::Point3d& ptEnd, double dHeight, const cad::Matrix3d& mat);

    // 3D faces written into model space of the working drawing -------------
    // Only four points make a face.
    static void ExportFace(const cad::Point3dArray& points, const wchar_t* szLayerName);
    static cad::Point3dArray ExportTransformedFace(const cad::Point3dArray& points, const cad::Matrix3d& mat,
                                                   const wchar_t* szLayerName);
    static cad::Point3dArray ExportVerticalFace(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                double dHeight, const cad::Matrix3d& mat,
                                                const wchar_t* szLayerName);
    // A fan of triangles from the apex over the quarter circle from the arc
    // start to the arc end (18 triangles); a face the drawing refuses gives
    // a null id.
    static cad::ObjectIdArray ExportArcFaces(const cad::Point3d& ptApex, const cad::Point3d& ptArcEnd,
                                             const cad::Point3d& ptArcStart, const cad::Matrix3d& mat,
                                             int nColorIndex, const wchar_t* szLayerName);

    // Point computations ---------------------------------------------------
    // Start, end, end raised by the height, start raised by the height.
    static cad::Point3dArray GetVerticalRect(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dHeight);
    static cad::Point3dArray OffsetPointsZ(const cad::Point3dArray& points, double dz);
    static cad::Point3dArray TransformPoints(const cad::Point3dArray& points, const cad::Matrix3d& mat);
    // One chord per 5 degrees (at least one), at the start's elevation.
    static cad::Point3dArray GetArcPoints(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dBulge);
    static cad::Point3dArray GetArcPoints(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, double dElevation,
                                          double dBulge);
};
