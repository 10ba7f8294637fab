/*
 * Finds the entities of the current space that a point, window, fence or polygon in the view
 * picks. World points go through the view's matrix to display x and y, EntityPickerIndex supplies
 * candidate boxes for the searched area, and a finer test decides: GiHitTester on the opened
 * entity for points and for windows that cut a box, the boxes alone for fences and polygons. A
 * point pick ends in symbolsFirst, which puts symbols around the point ahead of the direct hits.
 */
#include "host/editor/EntityPicker.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/Curve.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Text.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/Document.h"
#include "host/editor/EntityPickerIndex.h"
#include "host/editor/SelectionMarkerProbe.h"
#include "host/editor/ViewState.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/PolygonMath.h"
#include "host/graphics/GiHitTester.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace cad {

namespace {

// The comparisons include equality, so boxes that merely share an edge or corner overlap.
bool overlaps(const Point2d& amin, const Point2d& amax, const Point2d& bmin, const Point2d& bmax)
{
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a, zero when the three are in line. For (0,0), (2,0), (0,3) it is 6.
double cross(const Point2d& o, const Point2d& a, const Point2d& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segmentsCross(const Point2d& p1, const Point2d& p2, const Point2d& q1, const Point2d& q2)
{
    // Each segment's ends must lie on different sides of the other's line. An end exactly on that
    // line gives zero and passes its half of the test, so segments that just touch count as
    // crossing.
    const double d1 = cross(q1, q2, p1), d2 = cross(q1, q2, p2), d3 = cross(p1, p2, q1), d4 = cross(p1, p2, q2);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0);
}

bool segmentCrossesBox(const Point2d& a, const Point2d& b, const Point2d& min, const Point2d& max)
{
    auto inside = [&](const Point2d& p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };
    if (inside(a) || inside(b))
        return true;
    // With both ends outside, the segment can meet the box only through a side. The corners run
    // round the box, and the remainder in the loop joins the fourth back to the first.
    const Point2d c[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (int i = 0; i < 4; ++i)
        if (segmentsCross(a, b, c[i], c[(i + 1) % 4]))
            return true;
    return false;
}

// A box as the view shows it (display x and y).
struct ViewBox {
    Point2d min, max;
    bool holds(const Point2d& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Two opposite corners are enough because both boxes lie along the axes. A box holds itself.
    bool holds(const ViewBox& b) const { return holds(b.min) && holds(b.max); }
    double area() const { return (max.x - min.x) * (max.y - min.y); }
};

ViewBox viewBox(ObjectId id, const Extents3d& world, const Matrix3d& toDcs)
{
    const EntityPickerIndex::Candidate box = EntityPickerIndex::projected(id, world, toDcs);
    return {box.min, box.max};
}

std::optional<ViewBox> extentsBoxOf(ObjectId id, const Matrix3d& toDcs)
{
    Entity* entity = nullptr;
    if (openObject(entity, id, OpenMode::forRead) != Status::ok)
        return std::nullopt;
    Extents3d ext;
    // The result is kept so that the entity is closed before returning, whether or not it could be
    // measured.
    const bool measured = entity->getGeomExtents(ext) == Status::ok;
    entity->close();
    return measured ? std::optional(viewBox(id, ext, toDcs)) : std::nullopt;
}

// A symbol as the view shows it: a symbol's box, or an outline that a box
// cannot follow (a tray's run at an angle), with the box round it.
struct ViewSymbol {
    ViewBox bounds;
    // Empty for a box.
    std::vector<Point2d> outline;
    bool isBox() const { return outline.empty(); }
    // The box is tested first, which spares the walk round the outline for points well away from
    // it.
    bool holds(const Point2d& p) const { return bounds.holds(p) && (isBox() || polygonmath::isInside(p, outline)); }
    double area() const
    {
        if (isBox())
            return bounds.area();
        // Sums (x1 + x2)(y1 - y2) over the edges, starting with the one from the last corner to
        // the first. The total is twice the area, signed by the direction of the corners: (0,0),
        // (2,0), (2,1), (0,1) give -4, so the area is 2.
        double twice = 0;
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
            twice += (outline[j].x + outline[i].x) * (outline[j].y - outline[i].y);
        return std::fabs(twice) / 2;
    }
};

std::optional<ViewSymbol> outlineInView(const Point3dArray& corners, const Matrix3d& toDcs)
{
    if (corners.size() < 3)
        return std::nullopt;
    // The box starts inside out at infinity, so the first corner sets both its ends.
    ViewSymbol symbol{{{HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL}}, {}};
    for (const Point3d& corner : corners) {
        const Point3d p = toDcs * corner;
        symbol.outline.emplace_back(p.x, p.y);
        symbol.bounds.min = {std::min(symbol.bounds.min.x, p.x), std::min(symbol.bounds.min.y, p.y)};
        symbol.bounds.max = {std::max(symbol.bounds.max.x, p.x), std::max(symbol.bounds.max.y, p.y)};
    }
    return symbol;
}

// The smallest of the entity's symbols that holds the point.
std::optional<ViewSymbol> symbolHolding(ObjectId id, const Point2d& point, const Matrix3d& toDcs)
{
    Entity* entity = nullptr;
    if (openObject(entity, id, OpenMode::forRead) != Status::ok)
        return std::nullopt;
    std::vector<Extents3d> boxes;
    entity->getSymbolExtents(boxes);
    std::vector<Point3dArray> outlines;
    entity->getSymbolOutlines(outlines);
    entity->close();
    std::vector<ViewSymbol> symbols;
    for (const Extents3d& box : boxes)
        symbols.push_back({viewBox(id, box, toDcs), {}});
    for (const Point3dArray& outline : outlines)
        if (auto symbol = outlineInView(outline, toDcs))
            symbols.push_back(std::move(*symbol));
    // Only a strictly smaller symbol replaces the one kept, so of equal ones the first stays, and
    // boxes come before outlines. A symbol moved from is not looked at again.
    std::optional<ViewSymbol> smallest;
    for (ViewSymbol& symbol : symbols)
        if (symbol.holds(point) && (!smallest || symbol.area() < smallest->area()))
            smallest = std::move(symbol);
    return smallest;
}

} // namespace

EntityPicker::EntityPicker(Document& doc) : doc_(doc) {}

// A fixed share of the view's height, so the pick area keeps its size on the screen at any zoom.
// Were kScreenHeight 1000, a view 500 high would give 1.5. The pick square reaches this far to
// each side of the point.
double EntityPicker::aperture() const { return 3.0 * doc_.view().height / ActiveViewport::kScreenHeight; }

Point2d EntityPicker::toDisplay(const Point3d& worldPoint) const
{
    const Point3d p = doc_.view().worldToDisplay() * worldPoint;
    return {p.x, p.y};
}

std::vector<EntityPickerIndex::Candidate> EntityPicker::candidates(const Point2d& min, const Point2d& max,
                                                                  bool withHidden) const
{
    Database* db = doc_.database();
    if (!db)
        return {};
    return EntityPickerIndex::of(doc_).meeting(db->currentSpaceId(), doc_.view().worldToDisplay(), min, max,
                                               withHidden);
}

std::vector<EntityPickerIndex::Candidate> EntityPicker::candidatesAround(const std::vector<Point2d>& points,
                                                                        bool withHidden) const
{
    Point2d min(1e300, 1e300), max(-1e300, -1e300);
    for (const Point2d& p : points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // The margin grows with the coordinates, as rounding errors do, and is at least 1e-9; with the
    // farthest coordinate at 5,000,000 it is 0.005. It keeps a box that just touches the area
    // among the candidates.
    const double widening =
        1e-9 * std::max({1.0, std::fabs(min.x), std::fabs(min.y), std::fabs(max.x), std::fabs(max.y)});
    // A point that is not a number makes every box a candidate, as the tests decide alone then.
    const bool defined = std::all_of(points.begin(), points.end(),
                                     [](const Point2d& p) { return !std::isnan(p.x) && !std::isnan(p.y); });
    // The minimum and maximum above pass over a NaN, since comparisons with it are false, so the
    // box itself would not show that a point was undefined.
    if (!defined)
        return candidates({-HUGE_VAL, -HUGE_VAL}, {HUGE_VAL, HUGE_VAL}, withHidden);
    return candidates({min.x - widening, min.y - widening}, {max.x + widening, max.y + widening}, withHidden);
}

ObjectIdArray EntityPicker::pick(const Point3d& worldPoint) const
{
    const double box = aperture();
    const Point2d p = toDisplay(worldPoint);
    const Matrix3d toDcs = doc_.view().worldToDisplay();
    ObjectIdArray hits;
    const auto near = candidates({p.x - box, p.y - box}, {p.x + box, p.y + box});
    // The last drawn lies on top.
    for (auto c = near.rbegin(); c != near.rend(); ++c) {
        // Comparing boxes first spares opening an entity that the pick square cannot touch.
        if (!overlaps(c->min, c->max, {p.x - box, p.y - box}, {p.x + box, p.y + box}))
            continue;
        Entity* entity = nullptr;
        if (openObject(entity, c->id, OpenMode::forRead) != Status::ok)
            continue;
        if (GiHitTester::hitsPoint(entity, worldPoint, box, toDcs))
            hits.push_back(c->id);
        entity->close();
    }
    // All candidates go on, not just the hits, since a symbol may hold the point where nothing of
    // it is drawn. They stay in drawing order, which symbolsFirst relies on.
    ObjectIdArray around;
    for (const auto& c : near)
        around.push_back(c.id);
    return symbolsFirst(hits, around, worldPoint, doc_.view());
}

// Answers the symbols that hold the point, smallest first, then the remaining hits in their given
// order. If hits are A and B, and symbols of B and C hold the point with C the smaller, the answer
// is C, B, A.
ObjectIdArray EntityPicker::symbolsFirst(const ObjectIdArray& hits, const ObjectIdArray& near,
                                         const Point3d& worldPoint, const ViewState& view)
{
    const Matrix3d worldToDisplay = view.worldToDisplay();
    const Point3d at = worldToDisplay * worldPoint;
    const Point2d point(at.x, at.y);
    std::vector<std::pair<ObjectId, ViewBox>> hitBoxes;
    // A hit that cannot be measured gets no box and so cannot mark a symbol as a frame, but it
    // still appears in the answer.
    for (ObjectId id : hits)
        if (const auto box = extentsBoxOf(id, worldToDisplay))
            hitBoxes.emplace_back(id, *box);
    // A frame around the plan holds the empty ground and whatever the pick
    // touches there, as a device's symbol holds the empty ground round its
    // body and a short conduit of its own; only the frame is as large as a
    // good part of what the view shows. An outline is a run's, never a
    // frame, however long.
    const auto isFrame = [&](ObjectId holder, const ViewSymbol& symbol) {
        // In a view 200 wide and 100 high, a box is large from 100 wide or 50 high. A large box is
        // passed over as a frame when nothing was hit, or when it wholly holds the box of another
        // entity that was hit. If the only hit is the holder itself, it stays a symbol.
        const ViewBox& box = symbol.bounds;
        const bool large = box.max.x - box.min.x >= view.width / 2 || box.max.y - box.min.y >= view.height / 2;
        return symbol.isBox() && large &&
               (hits.empty() || std::any_of(hitBoxes.begin(), hitBoxes.end(), [&](const auto& hit) {
                    return hit.first != holder && box.holds(hit.second);
                }));
    };
    // Walking from the back puts the last drawn first, and the stable sort below keeps that order
    // among equal areas. Each candidate adds at most its smallest symbol around the point.
    std::vector<std::pair<ObjectId, ViewSymbol>> symbols;
    for (auto it = near.rbegin(); it != near.rend(); ++it)
        if (const auto symbol = symbolHolding(*it, point, worldToDisplay); symbol && !isFrame(*it, *symbol))
            symbols.emplace_back(*it, *symbol);
    // The smallest first; of equal ones, the last drawn.
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const auto& a, const auto& b) { return a.second.area() < b.second.area(); });
    ObjectIdArray ordered;
    for (const auto& symbol : symbols)
        ordered.push_back(symbol.first);
    // A hit already placed for its symbol is not added a second time.
    for (ObjectId id : hits)
        if (std::find(ordered.begin(), ordered.end(), id) == ordered.end())
            ordered.push_back(id);
    return ordered;
}

// Answers 0 both when the entity cannot be opened and when the probe finds no marker. The probe
// uses the same aperture as pick.
std::intptr_t EntityPicker::markerAt(ObjectId id, const Point3d& worldPoint) const
{
    Entity* entity = nullptr;
    if (openObject(entity, id, OpenMode::forRead) != Status::ok)
        return 0;
    SelectionMarkerProbe probe(worldPoint, aperture(), doc_.view().worldToDisplay());
    const auto marker = probe.markerOf(entity);
    entity->close();
    return static_cast<std::intptr_t>(marker.value_or(0));
}

// The order of the kinds matters: circles and arcs are asked before curves in general, so that
// they answer with their centre and not with a start point.
Point3d EntityPicker::pickPointOf(const Entity* entity)
{
    if (const auto* circle = Circle::cast(entity))
        return circle->center();
    if (const auto* arc = Arc::cast(entity))
        return arc->center();
    Point3d p;
    // A curve that gives no start point falls through to the later kinds and at last to the middle
    // of its extents.
    if (const auto* curve = Curve::cast(entity); curve && curve->getStartPoint(p) == Status::ok)
        return p;
    if (const auto* reference = BlockReference::cast(entity))
        return reference->position();
    if (const auto* text = Text::cast(entity))
        return text->position();
    Extents3d ext;
    if (entity && entity->getGeomExtents(ext) == Status::ok)
        return ext.center();
    return p;
}

// The database must not be null. The answer is an empty id when the handle is not found, its
// object is erased, or it cannot be opened as an entity.
ObjectId EntityPicker::entityOfHandle(Database* db, const std::wstring& handle)
{
    ObjectId id;
    if (db->getObjectId(id, false, Handle(handle)) != Status::ok || id.isErased())
        return {};
    Entity* entity = nullptr;
    // Opened just to learn whether it can be, and closed at once.
    if (openObject(entity, id, OpenMode::forRead) != Status::ok)
        return {};
    entity->close();
    return id;
}

ObjectIdArray EntityPicker::box(const Point2d& a, const Point2d& b, bool crossing) const
{
    // The two corners may come in any order, for instance when the window is dragged from right to
    // left.
    const Point2d min(std::min(a.x, b.x), std::min(a.y, b.y)), max(std::max(a.x, b.x), std::max(a.y, b.y));
    ObjectIdArray ids;
    const Matrix3d toDcs = doc_.view().worldToDisplay();
    for (const auto& c : candidates(min, max)) {
        // A box wholly inside takes the entity in either mode without testing its drawing. As the
        // entity is not opened on this path, readable checks it instead.
        const bool inside = c.min.x >= min.x && c.max.x <= max.x && c.min.y >= min.y && c.max.y <= max.y;
        if (inside) {
            if (EntityPickerIndex::readable(c.id))
                ids.push_back(c.id);
            continue;
        }
        // Extents may be larger than what is drawn: the drawing decides.
        if (!overlaps(c.min, c.max, min, max))
            continue;
        Entity* entity = nullptr;
        if (openObject(entity, c.id, OpenMode::forRead) != Status::ok)
            continue;
        const bool take = crossing ? GiHitTester::crossesWindow(entity, min, max, toDcs)
                                   : GiHitTester::insideWindow(entity, min, max, toDcs);
        entity->close();
        if (take)
            ids.push_back(c.id);
    }
    return ids;
}

// The fence is open: its last point is not joined to the first, so a single point picks nothing.
// Touching the entity's box is enough, whatever is drawn in it.
ObjectIdArray EntityPicker::fence(const std::vector<Point2d>& points) const
{
    ObjectIdArray ids;
    for (const auto& c : candidatesAround(points))
        for (size_t i = 1; i < points.size(); ++i)
            if (segmentCrossesBox(points[i - 1], points[i], c.min, c.max)) {
                if (EntityPickerIndex::readable(c.id))
                    ids.push_back(c.id);
                // One crossing settles it; going on would add the same id again for each further
                // segment that crosses.
                break;
            }
    return ids;
}

ObjectIdArray EntityPicker::polygon(const std::vector<Point2d>& points, bool crossing) const
{
    ObjectIdArray ids;
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return ids;
    for (const auto& c : candidatesAround(points)) {
        const Point2d corners[4] = {c.min, {c.max.x, c.min.y}, c.max, {c.min.x, c.max.y}};
        int inside = 0;
        for (const auto& corner : corners)
            inside += polygonmath::isInside(corner, points) ? 1 : 0;
        // Without crossing, all four corners of the box must be inside the polygon.
        bool take = inside == 4;
        if (!take && crossing) {
            // Crossing also takes a box with just some corners inside, one that surrounds the
            // whole polygon, whose first point then lies in it, and one that an edge cuts through.
            // The loop includes the closing edge from the last point to the first.
            take = inside > 0 || polygonmath::isInside(points.front(), {corners, corners + 4});
            for (size_t i = 0; !take && i < points.size(); ++i)
                take = segmentCrossesBox(points[i], points[(i + 1) % points.size()], c.min, c.max);
        }
        if (take && EntityPickerIndex::readable(c.id))
            ids.push_back(c.id);
    }
    return ids;
}

ObjectIdArray EntityPicker::nearInPlan(const Extents3d& box) const
{
    const Matrix3d toDcs = doc_.view().worldToDisplay();
    // Seen from another side, what meets in x and y may lie anywhere on the screen.
    if (toDcs(0, 2) != 0.0 || toDcs(1, 2) != 0.0)
        return all();
    const Point3d& a = box.minPoint();
    const Point3d& b = box.maxPoint();
    // Height can be left at 0, as past the check above z has no share in display x and y. All four
    // corners are needed because the view may be twisted: a square turned by 45 degrees has two
    // opposite corners straight above each other, and these alone would span no width.
    const std::vector<Point2d> corners{toDisplay({a.x, a.y, 0}), toDisplay({b.x, a.y, 0}), toDisplay({b.x, b.y, 0}),
                                       toDisplay({a.x, b.y, 0})};
    ObjectIdArray ids;
    // The flag asks for hidden entities too. The boxes decide alone here, so the answer may hold
    // entities whose drawing stays outside the area.
    for (const auto& c : candidatesAround(corners, true))
        if (EntityPickerIndex::readable(c.id))
            ids.push_back(c.id);
    return ids;
}

// Lists the ids as the space holds them without opening the entities, so nothing here checks that
// each is readable. Without a database or a readable space the answer is empty.
ObjectIdArray EntityPicker::all() const
{
    BlockTableRecord* space = nullptr;
    if (!doc_.database() || openObject(space, doc_.database()->currentSpaceId(), OpenMode::forRead) != Status::ok)
        return {};
    ObjectIdArray ids = space->entityIds();
    space->close();
    return ids;
}

} // namespace cad
