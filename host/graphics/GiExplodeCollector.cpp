/*
 * Runs a drawable through the drawing context and catches the primitives it emits as new entities.
 * The on... hooks choose an entity for each primitive and hand it to keep, which applies the
 * traits current at that moment and adds it to pieces_. Nested entities are caught earlier, in
 * enterDrawable, and bypass keep. explode starts the drawing and then passes the collected
 * pointers to the caller; until then the collector owns them.
 */
#include "host/graphics/GiExplodeCollector.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/TextStyleTable.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Tol.h"
#include "host/gi/GiTextLayout.h"
#include "host/gi/GiTextStyle.h"

#include <cmath>

namespace cad {

namespace {

// The normal of the plane through the points (Newell's method), or a zero
// vector when they do not span one.
Vector3d planeNormal(const Point3d* pts, std::size_t n)
{
    // Each edge adds its share of the projected areas, so no single corner has to be a good one.
    // The unit square (0,0), (1,0), (1,1), (0,1) sums to (0, 0, 2), twice its area, and gives +Z;
    // collinear points cancel to zero.
    Vector3d normal;
    for (std::size_t i = 0; i < n; ++i) {
        const Point3d& a = pts[i];
        const Point3d& b = pts[(i + 1) % n];
        normal += Vector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return normal.length() < kNoDirection ? Vector3d() : normal.normal();
}

bool allInPlane(const Point3d* pts, std::size_t n, const Vector3d& normal)
{
    // The tolerance grows with the farthest distance from the first point, but not below that for
    // one unit: a shape reaching 1000 units may deviate by 1e-6.
    const double d = normal.dotProduct(pts[0].asVector());
    double size = 0.0;
    for (std::size_t i = 1; i < n; ++i)
        size = std::max(size, pts[i].distanceTo(pts[0]));
    for (std::size_t i = 0; i < n; ++i)
        if (std::fabs(normal.dotProduct(pts[i].asVector()) - d) > 1e-9 * std::max(size, 1.0))
            return false;
    return true;
}

// Angle of a direction in the plane coordinate system of a normal.
double planeAngle(const Vector3d& normal, const Vector3d& direction)
{
    const Vector3d local = Matrix3d::worldToPlane(normal) * direction;
    // atan2 answers in (-π, π]; negative angles move up a turn, so -π/2 becomes 3π/2.
    const double a = std::atan2(local.y, local.x);
    return a < 0.0 ? a + kTwoPi : a;
}

ObjectId styleIdFor(Database* db, const GiTextStyle& style)
{
    if (!db)
        return ObjectId();
    // An empty or unknown style name falls back to db->textstyle(). Without a database there is no
    // table to look in, and the id stays null.
    ObjectGuard<TextStyleTable> styles(db->textStyleTableId(), OpenMode::forRead);
    const ObjectId id = styles && !style.styleName().empty() ? styles->getAt(style.styleName()) : ObjectId();
    return id.isNull() ? db->textstyle() : id;
}

// The string a text entity needs to show what was drawn: raw texts keep
// their percent signs (a text entity reads "%%%" as one), underlined and
// overlined styles become %%u and %%o.
std::wstring codedString(const std::wstring& message, bool raw, const GiTextStyle& style)
{
    std::wstring out;
    if (style.isUnderlined())
        out += L"%%u";
    if (style.isOverlined())
        out += L"%%o";
    // A single percent sign needs no escape, so only raw texts containing "%%" are rewritten.
    // There every sign is tripled: "5%%" becomes "5" followed by six signs.
    if (!raw || message.find(L"%%") == std::wstring::npos)
        return out + message;
    for (wchar_t c : message)
        out += c == L'%' ? std::wstring(L"%%%") : std::wstring(1, c);
    return out;
}

} // namespace

GiExplodeCollector::GiExplodeCollector(Database* db) : GiWorldDrawContext(RegenType::forExplode, db) {}

GiExplodeCollector::~GiExplodeCollector()
{
    // Deletes only what was collected but never handed over by explode.
    for (Entity* e : pieces_)
        delete e;
}

Status GiExplodeCollector::explode(const GiDrawable* drawable, EntityArray& pieces)
{
    if (!drawable)
        return Status::nullEntityPointer;
    // Drawing does not change the drawable.
    draw(const_cast<GiDrawable*>(drawable));
    if (pieces_.empty())
        return Status::notApplicable;
    // Ownership moves to the caller here. pieces_ must be emptied afterwards, or the destructor
    // would delete entities the caller now holds.
    pieces.insert(pieces.end(), pieces_.begin(), pieces_.end());
    pieces_.clear();
    return Status::ok;
}

void GiExplodeCollector::keep(Entity* piece)
{
    // A null layer or linetype, or a scale that is not positive, means there is nothing to apply,
    // and the entity keeps the value it was constructed with.
    if (!layerId().isNull())
        piece->setLayer(layerId(), true, true);
    piece->setColor(trueColor());
    if (!lineTypeId().isNull())
        piece->setLinetype(lineTypeId());
    if (lineTypeScale() > 0.0)
        piece->setLinetypeScale(lineTypeScale());
    piece->setLineWeight(lineWeight());
    pieces_.push_back(piece);
}

bool GiExplodeCollector::enterDrawable(GiDrawable*, const Entity* entity)
{
    // The drawable being exploded draws; entities it draws inside itself
    // come out whole, moved to where they were drawn.
    if (!entity || entityStack().empty())
        return true;
    Entity* copy = nullptr;
    if (modelTransform().isEqualTo(Matrix3d::kIdentity)) {
        copy = Entity::cast(entity->clone());
    } else if (entity->getTransformedCopy(modelTransform(), copy) != Status::ok) {
        copy = nullptr;
    }
    if (!copy)
        return true; // cannot be copied there: its primitives instead
    // Added directly rather than through keep, so the copy retains its own layer, colour and
    // linetype instead of taking the current traits.
    pieces_.push_back(copy);
    return false;
}

bool GiExplodeCollector::polylinePieces(const Point3d* points, std::size_t count, bool closed)
{
    if (count == 2 && !closed) {
        keep(new Line(points[0], points[1]));
        return false;
    }
    const Vector3d normal = planeNormal(points, count);
    // A zero normal means the points are collinear or coincide. They still make a polyline along Z
    // if they share one z exactly; otherwise they come out as separate lines.
    const Vector3d n = normal.length() > 0.0 ? normal : Vector3d::kZAxis;
    if (normal.length() > 0.0 ? allInPlane(points, count, n)
                              : std::all_of(points, points + count, [&](const Point3d& p) { return p.z == points[0].z; })) {
        const Matrix3d toPlane = Matrix3d::worldToPlane(n);
        auto* pline = new Polyline();
        pline->setNormal(n);
        // In plane coordinates all the points have the same z within the tolerance, so the first
        // one gives the elevation and the vertices need only x and y.
        pline->setElevation((toPlane * points[0]).z);
        for (std::size_t i = 0; i < count; ++i)
            pline->addVertexAt(static_cast<unsigned>(i), (toPlane * points[i]).convert2d());
        pline->setClosed(closed);
        keep(pline);
        return false;
    }
    // A closed outline has one more segment, from the last point back to the first, which the
    // modulo below supplies.
    const std::size_t segments = closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i)
        keep(new Line(points[i], points[(i + 1) % count]));
    return false;
}

bool GiExplodeCollector::onPolyline(const Point3d* points, std::size_t count, bool closed)
{
    if (count < 2)
        return false;
    return polylinePieces(points, count, closed);
}

bool GiExplodeCollector::onArc(const GiArcPrimitive& arc)
{
    if (!arc.isCircular()) {
        // Samples lie at most 5 degrees apart. A closed arc repeats its first point as the last
        // sample, so that one is dropped and the closed flag joins the ends.
        const Point3dArray pts = arc.samples(kPi / 36.0);
        return polylinePieces(pts.data(), arc.isClosed() ? pts.size() - 1 : pts.size(), arc.isClosed());
    }
    // The normal follows the direction of travel: a clockwise arc has its axisB reversed, which
    // flips the normal, so the sweep is counterclockwise about it and can simply be added to the
    // start angle.
    const Vector3d normal = arc.axisA.crossProduct(arc.axisB).normal();
    const double radius = arc.axisA.length();
    if (arc.isClosed()) {
        keep(new Circle(arc.center, normal, radius));
        return false;
    }
    const double start = planeAngle(normal, arc.axisA);
    // The end angle may pass a full turn: a start of 3π/2 with a sweep of π ends at 5π/2.
    keep(new Arc(arc.center, normal, radius, start, start + arc.sweep));
    return false;
}

bool GiExplodeCollector::onFill(const std::vector<Point3dArray>& loops)
{
    if (loops.size() == 1 && (loops[0].size() == 3 || loops[0].size() == 4)) {
        const Point3dArray& p = loops[0];
        // A solid lists its corners crosswise: 0, 1, 3, 2 around the outline.
        keep(p.size() == 3 ? new Solid(p[0], p[1], p[2]) : new Solid(p[0], p[1], p[3], p[2]));
        return false;
    }
    // Each loop becomes a closed polyline of its own; loops of fewer than two points make nothing.
    for (const Point3dArray& loop : loops)
        if (loop.size() >= 2)
            polylinePieces(loop.data(), loop.size(), true);
    return false;
}

bool GiExplodeCollector::onShellFace(const GiShellFace& face)
{
    // Faces with several loops or more than four corners are left to the base class.
    if (face.loops.size() != 1 || (face.loops[0].size() != 3 && face.loops[0].size() != 4))
        return GiWorldDrawContext::onShellFace(face);
    const Point3dArray& p = face.loops[0];
    // Runs parallel to the corners of the loop, so it must hold at least as many flags as there
    // are corners.
    const std::vector<bool>& v = face.edgeVisible[0];
    Face* piece = p.size() == 3 ? new Face(p[0], p[1], p[2], v[0], v[1], v[2])
                                : new Face(p[0], p[1], p[2], p[3], v[0], v[1], v[2], v[3]);
    keep(piece);
    // Has to follow keep, which sets the current colour and would overwrite the face's own.
    if (face.color)
        piece->setColor(*face.color);
    return false;
}

bool GiExplodeCollector::onText(const std::wstring& message, bool raw, const GiTextStyle& style,
                                const GiTextLayout&, const GiTextFrame& frame)
{
    // A frame whose axes are collapsed or parallel has no plane to put a text in, and up is a
    // divisor further down, so such texts are dropped.
    const Vector3d normal = frame.xAxis.crossProduct(frame.yAxis);
    const double up = frame.yAxis.length();
    if (normal.length() < kNoDirection || up < kNoDirection)
        return false;
    const Vector3d n = normal.normal();
    auto* text = new Text();
    text->setNormal(n);
    text->setPosition(frame.origin);
    text->setTextString(codedString(message, raw, style));
    text->setTextStyle(styleIdFor(database(), style));
    // The frame's scale goes into the height and the width factor. With size 2, xScale 1, a yAxis
    // of length 3 and an xAxis of length 6, the height is 6 and the width factor 1 · 6 / 3 = 2.
    text->setHeight(style.textSize() * up);
    text->setWidthFactor(style.xScale() * frame.xAxis.length() / up);
    text->setOblique(style.obliquingAngle());
    text->setRotation(planeAngle(n, frame.xAxis));
    keep(text);
    return false;
}

} // namespace cad
