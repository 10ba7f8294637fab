/*
 * Draws the connection patterns of system drawings: fans from one point, bus links with staggered
 * turns, a trunk with branches, and straight links between blocks or to a device rectangle. The
 * helpers up front plan the vertices from plain coordinates, and the class methods turn these
 * plans into entities. Some methods post straight to the drawing and return ids, while those
 * taking a CDrawingPen only add to the pen and leave posting to its owner. Where both kinds exist
 * they share the planning or repeat the same steps, so a change to one geometry has to reach both.
 */
#include "main/sysdwg/CSysDwgPatternUtil.h"

#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CLabelUtil.h"
#include "appcommon/CMorvekUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CHatchUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CCircleUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Tol.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

// The bulge of a quarter circle.
const double kQuarterBulge = std::tan(cad::kPi / 8.0);
// Trunk corners with a radius up to this are drawn square.
constexpr double kPatternRadiusTol = 1e-4;
// A dot size closer to zero than this means no size was given, and a quarter of the text height is
// used.
constexpr double kDotSizeTol = 1e-7;
constexpr int kPatternLayerColor = 7;

void CreatePatternLayer(const std::wstring& strLayer)
{
    CLayerUtil::CreateIfNotExist(strLayer, kPatternLayerColor, cad::workingDatabase());
}

cad::ObjectId PostColored(cad::Entity* pEnt, const std::wstring& strLayer, int nColor)
{
    // The colour is set while the entity is still at hand as a pointer; after posting the callers
    // have just its id.
    pEnt->setColorIndex(nColor);
    return CDwgDatabaseUtil::PostToModelSpace(pEnt, strLayer.c_str());
}

cad::ObjectId PostPolyline(const cad::Point2dArray& points, const cad::DoubleArray& bulges,
                           const std::wstring& strLayer, int nColor)
{
    return PostColored(CPolylineUtil::NewPolyline(points, bulges), strLayer, nColor);
}

cad::ObjectId PostLine(const cad::Point3d& p1, const cad::Point3d& p2, const std::wstring& strLayer, int nColor)
{
    return PostColored(new cad::Line(p1, p2), strLayer, nColor);
}

cad::Extents3d TargetExtents(const CSysDwgLineTarget& target)
{
    if (target.m_extents)
        return *target.m_extents;
    cad::Extents3d extents;
    CExtentUtil::GetExtent(target.m_entityId, extents);
    return extents;
}

// A junction dot: a circle on the current layer and its solid fill on the
// layer.
cad::ObjectId AddJunctionDot(const cad::Point2d& pt, double dDiameter, const std::wstring& strLayer, int nColor)
{
    // The circle goes first because the fill takes its id as boundary. Only the fill's id is
    // returned, so the circle is missing from the ids the fan method hands back.
    const cad::ObjectId circleId = CCircleUtil::Add(cad::Point3d(pt.x, pt.y, 0.0), dDiameter / 2.0);
    return CHatchUtil::Add(cad::ObjectIdArray{circleId}, L"SOLID", 1.0, strLayer.c_str(), nColor,
                           cad::workingDatabase());
}

void AddFanDimension(CDrawingPen& pen, const CSysDwgLineTarget& target, const cad::Point2d& lastVertex,
                     const cad::Point2d& end, bool bVerticalFirst, double dTextHeight, double dWidthFactor,
                     const cad::ObjectId& textStyleId, const std::wstring& strLayer)
{
    // The text goes to the middle of the link's last stretch, which is level when the link starts
    // vertically and upright otherwise. From (0, 100) to (200, 100) with text height 350 the
    // position is (100, 135), the 35 coming from the lift below.
    cad::Point3d pos = bVerticalFirst ? cad::Point3d((lastVertex.x + end.x) / 2.0, end.y, 0.0)
                                      : cad::Point3d(end.x, (lastVertex.y + end.y) / 2.0, 0.0);
    pos.y += 0.1 * dTextHeight;
    auto* pDim = new OstrelWcDimension(pos, pos, 0.0, dTextHeight, dWidthFactor, OstrelWcDimension::kMiddle,
                                       textStyleId, false, target.m_dimensionItems, {});
    pDim->setColorIndex(target.m_nColor);
    // Takes the sub-system from the first item, so callers must check that the target has
    // dimension items.
    pDim->SetSubSystemName(target.m_dimensionItems.front().m_strSubSystemName.c_str());
    // Turned by a quarter so that it runs along the upright last stretch.
    if (!bVerticalFirst)
        pDim->SetRotation(cad::kPi / 2.0);
    pen.Add(pDim, strLayer);
}

// One fan link from the start to a target: its vertices and bulges, the
// corner where it turns and the end on the target's side.
struct FanLink {
    cad::Point2dArray points;
    cad::DoubleArray bulges;
    cad::Point2d corner;
};

FanLink PlanFanLink(const cad::Point2d& s, const cad::Extents3d& extents, int nCornerKind, double dCornerSize,
                    bool bVerticalFirst)
{
    const cad::Point3d center = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    const cad::Point2d m(center.x, center.y);
    const double w = CExtentUtil::GetWidth(extents), h = CExtentUtil::GetHeight(extents);
    // The signs point from the target back to the start: sx is 1 when the target lies left of the
    // start or in line with it, sy is 1 when it lies below or level. They choose the side of the
    // target that faces the start.
    const double sx = m.x <= s.x ? 1.0 : -1.0, sy = m.y <= s.y ? 1.0 : -1.0;
    FanLink fan{{s}, {0.0}, bVerticalFirst ? cad::Point2d(s.x, m.y) : cad::Point2d(m.x, s.y)};
    // The corner is cut one radius before and after the turn. From (0, 0) to a target centred on
    // (100, 50), vertical first and with radius 5, the arc runs from (0, 45) to (5, 50).
    if (nCornerKind == CSysDwgPatternUtil::kRounded) {
        const double r = dCornerSize;
        if (bVerticalFirst) {
            // A bulge belongs to the segment that begins at its vertex, so the arc's value sits on
            // the first of the two new points and the second gets 0.
            fan.points.insert(fan.points.end(), {cad::Point2d(s.x, m.y + sy * r), cad::Point2d(s.x - sx * r, m.y)});
            // The sign gives the turning direction. Up and then right is clockwise and needs a
            // negative bulge; mirroring the target across one axis flips the sign, across both
            // restores it. Going horizontal first turns the other way, hence the opposite sign
            // below.
            fan.bulges.insert(fan.bulges.end(), {-kQuarterBulge * sx * sy, 0.0});
        } else {
            fan.points.insert(fan.points.end(), {cad::Point2d(m.x + sx * r, s.y), cad::Point2d(m.x, s.y - sy * r)});
            fan.bulges.insert(fan.bulges.end(), {kQuarterBulge * sx * sy, 0.0});
        }
    } else if (nCornerKind == CSysDwgPatternUtil::kJunctionDot || nCornerKind == CSysDwgPatternUtil::kSquare) {
        fan.points.push_back(fan.corner);
        fan.bulges.push_back(0.0);
    }
    // The end is the middle of the side that the last stretch meets: left or right when vertical
    // first, bottom or top otherwise. A target centred on (100, 50) and 20 wide, seen from (0, 0),
    // is met at (90, 50).
    fan.points.push_back(bVerticalFirst ? cad::Point2d(m.x + sx * w / 2.0, m.y) : cad::Point2d(m.x, m.y + sy * h / 2.0));
    fan.bulges.push_back(0.0);
    return fan;
}

// Where a bus link starts and where it turns: the starts spread around the
// start in key order, the link nearest the start's coordinate turning
// farthest out on each side.
struct BusLinkPlan {
    cad::Point3d start;
    double distance = 0.0;
};

BusLinkPlan PlanBusLink(const cad::Point3d& ptStart, double key, std::size_t n, std::size_t k, double dBaseDistance,
                        double dSpacing, double dStep, bool bHorizontal)
{
    // Centres the n starts on the given point. With n = 3 and a spacing of 100 the links k = 0, 1,
    // 2 start at -100, 0 and 100 from it, in the same order as their keys, which keeps
    // neighbouring links from crossing.
    const double shift = ((static_cast<double>(n) - 1.0) / 2.0 - static_cast<double>(k)) * dSpacing;
    BusLinkPlan plan;
    plan.start = bHorizontal ? cad::Point3d(ptStart.x - shift, ptStart.y, 0.0)
                             : cad::Point3d(ptStart.x, ptStart.y - shift, 0.0);
    const double own = bHorizontal ? ptStart.x : ptStart.y;
    // Links to keys at or past the start count down from n, the others count up from 1. With the
    // start at 0, keys -500, 300 and 800, step 50 and base 200, the distances are 250, 300 and
    // 250. The nearer link passes beyond the turn of the farther one and does not cross it.
    plan.distance = (own <= key ? static_cast<double>(n - k) : static_cast<double>(k + 1)) * dStep + dBaseDistance;
    return plan;
}

// The bus positions by key, the first of equal keys kept; false, with the
// message, when the start lies strictly between them across the links.
bool BusPositionsByKey(const cad::Point3d& ptStart, const cad::Point3dArray& positions, bool bHorizontal,
                       std::map<double, std::size_t>& byKey)
{
    // No positions is not a refusal: the map stays empty, the caller draws nothing and no message
    // appears. The check also protects the front() below.
    if (positions.empty())
        return true;
    double lo = bHorizontal ? positions.front().y : positions.front().x, hi = lo;
    for (const cad::Point3d& pt : positions) {
        const double across = bHorizontal ? pt.y : pt.x;
        lo = std::min(lo, across);
        hi = std::max(hi, across);
    }
    const double own = bHorizontal ? ptStart.y : ptStart.x;
    // The staggered distances only fit together when the links leave to one side. Targets at
    // heights 100 and 400 refuse a start at 250, while a start at exactly 100 or 400 passes
    // because the test is strict.
    if (lo < own && own < hi) {
        CRefusalUtil::Print(bHorizontal ? L"\n水平方向绘制时不允许Y坐标在所有点中间!"
                                        : L"\n竖直方向绘制时不允许X坐标在所有点中间!",
                            L"nothing was drawn: the start point lies between the devices across the drawing direction");
        return false;
    }
    // The map sorts by coordinate, and its order becomes the k of PlanBusLink. The value is the
    // index into the caller's list, which leads back to the point or target.
    for (std::size_t i = 0; i < positions.size(); ++i)
        byKey.emplace(bHorizontal ? positions[i].x : positions[i].y, i);
    return true;
}

// The four points of a right-angle link: out from A0 by the distance,
// across, and into B0.
cad::Point2dArray RightAngleCorners(const cad::Point3d& ptFrom, const cad::Point3d& ptTo, double dDistance,
                                    bool bHorizontal)
{
    cad::Point2d a, b;
    // Horizontal means that the targets are spread along x, so the link first leaves along y. From
    // (0, 0) to (300, 1000) with distance 250 it turns at (0, 250) and (300, 250).
    // DrawRightAngleLink computes the same corners for links it posts, so the two must stay alike.
    if (bHorizontal) {
        const double offset = ptTo.y <= ptFrom.y ? -dDistance : dDistance;
        a = cad::Point2d(ptFrom.x, ptFrom.y + offset);
        b = cad::Point2d(ptTo.x, a.y);
    } else {
        const double offset = ptTo.x <= ptFrom.x ? -dDistance : dDistance;
        a = cad::Point2d(ptFrom.x + offset, ptFrom.y);
        b = cad::Point2d(a.x, ptTo.y);
    }
    return {{ptFrom.x, ptFrom.y}, a, b, {ptTo.x, ptTo.y}};
}

// A branch of a trunk link: its vertices up to the corner where it leaves
// the trunk; it ends where it meets its target.
struct TrunkBranch {
    cad::Point2dArray points;
    cad::DoubleArray bulges;
    // With a rounded corner this is the end of the arc, one radius away from the trunk, not a
    // point on the trunk.
    cad::Point3d corner;

    cad::Point2dArray PointsTo(const cad::Point3d& end) const
    {
        cad::Point2dArray all = points;
        all.emplace_back(end.x, end.y);
        return all;
    }
    // Grows by one value just as PointsTo grows by one vertex, so the two lists stay equally long.
    // The last bulge is 0 because no segment follows it.
    cad::DoubleArray BulgesTo() const
    {
        cad::DoubleArray all = bulges;
        all.push_back(0.0);
        return all;
    }
};

// The stub from the start, the trunk and a branch to each link point.
struct TrunkPlan {
    cad::Point3d stubStart, stubEnd, trunkLow, trunkHigh;
    // One branch per link point in the same order; DrawTrunkLinksToTargets relies on this when it
    // uses one index for both.
    std::vector<TrunkBranch> branches;
};

TrunkPlan PlanTrunk(const cad::Point3d& ptStart, double dTrunkOffset, const std::vector<cad::Point3d>& linkPoints,
                    double dCornerRadius)
{
    TrunkPlan plan;
    plan.stubStart = cad::Point3d(ptStart.x, ptStart.y, 0.0);
    plan.stubEnd = cad::Point3d(ptStart.x + dTrunkOffset, ptStart.y, 0.0);
    const bool rounded = dCornerRadius > kPatternRadiusTol;
    const double r = rounded ? dCornerRadius : 0.0;
    // The trunk's range begins at the start's own height, so the trunk reaches the stub even when
    // the link points all lie on one side of it.
    double ymin = ptStart.y, ymax = ptStart.y;
    for (const cad::Point3d& lp : linkPoints) {
        ymin = std::min(ymin, lp.y);
        ymax = std::max(ymax, lp.y);
    }
    // With rounded corners the outermost branches leave the trunk through an arc, so the trunk
    // stops one radius short. Links at 400 and -300 around a start at 0 with radius 50 give a
    // trunk from -250 to 350. An end that lies at the start's height is not shortened, because the
    // stub joins there.
    if (rounded && ymin < ptStart.y)
        ymin += r;
    if (rounded && ymax > ptStart.y)
        ymax -= r;
    plan.trunkLow = cad::Point3d(plan.stubEnd.x, ymin, 0.0);
    plan.trunkHigh = cad::Point3d(plan.stubEnd.x, ymax, 0.0);
    // Branches go on in the direction of the stub: right for a positive trunk offset, left
    // otherwise.
    const double side = dTrunkOffset > 0.0 ? 1.0 : -1.0;
    for (const cad::Point3d& lp : linkPoints) {
        TrunkBranch branch;
        if (rounded) {
            const bool above = lp.y > ptStart.y;
            // The arc begins on the trunk, one radius short of the link's height as seen from the
            // start.
            branch.points.emplace_back(plan.stubEnd.x, above ? lp.y - r : lp.y + r);
            // Going up and then right turns clockwise, so the bulge is negative; going down and
            // then right is positive. Branches to the left swap both through side.
            branch.bulges.push_back((above ? -kQuarterBulge : kQuarterBulge) * side);
        }
        branch.corner = cad::Point3d(plan.stubEnd.x + side * r, lp.y, 0.0);
        branch.points.emplace_back(branch.corner.x, branch.corner.y);
        branch.bulges.push_back(0.0);
        plan.branches.push_back(std::move(branch));
    }
    return plan;
}

} // namespace

CSysDwgPatternUtil::~CSysDwgPatternUtil() = default;

cad::ObjectIdArray CSysDwgPatternUtil::DrawFanLinks(const cad::Point2d& ptStart,
                                                    const std::vector<CSysDwgLineTarget>& targets, int nCornerKind,
                                                    double dCornerSize, double dTextHeight, double dWidthFactor,
                                                    const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                    bool bVerticalFirst, std::uint16_t nColor)
{
    // A junction dot's fill follows its circle, which must be in the drawing
    // first: each link is posted after its dot.
    CreatePatternLayer(strLayer);
    cad::ObjectIdArray ids;
    for (const CSysDwgLineTarget& target : targets) {
        if (nCornerKind == kJunctionDot) {
            const FanLink fan = PlanFanLink(ptStart, TargetExtents(target), nCornerKind, dCornerSize, bVerticalFirst);
            // Without a usable size the dot takes a quarter of the text height, 87.5 for a height
            // of 350.
            ids.push_back(AddJunctionDot(fan.corner, std::fabs(dCornerSize) < kDotSizeTol ? 0.25 * dTextHeight
                                                                                           : dCornerSize,
                                         strLayer, nColor));
        }
        CDatabasePen pen;
        DrawFanLinks(pen, ptStart, {target}, nCornerKind, dCornerSize, dTextHeight, dWidthFactor, textStyleId,
                     strLayer, bVerticalFirst, nColor);
        // The ids come target by target, a dot's fill ahead of the entities posted for its link.
        const cad::ObjectIdArray posted = pen.Post();
        ids.insert(ids.end(), posted.begin(), posted.end());
    }
    return ids;
}

void CSysDwgPatternUtil::DrawFanLinks(CDrawingPen& pen, const cad::Point2d& ptStart,
                                      const std::vector<CSysDwgLineTarget>& targets, int nCornerKind,
                                      double dCornerSize, double dTextHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                      bool bVerticalFirst, std::uint16_t nColor)
{
    CreatePatternLayer(strLayer);
    for (const CSysDwgLineTarget& target : targets) {
        // For the junction dot kind this overload draws the square link only. The dot has to come
        // from the caller, as the posting overload above and DrawDottedFanLinks do.
        const FanLink fan = PlanFanLink(ptStart, TargetExtents(target), nCornerKind, dCornerSize, bVerticalFirst);
        auto* polyline = CPolylineUtil::NewPolyline(fan.points, fan.bulges);
        polyline->setColorIndex(nColor);
        pen.Add(polyline, strLayer);
        // The plan holds at least the start and the end, so taking the last two vertices always
        // works. They are the stretch the dimension is written on.
        if (!target.m_dimensionItems.empty())
            AddFanDimension(pen, target, fan.points[fan.points.size() - 2], fan.points.back(), bVerticalFirst,
                            dTextHeight, dWidthFactor, textStyleId, strLayer);
    }
}

cad::ObjectIdArray CSysDwgPatternUtil::DrawFanLinksVertical(const cad::Point2d& ptStart,
                                                            const std::vector<CSysDwgLineTarget>& targets,
                                                            int nCornerKind, double dCornerSize, double dTextHeight,
                                                            double dWidthFactor, const cad::ObjectId& textStyleId,
                                                            const std::wstring& strLayer, std::uint16_t nColor)
{
    // Vertical first means the links arrive at the left or right side of their targets.
    return DrawFanLinks(ptStart, targets, nCornerKind, dCornerSize, dTextHeight, dWidthFactor, textStyleId, strLayer,
                        true, nColor);
}

cad::ObjectIdArray CSysDwgPatternUtil::DrawFanLinksHorizontal(const cad::Point2d& ptStart,
                                                              const std::vector<CSysDwgLineTarget>& targets,
                                                              int nCornerKind, double dCornerSize,
                                                              double dTextHeight, double dWidthFactor,
                                                              const cad::ObjectId& textStyleId,
                                                              const std::wstring& strLayer, std::uint16_t nColor)
{
    // Horizontal first means the links arrive at the bottom or top of their targets.
    return DrawFanLinks(ptStart, targets, nCornerKind, dCornerSize, dTextHeight, dWidthFactor, textStyleId, strLayer,
                        false, nColor);
}

cad::ObjectIdArray CSysDwgPatternUtil::DrawBusLinksToPoints(const cad::Point3d& ptStart,
                                                            const cad::Point3dArray& points, double dBaseDistance,
                                                            double dSpacing, double dStep, bool bHorizontal,
                                                            const std::wstring& strLayer, std::uint16_t nColor)
{
    std::map<double, std::size_t> byKey;
    if (!BusPositionsByKey(ptStart, points, bHorizontal, byKey))
        return {};
    // A label without texts makes DrawRightAngleLink draw the bare line, so its zero height and
    // empty style are not used.
    const CSysDwgLineLabel noLabel({}, 0.0, 0.0, cad::ObjectId(), strLayer, nColor);
    cad::ObjectIdArray ids;
    std::size_t k = 0;
    // The count passed on is the map's size and not that of points: points sharing a key get one
    // link between them, and counting them all would leave the starts off centre.
    for (const auto& [key, index] : byKey) {
        const BusLinkPlan plan =
            PlanBusLink(ptStart, key, byKey.size(), k++, dBaseDistance, dSpacing, dStep, bHorizontal);
        ids.push_back(DrawRightAngleLink(plan.start, points[index], plan.distance, bHorizontal, noLabel, strLayer,
                                         nColor));
    }
    return ids;
}

void CSysDwgPatternUtil::DrawBusLinksToPoints(CDrawingPen& pen, const cad::Point3d& ptStart,
                                              const cad::Point3dArray& points, double dBaseDistance, double dSpacing,
                                              double dStep, bool bHorizontal, const std::wstring& strLayer,
                                              std::uint16_t nColor)
{
    // A refused start gives an empty list of corners, so nothing reaches the pen.
    for (const cad::Point2dArray& corners :
         GetBusLinkCorners(ptStart, points, dBaseDistance, dSpacing, dStep, bHorizontal)) {
        auto* polyline = CPolylineUtil::NewPolyline(corners, cad::DoubleArray(corners.size(), 0.0));
        polyline->setColorIndex(nColor);
        pen.Add(polyline, strLayer);
    }
}

cad::ObjectIdArray CSysDwgPatternUtil::DrawBusLinksToTargets(const cad::Point3d& ptStart,
                                                             const std::vector<CSysDwgLineTarget>& targets,
                                                             double dBaseDistance, double dSpacing, double dStep,
                                                             bool bHorizontal, double dTextHeight,
                                                             double dWidthFactor, const cad::ObjectId& textStyleId,
                                                             const std::wstring& strLayer, std::uint16_t nColor)
{
    // The centres are in the order of the targets, so an index from the map fits both lists.
    cad::Point3dArray centers;
    for (const CSysDwgLineTarget& target : targets)
        centers.push_back(CMorvekUtil::GetEntityCenter(target.m_entityId));
    std::map<double, std::size_t> byKey;
    if (!BusPositionsByKey(ptStart, centers, bHorizontal, byKey))
        return {};
    cad::ObjectIdArray ids;
    std::size_t k = 0;
    for (const auto& [key, index] : byKey) {
        const CSysDwgLineTarget& target = targets[index];
        const BusLinkPlan plan =
            PlanBusLink(ptStart, key, byKey.size(), k++, dBaseDistance, dSpacing, dStep, bHorizontal);
        cad::Point3d end = centers[index];
        // Pulls the end from the centre to the edge facing the start: a block 200 high centred at
        // 1000 is met at 900 from below and at 1100 from above. When drawing vertically the end
        // stays at the centre.
        if (bHorizontal) {
            const double half = CMorvekUtil::GetBlockHeight(target.m_entityId) / 2.0;
            end.y += plan.start.y <= end.y ? -half : half;
        }
        // The texts share the link's layer and colour.
        const CSysDwgLineLabel label(target.m_texts, dTextHeight, dWidthFactor, textStyleId, strLayer, nColor);
        ids.push_back(DrawRightAngleLink(plan.start, end, plan.distance, bHorizontal, label, strLayer, nColor));
    }
    return ids;
}

cad::ObjectId CSysDwgPatternUtil::DrawRightAngleLink(const cad::Point3d& ptFrom, const cad::Point3d& ptTo,
                                                     double dDistance, bool bHorizontal,
                                                     const CSysDwgLineLabel& label, const std::wstring& strLayer,
                                                     std::uint16_t nColor)
{
    cad::Point3d a, b;
    // The first leg leaves towards the target by the distance; a target level with the start
    // across the drawing direction counts as lying on the negative side.
    if (bHorizontal) {
        const double offset = ptTo.y <= ptFrom.y ? -dDistance : dDistance;
        a = cad::Point3d(ptFrom.x, ptFrom.y + offset, 0.0);
        b = cad::Point3d(ptTo.x, a.y, 0.0);
    } else {
        const double offset = ptTo.x <= ptFrom.x ? -dDistance : dDistance;
        a = cad::Point3d(ptFrom.x + offset, ptFrom.y, 0.0);
        b = cad::Point3d(a.x, ptTo.y, 0.0);
    }
    // The texts belong to the middle leg from a to b. Each is offset by one more text height than
    // the one before, 0, 350 and 700 at height 350, so that they do not cover each other.
    for (std::size_t i = 0; i < label.m_texts.size(); ++i)
        CLabelUtil::AddLabelAlongSegment(label.m_texts[i], a, b, static_cast<double>(i) * label.m_dTextHeight,
                                         label.m_dTextHeight, label.m_dWidthFactor, label.m_textStyleId,
                                         label.m_nColor, label.m_strLayer);
    const cad::Point2dArray points{{ptFrom.x, ptFrom.y}, {a.x, a.y}, {b.x, b.y}, {ptTo.x, ptTo.y}};
    return PostPolyline(points, cad::DoubleArray(points.size(), 0.0), strLayer, nColor);
}

cad::ObjectId CSysDwgPatternUtil::DrawTargetLinkLine(const CSysDwgLineTarget& targetA,
                                                     const CSysDwgLineTarget& targetB, const std::wstring& strLayer,
                                                     std::uint16_t nColor)
{
    // Goes by the entity ids alone; the targets' extents, block pointers, texts and dimension
    // items play no part.
    return DrawBlockLinkLine(targetA.m_entityId, targetB.m_entityId, strLayer, nColor);
}

cad::ObjectId CSysDwgPatternUtil::DrawBlockLinkLine(const cad::ObjectId& blkRefIdA, const cad::ObjectId& blkRefIdB,
                                                    const std::wstring& strLayer, std::uint16_t nColor)
{
    CreatePatternLayer(strLayer);
    cad::Point3d p1 = CBlockUtil::GetBlkRefLinkPoint(blkRefIdA), p2 = CBlockUtil::GetBlkRefLinkPoint(blkRefIdB);
    cad::Point3d closest;
    // The ends are refined in turn: A's end is sought towards B's link point, then B's end towards
    // the end just found on A. Swapping the two steps can give a different line. When no closest
    // point is found the link point stays.
    if (CMorvekUtil::GetClosestPointOnBlock(blkRefIdA, cad::Point2d(p2.x, p2.y), closest))
        p1 = closest;
    if (CMorvekUtil::GetClosestPointOnBlock(blkRefIdB, cad::Point2d(p1.x, p1.y), closest))
        p2 = closest;
    return PostLine(p1, p2, strLayer, nColor);
}

cad::ObjectIdArray CSysDwgPatternUtil::DrawLinksToDeviceRect(const cad::ObjectId& deviceRectId,
                                                             const std::vector<CSysDwgLineTarget>& targets,
                                                             double dTextHeight, double dWidthFactor,
                                                             const cad::ObjectId& textStyleId,
                                                             const std::wstring& strLayer)
{
    CreatePatternLayer(strLayer);
    // Opened for writing because AddPoint is called on the rectangle for each target. One guard
    // spans the loop, so the pointer passed on stays valid throughout.
    cad::ObjectGuard<OstrelDeviceRect> rect(deviceRectId, cad::OpenMode::forWrite);
    cad::ObjectIdArray ids;
    // An id that does not open as a device rectangle gives an empty result.
    if (!rect)
        return ids;
    for (const CSysDwgLineTarget& target : targets) {
        // Colour 256 is by layer.
        const cad::ObjectIdArray drawn =
            DrawLinkToDeviceRect(rect.object(), target, dTextHeight, dWidthFactor, textStyleId, strLayer, 256);
        ids.insert(ids.end(), drawn.begin(), drawn.end());
    }
    return ids;
}

cad::ObjectIdArray CSysDwgPatternUtil::DrawLinkToDeviceRect(OstrelDeviceRect* pDeviceRect,
                                                            const CSysDwgLineTarget& target, double dTextHeight,
                                                            double dWidthFactor, const cad::ObjectId& textStyleId,
                                                            const std::wstring& strLayer, std::uint16_t nColor)
{
    const cad::Point3d center = CMorvekUtil::GetEntityCenter(target.m_entityId);
    cad::Point3d side;
    // The rectangle itself supplies the point where the link meets its side, based on the target's
    // centre.
    pDeviceRect->AddPoint(center, side);
    cad::Point3d end = center;
    // Block references are met where GetClosestIntPoint puts the end; a target of another type
    // keeps its centre as the end.
    if (cad::ObjectGuard<cad::BlockReference> block(target.m_entityId, cad::OpenMode::forRead); block)
        CBlockUtil::GetClosestIntPoint(block.object(), side, end);
    cad::ObjectIdArray ids{PostLine(end, side, strLayer, nColor)};
    // The texts stack upwards from the middle of the line. At height 350 the first sits 175 above
    // it and the second 527, since each step adds the height and a gap of 2.
    cad::Point3d pos = end + (side - end) / 2.0;
    pos.y += dTextHeight / 2.0;
    for (const std::wstring& text : target.m_texts) {
        ids.push_back(CTextUtil::Add(pos, text.c_str(), dTextHeight, dWidthFactor, textStyleId, 0.0,
                                     strLayer.c_str(), cad::workingDatabase()));
        pos.y += dTextHeight + 2.0;
    }
    return ids;
}

namespace {

// The pen's counterpart of PostColored.
void AddColoredToPen(CDrawingPen& pen, cad::Entity* pEnt, const std::wstring& strLayer, int nColor)
{
    pEnt->setColorIndex(nColor);
    pen.Add(pEnt, strLayer);
}

} // namespace

void CSysDwgPatternUtil::DrawDottedFanLinks(CDrawingPen& pen, const cad::Point2d& ptStart,
                                            const std::vector<CSysDwgLineTarget>& targets, double dDotSize,
                                            double dTextHeight, double dWidthFactor, const cad::ObjectId& textStyleId,
                                            const std::wstring& strLayer, bool bVerticalFirst, std::uint16_t nColor)
{
    CreatePatternLayer(strLayer);
    const double dDiameter = std::fabs(dDotSize) < kDotSizeTol ? 0.25 * dTextHeight : dDotSize;
    for (const CSysDwgLineTarget& target : targets) {
        // Planned with the same start, target and kind as the link drawn below, so the dot falls
        // exactly on the link's corner.
        const FanLink fan = PlanFanLink(ptStart, TargetExtents(target), kJunctionDot, dDotSize, bVerticalFirst);
        // The pen draws the dot itself, so unlike in the posting overload nothing has to be in the
        // drawing beforehand.
        pen.JunctionDot(cad::Point3d(fan.corner.x, fan.corner.y, 0.0), dDiameter, strLayer, nColor);
        DrawFanLinks(pen, ptStart, {target}, kJunctionDot, dDotSize, dTextHeight, dWidthFactor, textStyleId,
                     strLayer, bVerticalFirst, nColor);
    }
}

void CSysDwgPatternUtil::DrawBlockLinkLine(CDrawingPen& pen, const cad::BlockReference* pBlkRefA,
                                           const cad::BlockReference* pBlkRefB, const std::wstring& strLayer,
                                           std::uint16_t nColor)
{
    CreatePatternLayer(strLayer);
    cad::Point3d p1 = CBlockUtil::GetBlkRefLinkPoint(pBlkRefA), p2 = CBlockUtil::GetBlkRefLinkPoint(pBlkRefB);
    cad::Point3d closest;
    double dDistance = 0.0;
    // Same order as in the overload taking ids: B's end depends on the end already found for A,
    // and a failed search leaves the link point in place. The distance is an output the line has
    // no need of.
    if (CBlockUtil::GetClosestPoint(pBlkRefA, cad::Point3d(p2.x, p2.y, 0.0), closest, dDistance))
        p1 = closest;
    if (CBlockUtil::GetClosestPoint(pBlkRefB, cad::Point3d(p1.x, p1.y, 0.0), closest, dDistance))
        p2 = closest;
    AddColoredToPen(pen, new cad::Line(p1, p2), strLayer, nColor);
}

void CSysDwgPatternUtil::DrawTrunkLinksToTargets(CDrawingPen& pen, const cad::Point3d& ptStart, double dTrunkOffset,
                                                 const std::vector<CSysDwgLineTarget>& targets, double dCornerRadius,
                                                 double dTextHeight, double dWidthFactor,
                                                 const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                 std::uint16_t nColor)
{
    CreatePatternLayer(strLayer);
    // Link points come from the block pointers, not from entity ids, so the targets may be blocks
    // that are not yet in the drawing. They fix the height of each branch.
    std::vector<cad::Point3d> linkPoints;
    for (const CSysDwgLineTarget& target : targets)
        linkPoints.push_back(CBlockUtil::GetBlkRefLinkPoint(target.m_pBlockRef));
    const TrunkPlan plan = PlanTrunk(ptStart, dTrunkOffset, linkPoints, dCornerRadius);
    // Stub and trunk are drawn once and shared by the targets; the loop below adds the branches.
    AddColoredToPen(pen, new cad::Line(plan.stubStart, plan.stubEnd), strLayer, nColor);
    AddColoredToPen(pen, new cad::Line(plan.trunkLow, plan.trunkHigh), strLayer, nColor);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const TrunkBranch& branch = plan.branches[i];
        cad::Point3d end = linkPoints[i];
        if (targets[i].m_pBlockRef)
            CBlockUtil::GetClosestIntPoint(targets[i].m_pBlockRef, branch.corner, end);
        AddColoredToPen(pen, CPolylineUtil::NewPolyline(branch.PointsTo(end), branch.BulgesTo()), strLayer, nColor);
        const std::vector<CDimensionItem>& items = targets[i].m_dimensionItems;
        // The dimension spans from the corner to the end, which leaves a rounded corner's arc out
        // of it.
        if (!items.empty())
            CSystemDrawingUtil::AddCableDimension(pen, items, items.front().m_strSubSystemName, branch.corner, end,
                                                  dTextHeight, dWidthFactor, textStyleId, strLayer,
                                                  targets[i].m_nColor, true);
    }
}

std::vector<cad::Point2dArray> CSysDwgPatternUtil::GetBusLinkCorners(const cad::Point3d& ptStart,
                                                                     const cad::Point3dArray& points,
                                                                     double dBaseDistance, double dSpacing,
                                                                     double dStep, bool bHorizontal)
{
    // The result is in key order, not in the order of points, and it is shorter than points when
    // some share a key. Callers cannot match the two lists by index.
    std::map<double, std::size_t> byKey;
    // A refused start has already printed its message; the caller sees the same empty list as for
    // no points.
    if (!BusPositionsByKey(ptStart, points, bHorizontal, byKey))
        return {};
    std::vector<cad::Point2dArray> links;
    std::size_t k = 0;
    for (const auto& [key, index] : byKey) {
        const BusLinkPlan plan =
            PlanBusLink(ptStart, key, byKey.size(), k++, dBaseDistance, dSpacing, dStep, bHorizontal);
        links.push_back(RightAngleCorners(plan.start, points[index], plan.distance, bHorizontal));
    }
    return links;
}
