/*
 * Makes hatches from boundary entities or from points, and turns the loops of a hatch back into
 * polylines to sort or measure them. The Add overloads end in one of two: the one for ids makes an
 * associative hatch, posts it to model space and ties it to its boundaries, and the one for points
 * posts what NewHatch built, which is not associative. Reading goes through LoopToPolyline, which
 * uses GetPolyParams for each edge. The polylines handed out are new objects that the caller must
 * delete.
 */
#include "common/drawing/CHatchUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kSameClosingPoint = 1e-4;
// In radians, the allowed difference between an arc's sweep and a full turn.
constexpr double kFullCircleSweep = 1e-5;
constexpr double kInsideTolerance = 1e-4;
// How far sampled curves may stray from the true edge: finer where loops are sorted and measured,
// coarser where they are only listed.
constexpr double kSortingDeviation = 0.001;
constexpr double kListingDeviation = 0.1;

// The plane, colour and pattern every hatch made here starts with.
cad::Hatch* NewPlainHatch(bool associative, cad::HatchPatternType type, const wchar_t* name, double scale,
                          double angle, int colorIndex)
{
    auto* hatch = new cad::Hatch();
    // The hatch lies in the world XY plane at height 0.
    hatch->setNormal(cad::Vector3d::kZAxis);
    hatch->setElevation(0.0);
    hatch->setAssociative(associative);
    hatch->setColorIndex(colorIndex, true);
    // Scale and angle go in before the pattern, so they already stand when it is set.
    hatch->setPatternScale(scale);
    hatch->setPatternAngle(angle);
    hatch->setPattern(type, name ? name : L"");
    return hatch;
}

// The ids as loops of their own, or all together as one loop; the host's
// refusal printed with the message for the case.
bool AppendLoops(cad::Hatch& hatch, const cad::ObjectIdArray& ids, bool eachOwnLoop, int loopType,
                 const wchar_t* eachFailed, const wchar_t* togetherFailed)
{
    // One loop made of several entities, such as the four lines of a rectangle, must be handed
    // over in a single call.
    if (!eachOwnLoop) {
        const cad::Status status = hatch.appendLoop(loopType, ids);
        if (status != cad::Status::ok)
            cad::print(togetherFailed, static_cast<int>(status));
        return status == cad::Status::ok;
    }
    // Stops at the first refusal. Loops added before it stay in the hatch, so the caller has to
    // discard the hatch.
    for (const cad::ObjectId& id : ids) {
        const cad::Status status = hatch.appendLoop(loopType, cad::ObjectIdArray{id});
        if (status != cad::Status::ok) {
            cad::print(eachFailed, static_cast<int>(status));
            return false;
        }
    }
    return true;
}

// Lets the host bring the hatch up to date when a boundary changes.
void AttachToBoundaries(const cad::ObjectId& hatchId)
{
    cad::ObjectIdArray boundaries;
    {
        // The inner block closes the hatch before the boundaries are opened for writing.
        cad::ObjectGuard<cad::Hatch> hatch(hatchId, cad::OpenMode::forRead);
        if (!hatch)
            return;
        hatch->getAssocObjIds(boundaries);
    }
    for (const cad::ObjectId& id : boundaries) {
        cad::ObjectGuard<cad::DbObject> boundary(id, cad::OpenMode::forWrite);
        // The reactor is kept by object id, so the hatch must already be in the database. A
        // boundary that cannot be opened is passed over.
        if (boundary)
            boundary->addPersistentReactor(hatchId);
    }
}

double SumOfAreas(const std::vector<cad::Polyline*>& polylines)
{
    double sum = 0.0;
    for (const cad::Polyline* polyline : polylines) {
        double area = 0.0;
        // A polyline whose area cannot be had counts as 0.
        if (polyline->getArea(area) == cad::Status::ok)
            sum += area;
    }
    return sum;
}

void DeletePolylines(const std::vector<cad::Polyline*>& polylines)
{
    for (cad::Polyline* polyline : polylines)
        delete polyline;
}

} // namespace

CHatchUtil::~CHatchUtil() = default;

cad::ObjectId CHatchUtil::Add(const cad::ObjectIdArray& outerIds, const cad::ObjectIdArray& innerIds,
                              cad::HatchPatternType patternType, const wchar_t* szPatternName, double dScale,
                              const wchar_t* szLayerName, int nColorIndex, cad::Database* pDb)
{
    cad::Hatch* hatch = NewPlainHatch(true, patternType, szPatternName, dScale, 0.0, nColorIndex);
    // The outer loops go first, and the inner ones are tried only when those were accepted.
    // IsMultiLoops decides for each list separately whether its ids are loops of their own.
    const bool loopsAdded =
        AppendLoops(*hatch, outerIds, IsMultiLoops(outerIds), cad::Hatch::kExternal,
                    L"\n创建填充时, 添加外边界失败1(错误代码:%d)!", L"\n创建填充时, 添加外边界失败2(错误代码:%d)!") &&
        (innerIds.empty() ||
         AppendLoops(*hatch, innerIds, IsMultiLoops(innerIds), cad::Hatch::kDefault,
                     L"\n创建填充时, 添加内边界失败1(错误代码:%d)!", L"\n创建填充时, 添加内边界失败2(错误代码:%d)!"));
    // Not yet posted, the hatch still belongs to this method.
    if (!loopsAdded) {
        delete hatch;
        return cad::ObjectId();
    }
    // The pattern can be worked out only once the loops are in place.
    hatch->evaluateHatch();
    const cad::ObjectId hatchId = CDwgDatabaseUtil::PostToModelSpace(hatch, szLayerName, pDb);
    // Attaching needs the id that posting gives, so it comes last.
    if (!hatchId.isNull())
        AttachToBoundaries(hatchId);
    return hatchId;
}

cad::ObjectId CHatchUtil::Add(const cad::ObjectIdArray& outerIds, cad::HatchPatternType patternType,
                              const wchar_t* szPatternName, double dScale, const wchar_t* szLayerName,
                              int nColorIndex, cad::Database* pDb)
{
    // An empty inner list skips the inner loops altogether.
    return Add(outerIds, cad::ObjectIdArray(), patternType, szPatternName, dScale, szLayerName, nColorIndex, pDb);
}

cad::ObjectId CHatchUtil::Add(const cad::ObjectIdArray& outerIds, const cad::ObjectIdArray& innerIds,
                              const wchar_t* szPatternName, double dScale, const wchar_t* szLayerName,
                              int nColorIndex, cad::Database* pDb)
{
    return Add(outerIds, innerIds, cad::HatchPatternType::preDefined, szPatternName, dScale, szLayerName,
               nColorIndex, pDb);
}

cad::ObjectId CHatchUtil::Add(const cad::ObjectIdArray& outerIds, const wchar_t* szPatternName, double dScale,
                              const wchar_t* szLayerName, int nColorIndex, cad::Database* pDb)
{
    return Add(outerIds, cad::ObjectIdArray(), cad::HatchPatternType::preDefined, szPatternName, dScale,
               szLayerName, nColorIndex, pDb);
}

cad::ObjectId CHatchUtil::Add(const cad::Point3dArray& points, cad::HatchPatternType patternType,
                              const wchar_t* szPatternName, double dScale, const wchar_t* szLayerName,
                              int nColorIndex, cad::Database* pDb)
{
    cad::Hatch* hatch = NewHatch(points, patternType, szPatternName, dScale, 0.0, nColorIndex);
    // No boundary entities exist here, so there is nothing to attach to.
    return hatch ? CDwgDatabaseUtil::PostToModelSpace(hatch, szLayerName, pDb) : cad::ObjectId();
}

cad::ObjectId CHatchUtil::Add(const cad::Point3dArray& points, const wchar_t* szPatternName, double dScale,
                              const wchar_t* szLayerName, int nColorIndex, cad::Database* pDb)
{
    return Add(points, cad::HatchPatternType::preDefined, szPatternName, dScale, szLayerName, nColorIndex, pDb);
}

cad::Hatch* CHatchUtil::NewHatch(const cad::Point3dArray& points, cad::HatchPatternType patternType,
                                 const wchar_t* szPatternName, double dScale, double dAngle, int nColorIndex)
{
    cad::Hatch* hatch = NewPlainHatch(false, patternType, szPatternName, dScale, dAngle, nColorIndex);
    cad::Point2dArray vertices;
    // Heights are dropped; only x and y shape the boundary.
    for (const cad::Point3d& point : points)
        vertices.push_back(point.convert2d());
    // The ring must end where it began. (0,0), (4,0), (4,3) gets (0,0) as a fourth vertex; a last
    // point within 1e-4 of the first is taken as closing it already.
    if (!points.empty() && !CGePointUtil::IsEqual(points.back(), points.front(), kSameClosingPoint))
        vertices.push_back(points.front().convert2d());
    // One bulge of 0 for each vertex, the closing one included, makes every side straight.
    if (hatch->appendLoop(cad::Hatch::kExternal, vertices, cad::DoubleArray(vertices.size(), 0.0)) !=
        cad::Status::ok) {
        CRefusalUtil::Print(L"\n创建填充时, 添加外边界失败!", L"the hatch was not made: its boundary was refused");
        delete hatch;
        return nullptr;
    }
    // The hatch is in no database yet: the caller owns it and must post or delete it.
    hatch->evaluateHatch();
    return hatch;
}

cad::Hatch* CHatchUtil::NewHatch(const cad::Point3dArray& points, const wchar_t* szPatternName, double dScale,
                                 double dAngle, int nColorIndex)
{
    return NewHatch(points, cad::HatchPatternType::preDefined, szPatternName, dScale, dAngle, nColorIndex);
}

void CHatchUtil::GetBoundaryPolylines(const cad::Hatch* pHatch, std::vector<cad::Polyline*>& outer,
                                      std::vector<cad::Polyline*>& inner)
{
    // The polylines are appended to both lists without clearing them, and a null hatch leaves them
    // as they were.
    if (!pHatch)
        return;
    std::vector<cad::Polyline*> loops;
    for (int i = 0; i < pHatch->numLoops(); ++i)
        loops.push_back(LoopToPolyline(*pHatch, i, kSortingDeviation));
    // A loop inside any other is a hole, however deep it is nested.
    std::vector<bool> isInner(loops.size(), false);
    // Loop k is tested against the other loops until one is found to hold it; a loop already
    // marked is not tested again. Squares of side 10, 6 and 2 inside one another give one outer
    // and two inner loops.
    for (std::size_t j = 0; j < loops.size(); ++j)
        for (std::size_t k = 0; k < loops.size(); ++k)
            if (j != k && !isInner[k] && CPolylineUtil::IsIn(loops[j], loops[k], kInsideTolerance) > 0)
                isInner[k] = true;
    // Each polyline goes into exactly one list, so deleting the contents of both frees them all
    // once.
    for (std::size_t i = 0; i < loops.size(); ++i)
        (isInner[i] ? inner : outer).push_back(loops[i]);
}

std::vector<cad::Polyline*> CHatchUtil::GetBoundaryPolylines(const cad::Hatch* pHatch, bool bFirstNotOutermost)
{
    std::vector<cad::Polyline*> polylines;
    if (!pHatch)
        return polylines;
    for (int i = 0; i < pHatch->numLoops(); ++i) {
        cad::Polyline* polyline = LoopToPolyline(*pHatch, i, kListingDeviation);
        // Without the flag all loops are listed. With it the result is the first loop not marked
        // outermost, or nothing when there is none.
        if (!bFirstNotOutermost) {
            polylines.push_back(polyline);
        } else if ((pHatch->loopTypeAt(i) & cad::Hatch::kOutermost) == 0) {
            polylines.push_back(polyline);
            break;
        } else {
            // The polyline was made before its loop type was looked at, so one that is passed over
            // must be freed here.
            delete polyline;
        }
    }
    return polylines;
}

double CHatchUtil::GetArea(const cad::Hatch* pHatch)
{
    std::vector<cad::Polyline*> outer, inner;
    GetBoundaryPolylines(pHatch, outer, inner);
    // A square of side 10 with two separate square holes of side 2 gives 100 - 8 = 92. A null
    // hatch gives 0, as both lists stay empty.
    const double area = SumOfAreas(outer) - SumOfAreas(inner);
    DeletePolylines(outer);
    DeletePolylines(inner);
    return area;
}

bool CHatchUtil::IsMultiLoops(const cad::ObjectIdArray& ids)
{
    // The first entity speaks for the whole list: a closed polyline or a circle bounds an area
    // alone, so each id becomes a loop. Anything else, such as lines and arcs, is taken as pieces
    // of one loop. An empty list or a first entity that cannot be opened counts as one loop too.
    if (ids.empty())
        return false;
    cad::ObjectGuard<cad::Entity> first(ids.front(), cad::OpenMode::forRead);
    if (!first)
        return false;
    const auto* polyline = cad::Polyline::cast(first.object());
    return (polyline && polyline->isClosed()) || cad::Circle::cast(first.object());
}

void CHatchUtil::GetPolyParams(const cad::BoundaryEdge& edge, cad::Point2dArray& points, cad::DoubleArray& bulges,
                               double dSamplingTolerance)
{
    if (const cad::LineSeg2d* line = edge.line()) {
        points.insert(points.end(), {line->startPoint(), line->endPoint()});
        // A bulge belongs to the segment that starts at its vertex. The last point starts none
        // within this edge, so its 0 only holds the place until the next edge sets it.
        bulges.insert(bulges.end(), {0.0, 0.0});
    } else if (const cad::CircArc2d* arc = edge.arc()) {
        const double sweep = arc->endAng() - arc->startAng();
        // The bulge is the tangent of a quarter of the sweep: a half circle gives tan(45 degrees)
        // = 1, while a full turn would need tan(90 degrees), which has no finite value.
        if (std::fabs(sweep - 2 * std::numbers::pi) < kFullCircleSweep) {
            // Two half circles: one bulge cannot describe a whole circle.
            points.insert(points.end(), {arc->startPoint(), arc->midPoint(), arc->endPoint()});
            bulges.insert(bulges.end(), {1.0, 1.0, 0.0});
        } else {
            // A quarter circle gives tan(22.5 degrees), about 0.414; the sign is negative for a
            // clockwise arc.
            const double bulge = std::tan(sweep / 4);
            points.insert(points.end(), {arc->startPoint(), arc->endPoint()});
            bulges.insert(bulges.end(), {arc->isClockWise() ? -bulge : bulge, 0.0});
        }
    } else {
        // Other curves become straight pieces between samples, so the tolerance decides how
        // closely the polyline follows them.
        for (const cad::Point2d& sample : edge.samplePoints(dSamplingTolerance)) {
            points.push_back(sample);
            bulges.push_back(0.0);
        }
    }
}

cad::Polyline* CHatchUtil::LoopToPolyline(const cad::Hatch& hatch, int nLoop, double dSamplingTolerance)
{
    // In no database: whoever receives the polyline deletes it.
    auto* polyline = new cad::Polyline();
    cad::Point2dArray vertices;
    cad::DoubleArray bulges;
    int loopType = hatch.loopTypeAt(nLoop);
    if (loopType & cad::Hatch::kPolyline) {
        hatch.getLoopAt(nLoop, loopType, vertices, bulges);
        // The host may give fewer bulges than vertices; the missing ones become 0, because the
        // loop at the end reads one for each vertex.
        bulges.resize(vertices.size(), 0.0);
    } else {
        cad::BoundaryEdges edges;
        hatch.getLoopAt(nLoop, loopType, edges);
        for (const cad::BoundaryEdge& edge : edges) {
            cad::Point2dArray points;
            cad::DoubleArray edgeBulges;
            GetPolyParams(edge, points, edgeBulges, dSamplingTolerance);
            // An edge without points has no first bulge to read below.
            if (points.empty())
                continue;
            // An edge starts where the one before ended: its first point
            // only gives that vertex its bulge.
            const std::size_t first = vertices.empty() ? 0 : 1;
            // A line from A to B leaves bulges 0 and 0. A quarter arc from B to C then brings
            // 0.414 and 0: B takes the 0.414, and only C is appended with its 0.
            if (first == 1)
                bulges.back() = edgeBulges.front();
            vertices.insert(vertices.end(), points.begin() + first, points.end());
            bulges.insert(bulges.end(), edgeBulges.begin() + first, edgeBulges.end());
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), vertices[i], bulges[i]);
    // Where the last edge ends on the first point, the closing segment has no length and adds
    // nothing to the area.
    polyline->setClosed(true);
    return polyline;
}
