#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/drawing/UnitText.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

namespace cad {
class Entity;
class GiWorldDraw;
class Polyline;
} // namespace cad

// Drawing helpers for custom entities: lines, polylines, filled faces with
// holes, prisms, cylinder strips, vertical side faces, arrows and labels
// with stacked small texts, drawn at once into the world-draw context
// given. Points are world coordinates. Operations with a colour (an index)
// draw in it and give the context its colour back.
class VRELCOMMONLIB_API CWorldDrawUtil {
public:
    CWorldDrawUtil() = default;
    virtual ~CWorldDrawUtil();

    // The polyline draws itself; nothing for a null one.
    static void Draw_Pline(cad::GiWorldDraw* pWd, cad::Polyline* pPline);
    // A straight polyline of constant width at start's elevation; with
    // bUseTraitsLinetype, in the context's current linetype and scale.
    static void Draw_Pline(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                           double dWidth, bool bUseTraitsLinetype);
    // Nothing for fewer than two points.
    static void Draw_Polyline(cad::GiWorldDraw* pWd, const cad::Point3dArray& points);
    static void Draw_Polyline(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd);
    static void Draw_Polyline(cad::GiWorldDraw* pWd, const cad::Point2dArray& points, double dElevation);

    // One filled face through the points; without bEdgeVisible only the fill
    // shows. Always 1; nothing is drawn without a context.
    static int DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points, int nColorIndex, bool bEdgeVisible);
    // The points transformed, drawn as a face with its edges when there is a
    // context.
    static cad::Point3dArray DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& points,
                                      const cad::Matrix3d& mat, int nColorIndex);
    // One face with holes, every edge shown.
    static void DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& outer,
                         const std::vector<cad::Point3dArray>& holes, int nColorIndex);
    static void DrawFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& outer,
                         const std::vector<cad::Point3dArray>& holes, const cad::Matrix3d& mat, int nColorIndex);

    // The vertical face of the height (world Z) on the segment.
    static void DrawSideFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                             double dHeight, int nColorIndex);
    // Its four points transformed; drawn when there is a context.
    static cad::Point3dArray DrawSideFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart,
                                          const cad::Point3d& ptEnd, double dHeight, const cad::Matrix3d& mat,
                                          int nColorIndex);
    // A curved wall: one side face per arc sample step (GetArcSamplePoints),
    // each face's four transformed points in arc order.
    static std::vector<cad::Point3dArray> DrawSideFace(cad::GiWorldDraw* pWd, const cad::Point3d& ptStart,
                                                       const cad::Point3d& ptEnd, double dHeight, double dRadius,
                                                       const cad::Matrix3d& mat, int nColorIndex);
    // A closed box on the first four base points; nothing for fewer.
    static void DrawPrism(cad::GiWorldDraw* pWd, const cad::Point3dArray& basePoints, double dHeight,
                          int nColorIndex);
    // Quadrilaterals between two rings of equal length (at least two points):
    // the rims are drawn, and the lengthwise lines at the indices (plus the
    // two end lines of an open strip). Nothing for rings that do not match;
    // indices outside the strip are ignored.
    static void DrawCylinderFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& lower, const cad::Point3dArray& upper,
                                 const std::vector<int>& edgeIndices, bool bClosed, int nColorIndex);
    static void DrawCylinderFace(cad::GiWorldDraw* pWd, const cad::Point3dArray& lower, const cad::Point3dArray& upper,
                                 const std::vector<int>& edgeIndices, const cad::Matrix3d& mat, bool bClosed,
                                 int nColorIndex);
    // The shaft and two head strokes, each reaching dHeadLength back along
    // the shaft, opening at twice the half-angle (radians).
    static void DrawArrow(cad::GiWorldDraw* pWd, const cad::Point3d& ptTail, const cad::Point3d& ptTip,
                          double dHeadLength, double dHalfAngle);
    // The outline of the rectangle of that width centred on the segment, at
    // elevation 0.
    static void Draw2dRectangle(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                                double dWidth);

    static cad::Point3dArray TranslatePoints(const cad::Point3dArray& points, const cad::Matrix3d& mat);
    // Points from start to end along the arc of radius |r|, one step per 5
    // degrees (at least one); r > 0 takes the counterclockwise arc from start
    // to end, r < 0 the one from end to start.
    static cad::Point3dArray GetArcSamplePoints(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                                double dRadius);
    static cad::Point3dArray GetArcSamplePoints(const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                                                double dElevation, double dRadius);

    // Labels with stacked small texts "{upper^lower}" (h the text height,
    // wf the width factor, k the ratio of the small texts to h, a null
    // style id meaning the working database's current style).
    //
    // The runs of a text in order; the last is the plain rest (maybe empty).
    static std::vector<UnitText> GetUnitTexts(const std::wstring& strText);
    static double GetUnitTextWidth(const UnitText& unit, cad::ObjectId textStyleId, double dHeight,
                                   double dWidthFactor, double dSmallRatio);
    // The sum of the widths of the runs.
    static double GetTextMinWidth(const std::wstring& strText, cad::ObjectId textStyleId, double dHeight,
                                  double dWidthFactor, double dSmallRatio);
    // Draws the runs one after the other from the point on the baseline.
    static void DrawTextWithSubScript(cad::GiWorldDraw* pWd, const std::wstring& strText, cad::ObjectId textStyleId,
                                      const cad::Point3d& ptStart, double dHeight, double dWidthFactor,
                                      double dSmallRatio, double dRotation);
    // The same pieces as new single-line texts appended to the list (the
    // caller owns them).
    static void DrawTextWithSubScript(const std::wstring& strText, cad::ObjectId textStyleId, cad::ObjectId layerId,
                                      int nColorIndex, const cad::Point3d& ptStart, double dHeight,
                                      double dWidthFactor, double dSmallRatio, double dRotation,
                                      std::vector<cad::Entity*>& entities);
    // The same texts posted to model space of the working database.
    static void DrawTextWithSubScript(const std::wstring& strText, cad::ObjectId textStyleId, cad::ObjectId layerId,
                                      int nColorIndex, const cad::Point3d& ptStart, double dHeight,
                                      double dWidthFactor, double dSmallRatio, double dRotation);
    // The baseline y that centres the text's glyphs between bottom and top.
    static double GetTextInsertPointY(const std::wstring& strText, cad::ObjectId textStyleId, double dHeight,
                                      double dWidthFactor, double dBottom, double dTop);

private:
    static cad::Point3dArray GetSideFacePoints(const cad::Point3d& ptStart, const cad::Point3d& ptEnd,
                                               double dHeight);
};
