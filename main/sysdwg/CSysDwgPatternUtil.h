#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

class CDrawingPen;
class CSysDwgLineLabel;
class CSysDwgLineTarget;
class OstrelDeviceRect;
namespace cad {
class BlockReference;
}

// The shapes of the connection lines of system drawings, drawn into model
// space of the working drawing (z = 0): fan links turning once towards each
// target, nested three-segment bus links, right-angle links, a trunk with a
// branch per target, a line between two blocks trimmed to their outlines,
// and lines to the side of a device rectangle. Each answers the ids of what
// it drew. Where a layer is named and missing, the fan, trunk, block-line
// and device-rectangle patterns create it (colour 7); the others draw on
// the current layer.
class CSysDwgPatternUtil {
public:
    CSysDwgPatternUtil() = default;
    virtual ~CSysDwgPatternUtil();

    // Corner kinds of fan links; any other value runs straight to the end.
    enum CornerKind { kJunctionDot = 0, kRounded = 1, kSquare = 2 };

    // Per target: a junction dot's hatch, the polyline, its cable dimension.
    static cad::ObjectIdArray DrawFanLinks(const cad::Point2d& ptStart, const std::vector<CSysDwgLineTarget>& targets,
                                           int nCornerKind, double dCornerSize, double dTextHeight,
                                           double dWidthFactor, const cad::ObjectId& textStyleId,
                                           const std::wstring& strLayer, bool bVerticalFirst, std::uint16_t nColor);
    // The same drawn with the pen, targets read by their extents where they
    // have them; the junction dots, which need the drawing, are left out
    // (their corner is square).
    static void DrawFanLinks(CDrawingPen& pen, const cad::Point2d& ptStart,
                             const std::vector<CSysDwgLineTarget>& targets, int nCornerKind, double dCornerSize,
                             double dTextHeight, double dWidthFactor, const cad::ObjectId& textStyleId,
                             const std::wstring& strLayer, bool bVerticalFirst, std::uint16_t nColor);
    static cad::ObjectIdArray DrawFanLinksVertical(const cad::Point2d& ptStart,
                                                   const std::vector<CSysDwgLineTarget>& targets, int nCornerKind,
                                                   double dCornerSize, double dTextHeight, double dWidthFactor,
                                                   const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                   std::uint16_t nColor);
    static cad::ObjectIdArray DrawFanLinksHorizontal(const cad::Point2d& ptStart,
                                                     const std::vector<CSysDwgLineTarget>& targets, int nCornerKind,
                                                     double dCornerSize, double dTextHeight, double dWidthFactor,
                                                     const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                     std::uint16_t nColor);

    // One link per distinct key (x when horizontal, else y) in ascending
    // order; refused with a message, nothing drawn, when the start lies
    // strictly between the points across the links.
    static cad::ObjectIdArray DrawBusLinksToPoints(const cad::Point3d& ptStart, const cad::Point3dArray& points,
                                                   double dBaseDistance, double dSpacing, double dStep,
                                                   bool bHorizontal, const std::wstring& strLayer,
                                                   std::uint16_t nColor);
    // The same drawn with the pen.
    static void DrawBusLinksToPoints(CDrawingPen& pen, const cad::Point3d& ptStart, const cad::Point3dArray& points,
                                     double dBaseDistance, double dSpacing, double dStep, bool bHorizontal,
                                     const std::wstring& strLayer, std::uint16_t nColor);
    static cad::ObjectIdArray DrawBusLinksToTargets(const cad::Point3d& ptStart,
                                                    const std::vector<CSysDwgLineTarget>& targets,
                                                    double dBaseDistance, double dSpacing, double dStep,
                                                    bool bHorizontal, double dTextHeight, double dWidthFactor,
                                                    const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                    std::uint16_t nColor);
    // The polyline from A0 out by the distance, across, and into B0, its
    // label texts along the middle segment.
    static cad::ObjectId DrawRightAngleLink(const cad::Point3d& ptFrom, const cad::Point3d& ptTo, double dDistance,
                                            bool bHorizontal, const CSysDwgLineLabel& label,
                                            const std::wstring& strLayer, std::uint16_t nColor);
    // A stub from the start by the signed offset, a vertical trunk, and a
    // branch (with its cable dimension) into each target block, the targets
    // read by their references (CSysDwgLineTarget::m_pBlockRef).
    static void DrawTrunkLinksToTargets(CDrawingPen& pen, const cad::Point3d& ptStart, double dTrunkOffset,
                                        const std::vector<CSysDwgLineTarget>& targets, double dCornerRadius,
                                        double dTextHeight, double dWidthFactor, const cad::ObjectId& textStyleId,
                                        const std::wstring& strLayer, std::uint16_t nColor);
    static cad::ObjectId DrawTargetLinkLine(const CSysDwgLineTarget& targetA, const CSysDwgLineTarget& targetB,
                                            const std::wstring& strLayer, std::uint16_t nColor);
    static cad::ObjectId DrawBlockLinkLine(const cad::ObjectId& blkRefIdA, const cad::ObjectId& blkRefIdB,
                                           const std::wstring& strLayer, std::uint16_t nColor);
    // With the pen: fan links each after its junction dot (a dot of the
    // corner size, a quarter of the text height when that is 0), targets
    // read by their extents.
    static void DrawDottedFanLinks(CDrawingPen& pen, const cad::Point2d& ptStart,
                                   const std::vector<CSysDwgLineTarget>& targets, double dDotSize,
                                   double dTextHeight, double dWidthFactor, const cad::ObjectId& textStyleId,
                                   const std::wstring& strLayer, bool bVerticalFirst, std::uint16_t nColor);
    // With the pen, as DrawBlockLinkLine; a null reference counts as a
    // block at the origin.
    static void DrawBlockLinkLine(CDrawingPen& pen, const cad::BlockReference* pBlkRefA,
                                  const cad::BlockReference* pBlkRefB, const std::wstring& strLayer,
                                  std::uint16_t nColor);
    // Nothing when the rectangle does not open for write.
    static cad::ObjectIdArray DrawLinksToDeviceRect(const cad::ObjectId& deviceRectId,
                                                    const std::vector<CSysDwgLineTarget>& targets,
                                                    double dTextHeight, double dWidthFactor,
                                                    const cad::ObjectId& textStyleId, const std::wstring& strLayer);
    static cad::ObjectIdArray DrawLinkToDeviceRect(OstrelDeviceRect* pDeviceRect, const CSysDwgLineTarget& target,
                                                   double dTextHeight, double dWidthFactor,
                                                   const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                   std::uint16_t nColor);
    // The corners of the bus links DrawBusLinksToPoints draws, in its order,
    // for a layout that gives each link a look of its own; none, with its
    // message, when it refuses.
    static std::vector<cad::Point2dArray> GetBusLinkCorners(const cad::Point3d& ptStart,
                                                            const cad::Point3dArray& points, double dBaseDistance,
                                                            double dSpacing, double dStep, bool bHorizontal);
};
