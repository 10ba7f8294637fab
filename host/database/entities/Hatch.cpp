/*
 * Fills the inside of closed loops in a plane with pattern lines, a solid fill or a gradient, and
 * files the result as DWG and DXF. Setters that affect the fill change loops, style or pattern
 * lines and call invalidate(); evaluation() recomputes on the next demand, and drawing, exploding
 * and line queries read its cache. Coordinates are two-dimensional, lifted to the world by
 * planeToWorld(). An associative hatch keeps the ids of its bounding objects and is their
 * persistent reactor, so their changes arrive through modified() and erased(). Reactors are found
 * through the ids in loops_, so they are detached before those ids are dropped.
 */
#include "host/database/entities/Hatch.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/entities/BoundaryConversion.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfCursorFields.h"
#include "host/database/entities/DxfDegreesField.h"
#include "host/database/entities/DxfDirectionField.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/DxfWriteIf.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/HatchFill.h"
#include "host/database/entities/HatchPattern.h"
#include "host/database/entities/HatchPatternLibrary.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/ReadCounted.h"
#include "host/database/entities/Region.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/geometry/Matrix2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Hatch, Entity, L"HATCH", [] { return new Hatch(); })

struct Hatch::Evaluation {
    // Set from patternSegments() for a line pattern; a solid or gradient fill leaves it ok.
    Status status = Status::ok;
    // In plane coordinates, without the elevation. Filled for line patterns, while faces is filled
    // for solid and gradient fills, so one of the two stays empty and readers can walk both
    // without asking which kind of hatch it is.
    std::vector<HatchFill::Segment> lines;
    std::vector<HatchFill::Face> faces;
};

namespace {

// Upper limit, 16,777,216, handed to readCount() for the counts in dwgInFields, so that a damaged
// count is refused before a loop runs on it.
constexpr std::int32_t kMaxCount = 1 << 24;

// Seeds are kept in the hatch plane, so the z of the filed point is dropped.
Point2d seedPoint(const TypedValue& v)
{
    const Point3d p = v.asPoint();
    return Point2d(p.x, p.y);
}

} // namespace

// Constructor and destructor are defined here because Evaluation is complete only from this point
// on, and a unique_ptr needs the complete type to destroy what it holds.
Hatch::Hatch() = default;
Hatch::~Hatch() = default;

// ---- plane and pattern ----

Status Hatch::setElevation(double elevation)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // No invalidate() here: the evaluation is held in plane coordinates, and the elevation enters
    // only when planeToWorld() lifts them.
    elevation_ = elevation;
    return Status::ok;
}

Status Hatch::setNormal(const Vector3d& normal)
{
    return curvesupport::setDirection(*this, normal_, normal, Status::degenerateGeometry);
}

Matrix3d Hatch::planeToWorld() const
{
    // The product applies its right-hand factor first: a point (2, 3, 0) at elevation 5 becomes
    // (2, 3, 5) in plane axes and is then turned into the world. Callers therefore pass z = 0;
    // passing the elevation as well would count it twice.
    return Matrix3d::planeToWorld(normal_) * Matrix3d::translation(Vector3d(0, 0, elevation_));
}

bool Hatch::isSolidFill() const
{
    // Both type and name count: a custom or user-defined pattern that carries the solid name is
    // still drawn as lines.
    return patternType_ == HatchPatternType::preDefined && HatchPattern::isSolidName(patternName_);
}

Status Hatch::setPattern(HatchPatternType type, const std::wstring& name)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    patternType_ = type;
    patternName_ = name;
    // rebuildDefinitions() leaves the list alone when the library does not know the name, so
    // without this clearing the old pattern's lines would live on under the new name.
    definitions_.clear();
    rebuildDefinitions();
    invalidate();
    // The new type and name stay set even when keyNotFound is returned. User-defined patterns need
    // no library entry and a solid fill has no lines by nature, so an empty list means an unknown
    // pattern only for the rest.
    const bool known = type == HatchPatternType::userDefined || isSolidFill() || !definitions_.empty();
    return known ? Status::ok : Status::keyNotFound;
}

Status Hatch::setPatternAngle(double angle)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    patternAngle_ = angle;
    rebuildDefinitions();
    invalidate();
    return Status::ok;
}

Status Hatch::setPatternScale(double scale)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // isfinite() then refuses infinity. The test comes before the write check, so a bad value
    // leaves the object untouched.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    patternScale_ = scale;
    rebuildDefinitions();
    invalidate();
    return Status::ok;
}

Status Hatch::setPatternSpace(double space)
{
    if (!(space > 0.0) || !std::isfinite(space))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Only user-defined patterns are laid out with the spacing; predefined and custom ones use
    // patternScale_ instead.
    patternSpace_ = space;
    rebuildDefinitions();
    invalidate();
    return Status::ok;
}

Status Hatch::setPatternDouble(bool isDouble)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    patternDouble_ = isDouble;
    rebuildDefinitions();
    invalidate();
    return Status::ok;
}

Status Hatch::setOriginPoint(const Point2d& origin)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    origin_ = origin;
    rebuildDefinitions();
    invalidate();
    return Status::ok;
}

// The pattern's lines from its definition (library or user values), laid
// out at the pattern angle, scale and origin. A pattern the library does not
// know keeps the lines it has.
void Hatch::rebuildDefinitions()
{
    if (isSolidFill()) {
        definitions_.clear();
        return;
    }
    // Collected in a local list so that the early return for an unknown pattern leaves
    // definitions_ as it was.
    HatchPatternLines lines;
    if (patternType_ == HatchPatternType::userDefined) {
        // One family of parallel lines, or two at right angles when doubled. The offset is the
        // unit normal of the line times the spacing: angle 0 with spacing 2 gives offset (0, 2),
        // and the second family at 90 degrees gives (-2, 0). There are no dashes, so the lines are
        // continuous.
        for (int i = 0; i < (patternDouble_ ? 2 : 1); ++i) {
            HatchPatternLine l;
            l.angle = patternAngle_ + i * kPi / 2;
            l.offset = Vector2d(-std::sin(l.angle), std::cos(l.angle)) * patternSpace_;
            l.basePoint = origin_;
            lines.push_back(l);
        }
        definitions_ = std::move(lines);
        return;
    }
    const auto pattern = patternType_ == HatchPatternType::customDefined
                             ? HatchPatternLibrary::findCustom(patternName_)
                             : HatchPatternLibrary::findPredefined(patternName_);
    if (!pattern)
        return;
    for (const HatchPatternLine& l : pattern->lines) {
        HatchPatternLine t = l.transformed(patternScale_, patternAngle_);
        // The origin is added after scaling and turning, so it is a plain point of the hatch plane
        // and does not change with the pattern's scale or angle.
        t.basePoint += origin_.asVector();
        lines.push_back(std::move(t));
    }
    definitions_ = std::move(lines);
}

Status Hatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                     double& offsetY, DoubleArray& dashes) const
{
    if (index < 0 || index >= numPatternDefinitions())
        return Status::invalidIndex;
    const HatchPatternLine& l = definitions_[index];
    angle = l.angle;
    baseX = l.basePoint.x;
    baseY = l.basePoint.y;
    offsetX = l.offset.x;
    offsetY = l.offset.y;
    dashes = l.dashes;
    return Status::ok;
}

Status Hatch::setHatchStyle(HatchStyle style)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    style_ = style;
    // The style decides which nested loops count as filled, and HatchFill receives it with the
    // loops, so the cached fill is stale after a change.
    invalidate();
    return Status::ok;
}

// ---- gradient ----

Status Hatch::setHatchObjectType(HatchObjectType type)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    objectType_ = type;
    // evaluation() produces faces for a gradient and lines for a pattern, so a cache made for one
    // kind would be of no use to the other.
    invalidate();
    return Status::ok;
}

Status Hatch::setGradient(GradientPatternType type, const std::wstring& name)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // This setter and the gradient setters below do not call invalidate(): evaluation() works out
    // the area to fill and uses no gradient name, angle, shift or colour.
    gradientType_ = type;
    gradientName_ = name;
    return Status::ok;
}

Status Hatch::setGradientAngle(double angle)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    gradientAngle_ = angle;
    return Status::ok;
}

Status Hatch::setGradientShift(double shift)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    gradientShift_ = shift;
    return Status::ok;
}

Status Hatch::setGradientOneColorMode(bool oneColor)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    gradientOneColor_ = oneColor;
    return Status::ok;
}

Status Hatch::setShadeTintValue(double value)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    shadeTint_ = value;
    return Status::ok;
}

Status Hatch::getGradientColors(std::vector<Color>& colors, DoubleArray& values) const
{
    colors = gradientColors_;
    values = gradientValues_;
    return Status::ok;
}

Status Hatch::setGradientColors(const std::vector<Color>& colors, const DoubleArray& values)
{
    // The two lists run in parallel. dwgOutFields and writeGradientColors walk the colours and
    // read the value at the same index, so unequal lengths would run past the end of the shorter
    // list.
    if (colors.size() != values.size())
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    gradientColors_ = colors;
    gradientValues_ = values;
    return Status::ok;
}

// ---- loops ----

int Hatch::loopTypeAt(int index) const
{
    // Loop types are sets of flags, and 0 is a possible value, so an index out of range is
    // answered with -1.
    return index >= 0 && index < numLoops() ? loops_[index].type : -1;
}

Status Hatch::getLoopAt(int index, int& loopType, Point2dArray& vertices, DoubleArray& bulges) const
{
    if (index < 0 || index >= numLoops())
        return Status::invalidIndex;
    const Loop& loop = loops_[index];
    loopType = loop.type;
    const Extents2d ext = loop.geometry.extents();
    // Curves that are not arcs need a tolerance to be turned into bulged segments. It is a
    // ten-thousandth of the diagonal of the loop's extents: a loop 30 by 40 has diagonal 50 and
    // tolerance 0.005. The floor of 1e-9 keeps it above zero for a loop of almost no size.
    loop.geometry.getBulgePolyline(vertices, bulges, std::max(ext.minPoint().distanceTo(ext.maxPoint()) * 1e-4, 1e-9));
    return Status::ok;
}

Status Hatch::getLoopAt(int index, int& loopType, BoundaryEdges& edges) const
{
    if (index < 0 || index >= numLoops())
        return Status::invalidIndex;
    loopType = loops_[index].type;
    edges = loops_[index].geometry.toEdges();
    return Status::ok;
}

Status Hatch::insertLoop(int index, Loop loop)
{
    // The public insertLoopAt variants end here once their geometry is built. An index equal to
    // numLoops() is allowed and appends; the other accessors stop one short of it.
    if (index < 0 || index > numLoops())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    loops_.insert(loops_.begin() + index, std::move(loop));
    // A hatch outside a database has no id to give to its boundaries; subObjectToDatabase()
    // attaches it when it is added.
    if (associative_ && isDatabaseResident())
        attachToBoundaries();
    invalidate();
    return Status::ok;
}

Status Hatch::appendLoop(int loopType, const Point2dArray& vertices, const DoubleArray& bulges)
{
    return insertLoopAt(numLoops(), loopType, vertices, bulges);
}

Status Hatch::appendLoop(int loopType, const BoundaryEdges& edges)
{
    return insertLoopAt(numLoops(), loopType, edges);
}

Status Hatch::appendLoop(int loopType, const ObjectIdArray& boundaryIds)
{
    return insertLoopAt(numLoops(), loopType, boundaryIds);
}

Status Hatch::insertLoopAt(int index, int loopType, const Point2dArray& vertices, const DoubleArray& bulges)
{
    // Two vertices are enough because bulges can bow the sides: two vertices with bulge 1 each
    // make a full circle. The bulge list may be shorter than the vertex list but not longer.
    if (vertices.size() < 2 || bulges.size() > vertices.size())
        return Status::invalidInput;
    // The polyline flag is forced on whatever the caller passed, so that the type agrees with the
    // geometry. The empty list means that no objects bound this loop.
    return insertLoop(index, Loop{loopType | kPolyline, BoundaryLoop(vertices, bulges), {}});
}

Status Hatch::insertLoopAt(int index, int loopType, const BoundaryEdges& edges)
{
    // The edges must meet end to end within kBoundaryJoinTol; an open chain is refused here,
    // before the hatch is touched.
    BoundaryLoop geometry(edges);
    if (!geometry.isClosed(kBoundaryJoinTol))
        return Status::invalidInput;
    return insertLoop(index, Loop{loopType & ~kPolyline, std::move(geometry), {}});
}

Status Hatch::insertLoopAt(int index, int loopType, const ObjectIdArray& boundaryIds)
{
    Loop loop;
    if (const Status s = loopFromBoundaries(boundaryIds, nullptr, loop); s != Status::ok)
        return s;
    // The shape found in the objects decides the polyline flag, not the caller's; the other flags
    // pass through unchanged.
    loop.type = (loop.geometry.isPolyline() ? (loopType | kPolyline) : (loopType & ~kPolyline));
    // The ids are kept only if the hatch is associative at this moment. Turning associativity on
    // later does not bring them back, so setAssociative(true) has to come before the loops are
    // added.
    if (associative_)
        loop.boundaries = boundaryIds;
    return insertLoop(index, std::move(loop));
}

Status Hatch::loopFromBoundaries(const ObjectIdArray& ids, const DbObject* changed, Loop& loop) const
{
    // Fills in loop.geometry alone; the type and the boundary ids are left to the caller. On
    // failure the status tells why, and callers that must keep the old loop pass in a fresh one.
    if (ids.empty())
        return Status::invalidInput;
    std::vector<const Entity*> entities;
    for (const ObjectId& id : ids) {
        // The boundary being notified is read as it is; the others as the
        // database holds them (they may be open elsewhere).
        const DbObject* obj = changed && changed->objectId() == id ? changed : id.object();
        const auto* entity = Entity::cast(obj);
        // An id that yields no entity gives notThatKindOfClass, an erased entity wasErased. One
        // bad id fails the whole loop, since the remaining objects could not be expected to close
        // it.
        if (!entity || id.isErased())
            return entity ? Status::wasErased : Status::notThatKindOfClass;
        entities.push_back(entity);
    }
    // The entities lie in world coordinates; the matrix and the elevation bring them into the
    // plane of this hatch.
    return boundaryFromEntities(entities, Matrix3d::worldToPlane(normal_), elevation_, loop.geometry);
}

Status Hatch::removeLoopAt(int index)
{
    if (index < 0 || index >= numLoops())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The ids to detach are gathered from loops_, so this has to happen before the loop goes;
    // afterwards the reactors on its boundaries could no longer be found. The hatch then attaches
    // again for the loops that remain, which may share a boundary with the removed one.
    detachFromBoundaries();
    loops_.erase(loops_.begin() + index);
    if (associative_)
        attachToBoundaries();
    invalidate();
    return Status::ok;
}

// ---- associativity ----

Status Hatch::setAssociative(bool isAssociative)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Turning associativity off drops the links for good. Turning it on only sets the flag, which
    // makes loops added from objects afterwards keep their ids.
    if (!isAssociative)
        removeAssocObjIds();
    associative_ = isAssociative;
    return Status::ok;
}

Status Hatch::getAssocObjIdsAt(int loopIndex, ObjectIdArray& ids) const
{
    if (loopIndex < 0 || loopIndex >= numLoops())
        return Status::invalidIndex;
    ids = loops_[loopIndex].boundaries;
    return Status::ok;
}

Status Hatch::getAssocObjIds(ObjectIdArray& ids) const
{
    ids.clear();
    // A boundary shared by several loops is listed once, in the order of first appearance: loops
    // with (A, B) and (B, C) give A, B, C. Attaching and detaching thus touch each boundary a
    // single time.
    for (const Loop& loop : loops_)
        for (const ObjectId& id : loop.boundaries)
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    return Status::ok;
}

Status Hatch::removeAssocObjIds()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Detach first: once the lists are cleared, getAssocObjIds() no longer yields the objects that
    // hold the reactor.
    detachFromBoundaries();
    for (Loop& loop : loops_)
        loop.boundaries.clear();
    return Status::ok;
}

// The boundaries carry the hatch as a persistent reactor; the reactor list
// is not a change of the boundary's own data, so it is edited in place.
void Hatch::attachToBoundaries()
{
    ObjectIdArray ids;
    getAssocObjIds(ids);
    // Ids that yield no object are passed over, and so are objects of another drawing, since the
    // reactor is recorded by this hatch's id.
    for (const ObjectId& id : ids)
        if (DbObject* boundary = id.object(); boundary && id.database() == database())
            boundary->addPersistentReactor(objectId());
}

void Hatch::detachFromBoundaries()
{
    // Without a database the hatch has no id under which a boundary could know it, so there is
    // nothing to remove.
    if (!isDatabaseResident())
        return;
    ObjectIdArray ids;
    getAssocObjIds(ids);
    for (const ObjectId& id : ids)
        if (DbObject* boundary = id.object())
            boundary->removePersistentReactor(objectId());
}

// Tells whether a loop really follows its objects, not just whether it has ids: each one must
// exist, not be erased and carry this hatch as a reactor. subTransformBy() uses this to choose
// between reading the boundaries again and moving the loop itself.
bool Hatch::isLinked(const Loop& loop) const
{
    if (!isDatabaseResident() || loop.boundaries.empty())
        return false;
    return std::all_of(loop.boundaries.begin(), loop.boundaries.end(), [&](const ObjectId& id) {
        const DbObject* boundary = id.object();
        return boundary && !id.isErased() && boundary->hasPersistentReactor(objectId());
    });
}

// A boundary that no longer closes a loop (half-way through an edit of
// several boundaries) leaves the loop as it was until it closes again.
void Hatch::followBoundary(const DbObject* boundary)
{
    for (Loop& loop : loops_) {
        // Loops that this object does not bound are skipped; one object may bound several, so the
        // search goes on after a match.
        if (std::find(loop.boundaries.begin(), loop.boundaries.end(), boundary->objectId()) == loop.boundaries.end())
            continue;
        Loop regenerated;
        if (loopFromBoundaries(loop.boundaries, boundary, regenerated) != Status::ok)
            continue;
        // Only the geometry is taken over. The regenerated loop carries no ids, so assigning it
        // whole would cut the link to the boundaries.
        loop.geometry = std::move(regenerated.geometry);
        // An edit can turn a polyline outline into one that needs general edges, or back, so the
        // flag is set again while the others are kept.
        loop.type = loop.geometry.isPolyline() ? (loop.type | kPolyline) : (loop.type & ~kPolyline);
    }
}

void Hatch::modified(const DbObject* notifier)
{
    ObjectIdArray ids;
    getAssocObjIds(ids);
    // Notifications from objects that bound no loop are ignored, which avoids opening the hatch
    // for nothing.
    if (!notifier || std::find(ids.begin(), ids.end(), notifier->objectId()) == ids.end())
        return;
    Hatch* self = nullptr;
    // The hatch is not open for writing when a boundary notifies it, so it opens itself through
    // its id and works on that pointer. If that fails, the loops stay as they were.
    if (openObject(self, objectId(), OpenMode::forWrite, false, true) != Status::ok)
        return;
    // followBoundary() writes to the loops directly, without the write check that the setters
    // make, so it is made here first.
    self->assertWriteEnabled();
    self->followBoundary(notifier);
    self->invalidate();
    self->close();
}

void Hatch::erased(const DbObject* notifier, bool erasing)
{
    ObjectIdArray ids;
    getAssocObjIds(ids);
    // Bringing a boundary back calls this with erasing false, which is ignored: associativity that
    // ended with the erasure does not return by itself.
    if (!erasing || !notifier || std::find(ids.begin(), ids.end(), notifier->objectId()) == ids.end())
        return;
    Hatch* self = nullptr;
    if (openObject(self, objectId(), OpenMode::forWrite, false, true) != Status::ok)
        return;
    // One lost boundary ends the link to all of them. setAssociative(false) detaches the hatch and
    // clears the ids, while the loops keep their last geometry and the fill stays as drawn.
    self->setAssociative(false);
    self->close();
}

Status Hatch::subObjectToDatabase(Database* db)
{
    // Boundaries of another drawing, or ones the loops no longer follow (a
    // moved copy), end associativity.
    bool follows = associative_;
    for (const Loop& loop : loops_) {
        // Once follows is false it stays false, so one foreign or erased id decides for the whole
        // hatch and the geometry comparison below is skipped for the remaining loops.
        for (const ObjectId& id : loop.boundaries)
            follows = follows && id.database() == db && !id.isErased();
        Loop current;
        if (follows && !loop.boundaries.empty())
            follows = loopFromBoundaries(loop.boundaries, nullptr, current) == Status::ok &&
                      current.geometry.isEqualTo(loop.geometry, kBoundaryJoinTol);
    }
    if (follows) {
        attachToBoundaries();
        return Status::ok;
    }
    // The loops keep their geometry; only the links go, in step with the flag.
    for (Loop& loop : loops_)
        loop.boundaries.clear();
    associative_ = false;
    return Status::ok;
}

Status Hatch::subErase(bool erasing)
{
    // Erasing takes the hatch off its boundaries so that they stop notifying it. The loops keep
    // their ids, and those are what attachToBoundaries() uses when the erasure is undone.
    if (erasing)
        detachFromBoundaries();
    else if (associative_)
        attachToBoundaries();
    return Entity::subErase(erasing);
}

// ---- seeds ----

Status Hatch::getSeedPointAt(int index, Point2d& point) const
{
    if (index < 0 || index >= numSeedPoints())
        return Status::invalidIndex;
    point = seeds_[index];
    return Status::ok;
}

Status Hatch::appendSeedPoint(const Point2d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Seed points play no part in the evaluation, so the cached fill stays valid.
    seeds_.push_back(point);
    return Status::ok;
}

Status Hatch::removeSeedPointAt(int index)
{
    if (index < 0 || index >= numSeedPoints())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    seeds_.erase(seeds_.begin() + index);
    return Status::ok;
}

Status Hatch::setPixelSize(double size)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    pixelSize_ = size;
    return Status::ok;
}

// ---- evaluation ----

void Hatch::invalidate()
{
    // Must follow each change to the loops, style or pattern lines. References obtained from
    // evaluation() dangle after this call.
    evaluated_ = false;
    evaluation_.reset();
}

std::vector<BoundaryLoop> Hatch::loopGeometry() const
{
    // Keeps the order of loops_, which subExplode() depends on: faces name their loops by index
    // into this list, and the same index is used there on loops_.
    std::vector<BoundaryLoop> out;
    for (const Loop& loop : loops_)
        out.push_back(loop.geometry);
    return out;
}

const Hatch::Evaluation& Hatch::evaluation() const
{
    // Computed on first use and kept until invalidate(), even though the method is const. A status
    // other than ok is cached too, so a failed evaluation is not repeated until something changes.
    if (!evaluation_) {
        evaluation_ = std::make_unique<Evaluation>();
        const HatchFill fill(loopGeometry(), static_cast<int>(style_));
        if (isSolidFill() || isGradient())
            evaluation_->faces = fill.faces();
        else
            evaluation_->status = fill.patternSegments(definitions_, kMaxHatchLines, evaluation_->lines);
        evaluated_ = true;
    }
    return *evaluation_;
}

Status Hatch::evaluateHatch(bool)
{
    // Drops the cache even if it is current, so that a call from outside forces a fresh result.
    invalidate();
    return evaluation().status;
}

int Hatch::numHatchLines() const { return static_cast<int>(evaluation().lines.size()); }

Status Hatch::getHatchLineDataAt(int index, Point2d& startPoint, Point2d& endPoint) const
{
    const auto& lines = evaluation().lines;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return Status::invalidIndex;
    startPoint = lines[index].first;
    endPoint = lines[index].second;
    return Status::ok;
}

Status Hatch::getHatchLinesData(Point2dArray& startPoints, Point2dArray& endPoints) const
{
    startPoints.clear();
    endPoints.clear();
    for (const auto& [a, b] : evaluation().lines) {
        startPoints.push_back(a);
        endPoints.push_back(b);
    }
    // The lists are filled before the status is known to the caller, so they may hold lines even
    // when it is not ok.
    return evaluation().status;
}

Status Hatch::getArea(double& area) const
{
    // Worked out from the loops and the style alone, so the pattern makes no difference and the
    // cache is neither used nor filled.
    area = HatchFill(loopGeometry(), static_cast<int>(style_)).area();
    return Status::ok;
}

// ---- graphics and geometry ----

bool Hatch::subWorldDraw(GiWorldDraw* wd)
{
    const Evaluation& e = evaluation();
    const Matrix3d toWorld = planeToWorld();
    // z is 0 because planeToWorld() already contains the elevation.
    const auto lift = [&](const Point2d& p) { return toWorld * Point3d(p.x, p.y, 0.0); };
    if (isSolidFill() || isGradient()) {
        Point3dArray vertices;
        std::vector<std::int32_t> faces;
        // A ring goes into the face list as its vertex count followed by indices, with the count
        // negated for a hole. A square with a triangular hole gives 4, 0, 1, 2, 3, -3, 4, 5, 6.
        // The outer ring has to come first, since a hole belongs to the face before it.
        const auto addRing = [&](const Point2dArray& ring, bool hole) {
            faces.push_back(static_cast<std::int32_t>(hole ? -static_cast<int>(ring.size()) : ring.size()));
            for (const Point2d& p : ring) {
                faces.push_back(static_cast<std::int32_t>(vertices.size()));
                vertices.push_back(lift(p));
            }
        };
        for (const HatchFill::Face& f : e.faces) {
            addRing(f.outer, false);
            for (const Point2dArray& hole : f.holes)
                addRing(hole, true);
        }
        if (!faces.empty()) {
            // Filling is switched on for this shell alone and off again afterwards, so that later
            // geometry drawn with the same traits is not filled.
            wd->subEntityTraits().setFillType(GiFillType::fillAlways);
            wd->geometry().shell(static_cast<std::uint32_t>(vertices.size()), vertices.data(),
                                 static_cast<std::uint32_t>(faces.size()), faces.data());
            wd->subEntityTraits().setFillType(GiFillType::fillNever);
        }
        return true;
    }
    for (const auto& [a, b] : e.lines) {
        const Point3d pts[2] = {lift(a), lift(b)};
        // A true result is a request to stop drawing, so the remaining lines are skipped; a dense
        // pattern can have a great many.
        if (wd->geometry().polyline(2, pts))
            break;
    }
    return true;
}

Status Hatch::subGetGeomExtents(Extents3d& extents) const
{
    extents = Extents3d();
    Extents2d flat;
    // The loops bound the fill, so they are measured instead of the pattern lines, and no
    // evaluation is needed.
    for (const Loop& loop : loops_)
        flat.addExt(loop.geometry.extents());
    if (flat.isEmpty())
        return Status::invalidExtents;
    const Matrix3d toWorld = planeToWorld();
    const Point2d& lo = flat.minPoint();
    const Point2d& hi = flat.maxPoint();
    // All four corners are lifted, since in a tilted plane two opposite corners need not bound the
    // other two. The box encloses the hatch but may be larger than it.
    for (const Point2d& p : {lo, Point2d(hi.x, lo.y), hi, Point2d(lo.x, hi.y)})
        extents.addPoint(toWorld * Point3d(p.x, p.y, 0.0));
    return Status::ok;
}

Status Hatch::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // convertToLocal() updates normal and elevation in place and returns the matching
    // two-dimensional matrix. Copies are used so that the members still describe the old plane if
    // a loop fails to transform.
    Vector3d normal = normal_;
    double elevation = elevation_;
    const Matrix2d m = xform.convertToLocal(normal, elevation);
    // Loops linked to their boundaries stay with them (the boundaries are
    // transformed on their own); the others move with the hatch and leave
    // their boundaries behind.
    std::vector<Loop> loops = loops_;
    // The work is done on a copy of the loops. If one cannot be transformed, the early return
    // leaves the hatch with its old loops, plane and reactors.
    for (Loop& loop : loops) {
        Loop current;
        if (isLinked(loop) && loopFromBoundaries(loop.boundaries, nullptr, current) == Status::ok) {
            loop.geometry = std::move(current.geometry);
            continue;
        }
        if (const Status s = loop.geometry.transformBy(m); s != Status::ok)
            return s;
        // A loop that moves by itself no longer matches its objects, so its ids are dropped.
        loop.boundaries.clear();
    }
    // Has to run while loops_ still holds the old ids; the new list lacks those of the loops that
    // were cut loose.
    detachFromBoundaries();
    loops_ = std::move(loops);
    // One loop that is still linked keeps the hatch associative; the flag falls when none is left.
    if (std::all_of(loops_.begin(), loops_.end(), [](const Loop& l) { return l.boundaries.empty(); }))
        associative_ = false;
    if (associative_)
        attachToBoundaries();
    for (Point2d& p : seeds_)
        p.transformBy(m);
    // The square root of the area factor serves as a single scale for lengths. Uniform scaling by
    // 3 has determinant 9 and factor 3, a mirroring has determinant -1 and factor 1, and
    // stretching by 2 and 8 gives 4, the geometric mean.
    const double factor = std::sqrt(std::fabs(m.det()));
    // The angle is taken from a transformed direction vector, so turning, mirroring and uneven
    // scaling are covered by the same step.
    const Vector2d along = m * Vector2d(std::cos(patternAngle_), std::sin(patternAngle_));
    patternAngle_ = along.angle();
    patternScale_ *= factor;
    patternSpace_ *= factor;
    origin_.transformBy(m);
    normal_ = normal;
    elevation_ = elevation;
    // rebuildDefinitions() does not report an unknown pattern, it merely leaves the list alone.
    // Comparing with this copy shows whether the lines still have to be moved here.
    const HatchPatternLines before = definitions_;
    rebuildDefinitions();
    if (definitions_ == before && !before.empty()) {
        // A pattern the library does not know: its lines move with the hatch.
        for (HatchPatternLine& l : definitions_) {
            const Vector2d dir = m * Vector2d(std::cos(l.angle), std::sin(l.angle));
            l.angle = dir.angle();
            l.basePoint.transformBy(m);
            // Angle, base point, offset and dashes have to change together, or the spacing and the
            // phase of the dashes would drift from the boundary.
            l.offset = m * l.offset;
            for (double& d : l.dashes)
                d *= factor;
        }
    }
    invalidate();
    return Status::ok;
}

// Pattern lines explode into lines (dots into lines of no length), a solid
// or gradient fill into one region per face.
Status Hatch::subExplode(EntityArray& pieces) const
{
    const Evaluation& e = evaluation();
    const Matrix3d toWorld = planeToWorld();
    for (const auto& [a, b] : e.lines) {
        // Each piece is allocated here and handed over through the array; nothing in this method
        // deletes them.
        auto* line = new Line(toWorld * Point3d(a.x, a.y, 0.0), toWorld * Point3d(b.x, b.y, 0.0));
        line->setPropertiesFrom(this);
        pieces.push_back(line);
    }
    for (const HatchFill::Face& face : e.faces) {
        // The region is built from the loops that the face names, not from its point rings, so
        // curved edges stay curves.
        std::vector<BoundaryLoop> loops{loops_[face.outerLoop].geometry};
        for (int hole : face.holeLoops)
            loops.push_back(loops_[hole].geometry);
        auto* region = new Region();
        region->setNormal(normal_);
        region->setElevation(elevation_);
        region->setLoops(loops);
        region->setPropertiesFrom(this);
        pieces.push_back(region);
    }
    // The pieces are delivered even if the pattern evaluation reported a problem; the caller has
    // to look at both.
    return e.status;
}

Status Hatch::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    Extents3d ext;
    // A hatch without extents, such as one without loops, has no grip, and that is not an error.
    if (subGetGeomExtents(ext) == Status::ok)
        grips.push_back(ext.center());
    return Status::ok;
}

Status Hatch::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // The single grip stands for the whole hatch, so the values of the indices do not matter, only
    // that there is one.
    if (indices.empty())
        return Status::ok;
    return transformBy(Matrix3d::translation(offset));
}

Status Hatch::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    // Snapping works on the boundary loops; the pattern lines offer no snap points.
    addBoundarySnaps(loopGeometry(), planeToWorld(), mode, pickPoint, lastPoint, snapPoints);
    return Status::ok;
}

Status Hatch::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    const Matrix3d toWorld = planeToWorld();
    for (const Loop& loop : loops_)
        for (const BoundaryEdge& e : loop.geometry.toEdges())
            pieces.push_back(worldPiece(e, toWorld));
    return Status::ok;
}

void Hatch::subList() const
{
    Entity::subList();
    // Indexed by the numeric value of patternType_, so the order has to follow the enumeration.
    // The file readers limit that value to 0 through 2, which keeps the index inside the table.
    static const wchar_t* const types[] = {L"User-defined", L"Predefined", L"Custom"};
    std::wstring text = L"\n          Hatch pattern " + patternName_ + L"  (" +
                        types[static_cast<int>(patternType_)] + L")";
    if (!isSolidFill()) {
        text += surfaces::listValue(L"          Hatch angle", patternAngle_ * kDegreesPerRadian);
        // A user-defined pattern is laid out by spacing and the others by scale, so the label and
        // the value are chosen by the same test.
        text += surfaces::listValue(patternType_ == HatchPatternType::userDefined ? L"          Hatch spacing"
                                                                                 : L"          Hatch scale",
                                    patternType_ == HatchPatternType::userDefined ? patternSpace_ : patternScale_);
    }
    text += L"\n          Associative: " + std::wstring(associative_ ? L"yes" : L"no") +
            L"  Loops: " + std::to_wstring(loops_.size());
    double area = 0.0;
    getArea(area);
    text += surfaces::listValue(L"          Area", area);
    printToCommandLine(text);
}

// ---- filing ----

Status Hatch::dwgOutFields(DwgFiler* f) const
{
    if (const Status s = Entity::dwgOutFields(f); s != Status::ok)
        return s;
    // DWG fields have no tags, so dwgInFields() must read the same fields in the same order and
    // widths. A change to one method needs the same change in the other.
    f->writeDouble(elevation_);
    f->writeVector3d(normal_);
    f->writeUInt8(static_cast<std::uint8_t>(patternType_));
    f->writeString(patternName_);
    f->writeDouble(patternAngle_);
    f->writeDouble(patternScale_);
    f->writeDouble(patternSpace_);
    f->writeBool(patternDouble_);
    f->writePoint2d(origin_);
    // The lines are filed in full and not just the pattern's name, so a drawing keeps its pattern
    // where the library does not know it.
    f->writeInt32(static_cast<std::int32_t>(definitions_.size()));
    for (const HatchPatternLine& l : definitions_) {
        f->writeDouble(l.angle);
        f->writePoint2d(l.basePoint);
        f->writeVector2d(l.offset);
        f->writeInt32(static_cast<std::int32_t>(l.dashes.size()));
        for (double d : l.dashes)
            f->writeDouble(d);
    }
    f->writeUInt8(static_cast<std::uint8_t>(style_));
    f->writeBool(associative_);
    f->writeInt32(static_cast<std::int32_t>(loops_.size()));
    for (const Loop& loop : loops_) {
        f->writeInt32(loop.type);
        loop.geometry.dwgOut(f);
        // The ids are soft pointers: the hatch refers to its boundaries but does not own them.
        f->writeInt32(static_cast<std::int32_t>(loop.boundaries.size()));
        for (const ObjectId& id : loop.boundaries)
            f->writeSoftPointerId(id);
    }
    f->writeInt32(static_cast<std::int32_t>(seeds_.size()));
    for (const Point2d& p : seeds_)
        f->writePoint2d(p);
    f->writeDouble(pixelSize_);
    f->writeUInt8(static_cast<std::uint8_t>(objectType_));
    f->writeUInt8(static_cast<std::uint8_t>(gradientType_));
    f->writeString(gradientName_);
    f->writeDouble(gradientAngle_);
    f->writeDouble(gradientShift_);
    f->writeBool(gradientOneColor_);
    f->writeDouble(shadeTint_);
    f->writeInt32(static_cast<std::int32_t>(gradientColors_.size()));
    // Both the index and the RGB value are written for each colour; the method byte tells the
    // reader which of the two to use.
    for (std::size_t i = 0; i < gradientColors_.size(); ++i) {
        f->writeUInt8(static_cast<std::uint8_t>(gradientColors_[i].method()));
        f->writeInt16(static_cast<std::int16_t>(gradientColors_[i].colorIndex()));
        f->writeUInt32(gradientColors_[i].rgb24());
        f->writeDouble(gradientValues_[i]);
    }
    return f->filerStatus();
}

Status Hatch::dwgInFields(DwgFiler* f)
{
    if (const Status s = Entity::dwgInFields(f); s != Status::ok)
        return s;
    // The enumerations are read as plain bytes and converted at the end, once the filer has
    // reported no error and the values have been limited.
    std::uint8_t patternType = 0, style = 0, objectType = 0, gradientType = 0;
    std::int32_t n = 0;
    f->readDouble(&elevation_);
    f->readVector3d(&normal_);
    f->readUInt8(&patternType);
    f->readString(&patternName_);
    f->readDouble(&patternAngle_);
    f->readDouble(&patternScale_);
    f->readDouble(&patternSpace_);
    f->readBool(&patternDouble_);
    f->readPoint2d(&origin_);
    if (const Status s = readCount(f, n, kMaxCount); s != Status::ok)
        return s;
    definitions_.clear();
    // The filer status is tested on each round, so a file that ends early stops the loop instead
    // of adding empty lines up to the count.
    for (std::int32_t i = 0; i < n && f->filerStatus() == Status::ok; ++i) {
        HatchPatternLine l;
        std::int32_t dashes = 0;
        f->readDouble(&l.angle);
        f->readPoint2d(&l.basePoint);
        f->readVector2d(&l.offset);
        if (const Status s = readCount(f, dashes, kMaxCount); s != Status::ok)
            return s;
        for (std::int32_t d = 0; d < dashes && f->filerStatus() == Status::ok; ++d) {
            double len = 0.0;
            f->readDouble(&len);
            l.dashes.push_back(len);
        }
        definitions_.push_back(std::move(l));
    }
    f->readUInt8(&style);
    f->readBool(&associative_);
    if (const Status s = readCount(f, n, kMaxCount); s != Status::ok)
        return s;
    loops_.clear();
    for (std::int32_t i = 0; i < n && f->filerStatus() == Status::ok; ++i) {
        Loop loop;
        std::int32_t ids = 0;
        f->readInt32(&loop.type);
        if (const Status s = loop.geometry.dwgIn(f); s != Status::ok)
            return s;
        if (const Status s = readCount(f, ids, kMaxCount); s != Status::ok)
            return s;
        for (std::int32_t k = 0; k < ids && f->filerStatus() == Status::ok; ++k) {
            ObjectId id;
            f->readSoftPointerId(&id);
            // Null ids and ids from another drawing are dropped, so the list can be shorter than
            // the filed count. While the hatch has no database there is nothing to compare with,
            // and each id that is not null is kept.
            if (!id.isNull() && (!database() || id.database() == database()))
                loop.boundaries.push_back(id);
        }
        loops_.push_back(std::move(loop));
    }
    if (const Status s = readCount(f, n, kMaxCount); s != Status::ok)
        return s;
    seeds_.clear();
    for (std::int32_t i = 0; i < n && f->filerStatus() == Status::ok; ++i) {
        Point2d p;
        f->readPoint2d(&p);
        seeds_.push_back(p);
    }
    f->readDouble(&pixelSize_);
    f->readUInt8(&objectType);
    f->readUInt8(&gradientType);
    f->readString(&gradientName_);
    f->readDouble(&gradientAngle_);
    f->readDouble(&gradientShift_);
    f->readBool(&gradientOneColor_);
    f->readDouble(&shadeTint_);
    if (const Status s = readCount(f, n, kMaxCount); s != Status::ok)
        return s;
    gradientColors_.clear();
    gradientValues_.clear();
    for (std::int32_t i = 0; i < n && f->filerStatus() == Status::ok; ++i) {
        std::uint8_t method = 0;
        std::int16_t index = 0;
        std::uint32_t rgb = 0;
        double value = 0.0;
        f->readUInt8(&method);
        f->readInt16(&index);
        f->readUInt32(&rgb);
        f->readDouble(&value);
        // The index counts for each method other than byColor, even though an RGB value was filed
        // with it.
        gradientColors_.push_back(static_cast<Color::Method>(method) == Color::Method::byColor ? Color::fromRgb24(rgb)
                                                                                               : Color::fromIndex(index));
        gradientValues_.push_back(value);
    }
    if (f->filerStatus() != Status::ok)
        return f->filerStatus();
    // A value beyond the known ones falls back to the last: a filed 7 becomes 2. Without this the
    // cast would yield a value that is no member of the enumeration.
    patternType_ = static_cast<HatchPatternType>(std::min<std::uint8_t>(patternType, 2));
    style_ = static_cast<HatchStyle>(std::min<std::uint8_t>(style, 2));
    objectType_ = static_cast<HatchObjectType>(std::min<std::uint8_t>(objectType, 1));
    gradientType_ = static_cast<GradientPatternType>(std::min<std::uint8_t>(gradientType, 1));
    // A normal too short to give a direction cannot define a plane, so the world Z axis takes its
    // place.
    if (normal_.length() <= kNoDirection)
        normal_ = Vector3d::kZAxis;
    invalidate();
    return Status::ok;
}

namespace {

// The groups of a drawing file that a hatch makes from its state; the reader
// gathers them here before it sets the hatch.
struct HatchDxfHead {
    // The DXF group is a point, but only its z carries the elevation; x and y are written as 0.
    Point3d elevation;
    bool solid = false;
    std::int32_t style = 0;
    std::int32_t patternType = 0;
    // Group 41 holds the spacing of a user-defined pattern and the scale of the others. Which one
    // is meant depends on group 76, so the reader decides after all groups are in.
    double scaleOrSpace = 1.0;
    bool gradient = false;
    std::int32_t reserved = 0;
    // Written for other readers of the file. When a hatch is read, the colours are counted by
    // their own 463 groups instead.
    std::int32_t colors = 0;
};

// The fields a hatch files as they are.
template <class Real, class Flag, class Text, class Normal> struct HatchDxfData {
    // The members are references into the hatch, so a visitor that reads stores straight into its
    // fields.
    Normal& normal;
    Text& patternName;
    Flag& associative;
    Real& patternAngle;
    Flag& patternDouble;
    Real& pixelSize;
    Flag& gradientOneColor;
    Real& gradientAngle;
    Real& gradientShift;
    Real& shadeTint;
    Text& gradientName;
};

// Lets the compiler deduce the types: from the const dxfOutFields() the references are to const
// fields, from dxfInFields() to writable ones. One field list can thus serve both directions.
template <class Real, class Flag, class Text, class Normal>
HatchDxfData<Real, Flag, Text, Normal> hatchDxfData(Normal& normal, Text& patternName, Flag& associative,
                                                    Real& patternAngle, Flag& patternDouble, Real& pixelSize,
                                                    Flag& gradientOneColor, Real& gradientAngle, Real& gradientShift,
                                                    Real& shadeTint, Text& gradientName)
{
    return {normal,    patternName,      associative,   patternAngle,  patternDouble, pixelSize,
            gradientOneColor, gradientAngle, gradientShift, shadeTint, gradientName};
}

// The runs of repeated groups of a hatch, at their places in its list.
template <class Loops, class PatternLines, class Seeds, class Colors> struct HatchDxfRuns {
    // When writing, each run puts out its groups at its place in the list. When reading, each is
    // offered a group and answers whether it took it.
    Loops loops;
    PatternLines patternLines;
    Seeds seeds;
    Colors colors;
};

template <class Loops, class PatternLines, class Seeds, class Colors>
HatchDxfRuns<Loops, PatternLines, Seeds, Colors> hatchDxfRuns(Loops loops, PatternLines patternLines, Seeds seeds,
                                                              Colors colors)
{
    return {loops, patternLines, seeds, colors};
}

// The drawing-file groups of a hatch, in file order: elevation (as a point),
// normal, pattern name, solid fill, associativity, the boundary loops, style
// and pattern type; the pattern's angle, scale or spacing, doubling and
// lines unless it is a solid fill; the pixel size when set; the seed points;
// and for a gradient its groups and colours.
template <class Visit, class Data, class Runs>
void forEachHatchField(const Visit& visit, HatchDxfHead& head, const Data& d, const Runs& runs)
{
    // Both conditions are taken from head before the first visit, so the writer has to fill head
    // completely beforehand.
    const DxfWrite pattern = dxfWriteIf(!head.solid);
    const DxfWrite gradient = dxfWriteIf(head.gradient);
    visit(DxfSubclass{L"AcDbHatch"});
    visit(dxfField(10, head.elevation));
    visit(dxfDirection(210, d.normal));
    visit(dxfField(2, d.patternName));
    visit(dxfField(70, head.solid));
    visit(dxfField(71, d.associative));
    visit(runs.loops);
    visit(dxfField(75, head.style));
    visit(dxfField(76, head.patternType));
    visit(dxfDegrees(52, d.patternAngle, pattern));
    visit(dxfField(41, head.scaleOrSpace, pattern));
    visit(dxfField(77, d.patternDouble, pattern));
    visit(runs.patternLines);
    visit(dxfField(47, d.pixelSize, dxfWriteIf(d.pixelSize != 0.0)));
    visit(runs.seeds);
    visit(dxfField(450, head.gradient, gradient));
    visit(dxfField(451, std::as_const(head.reserved), gradient));
    visit(dxfField(452, d.gradientOneColor, gradient));
    visit(dxfField(453, std::as_const(head.colors), gradient));
    visit(dxfField(460, d.gradientAngle, gradient));
    visit(dxfField(461, d.gradientShift, gradient));
    visit(dxfField(462, d.shadeTint, gradient));
    visit(runs.colors);
    visit(dxfField(470, d.gradientName, gradient));
}

// The loops follow their count (91), each with the objects that bound it; a
// failed loop ends the subclass.
template <class Loop>
bool readHatchLoops(DxfGroupCursor& g, const TypedValue& v, std::vector<Loop>& loops, Status& status)
{
    if (v.code() != 91)
        return false;
    // The count has already been read as v; it is put back so that takeCount() can take it itself.
    // False above leaves a group that is not a loop count to the other fields.
    g.unread();
    // The loop ends at the count or at the first group that does not start a loop, so a count that
    // is too high does not swallow the groups after it.
    for (int i = 0, n = g.takeCount(91); i < n && g.peekCode() == 92; ++i) {
        Loop loop;
        if (status = loop.geometry.dxfIn(g, loop.type); status != Status::ok) {
            // The remaining groups are used up so that no field is read from the middle of a
            // broken loop. The result is true because the group was taken; the failure travels
            // through status.
            while (!g.atEnd())
                g.next();
            return true;
        }
        TypedValue id;
        for (int k = 0, ids = g.takeCount(97); k < ids && g.take(330, id); ++k)
            if (!id.asId().isNull())
                loop.boundaries.push_back(id.asId());
        loops.push_back(std::move(loop));
    }
    return true;
}

// The pattern's lines, each with its dashes.
void writeHatchPatternLines(DxfFiler* f, const HatchPatternLines& definitions)
{
    f->writeInt16(78, static_cast<std::int16_t>(definitions.size()));
    for (const HatchPatternLine& l : definitions) {
        // Angles are radians in memory and degrees in DXF: a line at pi / 4 is written as 45, and
        // readHatchPatternLines() divides by the same factor.
        f->writeDouble(53, l.angle * kDegreesPerRadian);
        f->writeDouble(43, l.basePoint.x);
        f->writeDouble(44, l.basePoint.y);
        f->writeDouble(45, l.offset.x);
        f->writeDouble(46, l.offset.y);
        f->writeInt16(79, static_cast<std::int16_t>(l.dashes.size()));
        for (double d : l.dashes)
            f->writeDouble(49, d);
    }
}

bool readHatchPatternLines(DxfGroupCursor& g, const TypedValue& v, HatchPatternLines& definitions)
{
    if (v.code() != 78)
        return false;
    g.unread();
    // Code 53 opens each line, so its absence ends the list even if the count promised more.
    for (int i = 0, n = g.takeCount(78); i < n && g.peekCode() == 53; ++i) {
        HatchPatternLine l;
        TypedValue x;
        l.angle = g.next().asReal() / kDegreesPerRadian;
        // A coordinate that the file leaves out is taken as 0.
        l.basePoint.x = g.take(43, x) ? x.asReal() : 0.0;
        l.basePoint.y = g.take(44, x) ? x.asReal() : 0.0;
        l.offset.x = g.take(45, x) ? x.asReal() : 0.0;
        l.offset.y = g.take(46, x) ? x.asReal() : 0.0;
        for (int d = 0, dashes = g.takeCount(79); d < dashes && g.take(49, x); ++d)
            l.dashes.push_back(x.asReal());
        definitions.push_back(std::move(l));
    }
    return true;
}

// The seed points follow their count (98); a point after them is the
// elevation's.
bool readHatchSeeds(DxfGroupCursor& g, const TypedValue& v, Point2dArray& seeds)
{
    if (v.code() != 98)
        return false;
    g.unread();
    TypedValue p;
    // Stops at the count, so that a later group 10 is left for the elevation, which uses the same
    // code.
    for (int i = 0, n = g.takeCount(98); i < n && g.take(10, p); ++i)
        seeds.push_back(seedPoint(p));
    return true;
}

// Each colour of a gradient: its place (463), its index (63) and, for a true
// colour, its RGB value (421).
void writeGradientColors(DxfFiler* f, const std::vector<Color>& colors, const DoubleArray& values)
{
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // The place has to come first, since the reader starts a new colour at each 463 and
        // applies the 63 and 421 that follow to it.
        f->writeDouble(463, values[i]);
        f->writeInt16(63, static_cast<std::int16_t>(colors[i].colorIndex()));
        if (colors[i].isByColor())
            f->writeInt32(421, static_cast<std::int32_t>(colors[i].rgb24()));
    }
}

bool readGradientColor(const TypedValue& v, std::vector<Color>& colors, DoubleArray& values)
{
    switch (v.code()) {
    // Value and colour are added together, which keeps the two lists equal in length, as the
    // writers need.
    case 463:
        values.push_back(v.asReal());
        colors.emplace_back();
        return true;
    case 63:
        // An index or RGB value ahead of the first 463 has no colour to go to; it is taken and
        // ignored. When a colour has both, the later one wins, which is the RGB value in the order
        // written above.
        if (!colors.empty())
            colors.back() = Color::fromIndex(v.asInt16());
        return true;
    case 421:
        if (!colors.empty())
            colors.back() = Color::fromRgb24(static_cast<std::uint32_t>(v.asInt()));
        return true;
    default: return false;
    }
}

} // namespace

Status Hatch::dxfOutFields(DxfFiler* f) const
{
    if (const Status s = Entity::dxfOutFields(f); s != Status::ok)
        return s;
    HatchDxfHead head;
    // Values that are not stored in DXF form are converted here; the other fields are passed by
    // reference through hatchDxfData().
    head.elevation = Point3d(0.0, 0.0, elevation_);
    head.solid = isSolidFill();
    head.style = static_cast<std::int32_t>(style_);
    head.patternType = static_cast<std::int32_t>(patternType_);
    head.scaleOrSpace = patternType_ == HatchPatternType::userDefined ? patternSpace_ : patternScale_;
    head.gradient = isGradient();
    head.colors = static_cast<std::int32_t>(gradientColors_.size());
    const auto runs = hatchDxfRuns(dxfRunOut([&](DxfFiler* out) {
                                       out->writeInt32(91, static_cast<std::int32_t>(loops_.size()));
                                       for (const Loop& loop : loops_) {
                                           loop.geometry.dxfOut(out, loop.type);
                                           out->writeInt32(97, static_cast<std::int32_t>(loop.boundaries.size()));
                                           for (const ObjectId& id : loop.boundaries)
                                               out->writeObjectId(330, id);
                                       }
                                   }),
                                   dxfRunOut([&](DxfFiler* out) {
                                       // Skipped entirely for a solid fill, count included, to
                                       // match the conditional fields around it.
                                       if (!head.solid)
                                           writeHatchPatternLines(out, definitions_);
                                   }),
                                   dxfRunOut([&](DxfFiler* out) {
                                       out->writeInt32(98, static_cast<std::int32_t>(seeds_.size()));
                                       for (const Point2d& p : seeds_)
                                           out->writePoint2d(10, p);
                                   }),
                                   dxfRunOut([&](DxfFiler* out) {
                                       if (head.gradient)
                                           writeGradientColors(out, gradientColors_, gradientValues_);
                                   }));
    forEachHatchField(DxfFieldWriter(f), head,
                      hatchDxfData(normal_, patternName_, associative_, patternAngle_, patternDouble_, pixelSize_,
                                   gradientOneColor_, gradientAngle_, gradientShift_, shadeTint_, gradientName_),
                      runs);
    return f->filerStatus();
}

Status Hatch::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    // Without this subclass there is nothing to read, and the hatch keeps its state.
    if (!filer->atSubclassData(L"AcDbHatch"))
        return filer->filerStatus();
    assertWriteEnabled();
    DxfGroupCursor g(filer);
    // Loops, lines and colours are gathered apart from the members, so a loop that fails to read
    // leaves the old ones in place.
    std::vector<Loop> loops;
    HatchPatternLines definitions;
    // Tells a file without a line list from one whose list is empty; only the first has its lines
    // rebuilt.
    bool haveDefinitions = false;
    std::vector<Color> colors;
    DoubleArray values;
    seeds_.clear();
    // What the file leaves out stays as it was.
    HatchDxfHead head;
    head.elevation = Point3d(0.0, 0.0, elevation_);
    head.style = static_cast<std::int32_t>(style_);
    head.patternType = static_cast<std::int32_t>(patternType_);
    Status status = Status::ok;
    const auto runs = hatchDxfRuns(
        dxfRunIn([&](const TypedValue& v) { return readHatchLoops(g, v, loops, status); }),
        dxfRunIn([&](const TypedValue& v) {
            const bool taken = readHatchPatternLines(g, v, definitions);
            // The run is also offered groups that belong to others and answers false to them, so
            // the flag is accumulated and not overwritten.
            haveDefinitions = haveDefinitions || taken;
            return taken;
        }),
        dxfRunIn([&](const TypedValue& v) { return readHatchSeeds(g, v, seeds_); }),
        dxfRunIn([&](const TypedValue& v) { return readGradientColor(v, colors, values); }));
    const auto data = hatchDxfData(normal_, patternName_, associative_, patternAngle_, patternDouble_, pixelSize_,
                                   gradientOneColor_, gradientAngle_, gradientShift_, shadeTint_, gradientName_);
    readDxfFields(g, [&](const auto& visit) { forEachHatchField(visit, head, data, runs); });
    elevation_ = head.elevation.z;
    if (status != Status::ok)
        return status;
    style_ = static_cast<HatchStyle>(std::clamp(head.style, 0, 2));
    patternType_ = static_cast<HatchPatternType>(std::clamp(head.patternType, 0, 2));
    loops_ = std::move(loops);
    // Relies on patternType_ having been set just above. A value that is absent, zero or negative
    // becomes 1, since the setters require a positive one too.
    if (patternType_ == HatchPatternType::userDefined)
        patternSpace_ = head.scaleOrSpace > 0.0 ? head.scaleOrSpace : 1.0;
    else
        patternScale_ = head.scaleOrSpace > 0.0 ? head.scaleOrSpace : 1.0;
    // isSolidFill() goes by the name, so a fill flagged solid under another name is given the
    // solid name.
    if (head.solid && !isSolidFill())
        patternName_ = HatchPattern::kSolidName;
    objectType_ = head.gradient ? HatchObjectType::gradientObject : HatchObjectType::hatchObject;
    gradientColors_ = std::move(colors);
    gradientValues_ = std::move(values);
    definitions_ = std::move(definitions);
    // Lines from the file take precedence, so a pattern looks as it was saved even if the library
    // has a different one of that name. Rebuilding needs the type, name, angle and scale set
    // above, hence its place near the end.
    if (!haveDefinitions)
        rebuildDefinitions();
    invalidate();
    return filer->filerStatus();
}

} // namespace cad
