/*
 * Turns vertices and a multiline style into parallel element lines, then draws, measures,
 * explodes, snaps and files them. look() reads the style into scaled, justified offsets, corners()
 * finds the directions and miter at each vertex, linesOf() places the elements along those miters,
 * and capsOf() spans the open ends. None of this is cached, so callers compute it afresh, and the
 * Look, corners and lines passed along must come from the same state. An empty result from
 * linesOf() means there is nothing to stroke or cap. Reading takes the vertices and settings from
 * the file and derives the rest again.
 */
#include "host/database/entities/Mline.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/Ecs.h"
#include "host/database/entities/EntityListing.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MlineStyle.h"
#include "host/database/entities/OpenedObject.h"
#include "host/database/entities/ReadCounted.h"
#include "host/database/entities/RecordNames.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/gi/GiCommonDraw.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Mline, Entity, L"MLINE", [] { return new Mline(); })

namespace {

// Indexes of the elements with the largest and the smallest offset.
std::pair<std::size_t, std::size_t> outermost(const std::vector<double>& offsets)
{
    // minmax_element gives the first smallest and the last largest element. An empty list yields
    // index 0 twice, which names no element, so callers leave early when there are no lines.
    // Offsets {0, -20} give {0, 1}, and {-20, 20} give {1, 0}.
    const auto [lo, hi] = std::minmax_element(offsets.begin(), offsets.end());
    return {static_cast<std::size_t>(hi - offsets.begin()), static_cast<std::size_t>(lo - offsets.begin())};
}

} // namespace

Mline::Mline() = default;

// The setters for closing and cap suppression pass one bit each. kHasVertices does not come
// through here: dxfOutFields() works it out from the vertices.
Status Mline::setFlag(int flag, bool on)
{
    return curvesupport::setFlagBits(*this, flags_, flag, on);
}

// A null id is accepted and leaves the choice to subObjectToDatabase(). An id whose class is not
// known passes too. A class known to be something other than a MlineStyle is refused before write
// access is asked for.
Status Mline::setStyle(ObjectId styleId)
{
    if (!styleId.isNull() && styleId.objectClass() && !styleId.objectClass()->isDerivedFrom(MlineStyle::desc()))
        return Status::wrongObjectType;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    style_ = styleId;
    return Status::ok;
}

// A cast can put a value outside the three enumerators, so the range is tested. look() would treat
// such a value like kBottom.
Status Mline::setJustification(MlineJustification justification)
{
    return curvesupport::setChecked(*this, justification >= kTop && justification <= kBottom, justification_,
                                    justification);
}

Status Mline::setScale(double scale)
{
    // NaN and infinity compare unequal to 0, so the finite test is needed as well. Either would
    // spoil the offsets that look() multiplies by the scale.
    return curvesupport::setChecked(*this, scale != 0.0 && std::isfinite(scale), scale_, scale);
}

Status Mline::setNormal(const Vector3d& normal)
{
    return curvesupport::setDirection(*this, normal_, normal);
}

// An index out of range gives a default point and no error, so a caller that must tell the two
// apart checks numVertices() first.
Point3d Mline::vertexAt(int index) const
{
    return index >= 0 && index < numVertices() ? vertices_[static_cast<std::size_t>(index)] : Point3d();
}

// A point equal to the previous one is stored as it is. corners() lends the resulting zero-length
// segment the direction of a neighbour.
Status Mline::appendSeg(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    vertices_.push_back(point);
    return Status::ok;
}

// lastPoint is written on success only, so after a failure the caller still has its old value.
Status Mline::removeLastSeg(Point3d& lastPoint)
{
    if (vertices_.empty())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    lastPoint = vertices_.back();
    vertices_.pop_back();
    return Status::ok;
}

// Valid indexes run from 0 to numVertices() - 1. The index just past the end is refused, so this
// cannot lengthen the multiline.
Status Mline::moveVertexAt(int index, const Point3d& point)
{
    if (index < 0 || index >= numVertices())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    vertices_[static_cast<std::size_t>(index)] = point;
    return Status::ok;
}

// Geometry ---------------------------------------------------------------

Mline::Look Mline::look() const
{
    // Used when the style id is null or cannot be opened. Its two elements at 0.5 and -0.5 and its
    // 90 degree ends give a multiline outside a database a shape too.
    const MlineStyle standard;
    OpenedObject<MlineStyle> opened(style_, OpenMode::forRead);
    // The reference points into one of the two objects above, so both have to live until the last
    // value is copied into l.
    const MlineStyle& style = opened ? *opened : standard;
    Look l{};
    std::vector<double> offsets;
    for (int i = 0; i < style.numElements(); ++i) {
        Element e{};
        // The returned status needs no check, because i stays within numElements().
        style.getElementAt(i, e.offset, e.color, e.linetype);
        offsets.push_back(e.offset);
        l.elements.push_back(e);
    }
    // The shift comes from the unscaled offsets and is subtracted before scaling, so the justified
    // element lands on 0 whatever the scale. With offsets 0.5 and -0.5 and scale 20, top gives 0
    // and -20, zero gives 10 and -10, and bottom gives 20 and 0.
    double shift = 0.0;
    // A style without elements must skip this, since the iterator returned for an empty range
    // cannot be dereferenced.
    if (!offsets.empty() && justification_ != kZero)
        shift = justification_ == kTop ? *std::max_element(offsets.begin(), offsets.end())
                                       : *std::min_element(offsets.begin(), offsets.end());
    for (Element& e : l.elements)
        e.offset = (e.offset - shift) * scale_;
    l.startAngle = style.startAngle();
    l.endAngle = style.endAngle();
    l.startSquare = style.startSquareCap();
    l.startRound = style.startRoundCap();
    l.endSquare = style.endSquareCap();
    l.endRound = style.endRoundCap();
    l.miters = style.showMiters();
    l.filled = style.filled();
    l.fillColor = style.fillColor();
    return l;
}

std::vector<Mline::Corner> Mline::corners(const Look& look) const
{
    const std::size_t n = vertices_.size();
    // There is one entry per vertex even when there are fewer than two, where the entries keep
    // their defaults. dxfOutFields() relies on this when it indexes the result by vertex.
    std::vector<Corner> out(n);
    if (n < 2)
        return out;
    const bool closed = closedMline();
    // Closing adds the segment from the last vertex back to the first, which the modulo below
    // reaches. Four vertices give 3 segments when open and 4 when closed.
    const std::size_t segments = closed ? n : n - 1;
    std::vector<Vector3d> dirs(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        Vector3d d = vertices_[(i + 1) % n] - vertices_[i];
        // Removes the part of the segment along the normal, so that directions lie in the
        // multiline's plane. This holds only while normal_ has unit length. A segment that runs
        // along the normal ends up without a direction, like a repeated vertex.
        d -= normal_ * d.dotProduct(normal_);
        dirs[i] = d.length() > kNoDirection ? d.normal() : Vector3d();
    }
    // A repeated vertex takes the direction of a neighbouring segment.
    for (std::size_t i = 1; i < segments; ++i)
        if (dirs[i].isZeroLength())
            dirs[i] = dirs[i - 1];
    // The forward pass cannot fill gaps at the start of the list, so this one copies backwards.
    // Directions {0, 0, x, 0} become {0, 0, x, x} in the first pass and {x, x, x, x} here.
    for (std::size_t i = segments; i-- > 1;)
        if (dirs[i - 1].isZeroLength())
            dirs[i - 1] = dirs[i];
    // A single usable direction would have spread to all segments by now, so a zero here means
    // that there was none. One direction in the plane is then used throughout, which keeps the
    // miters defined.
    if (dirs[0].isZeroLength())
        std::fill(dirs.begin(), dirs.end(), Ecs::direction(normal_, 0.0));
    auto left = [this](const Vector3d& d) { return normal_.crossProduct(d); };
    for (std::size_t i = 0; i < n; ++i) {
        Corner& c = out[i];
        if (!closed && i == 0) {
            c.in = c.out = dirs[0];
            // The start edge turns from the direction of travel towards the left by the start
            // angle. For travel along +x with normal +z, 90 degrees gives (0, 1) and 45 degrees
            // gives (0.707, 0.707).
            c.miter = c.out * std::cos(look.startAngle) + left(c.out) * std::sin(look.startAngle);
        } else if (!closed && i == n - 1) {
            c.in = c.out = dirs[segments - 1];
            // The end angle is measured from the reversed direction of travel, hence the minus
            // sign. With the same travel along +x, 45 degrees gives (-0.707, 0.707), so equal
            // angles at both ends mirror each other.
            c.miter = c.in * -std::cos(look.endAngle) + left(c.in) * std::sin(look.endAngle);
        } else {
            // At vertex 0 of a closed multiline the incoming segment is the closing one: with 4
            // segments, (0 + 4 - 1) % 4 is 3. At an inner vertex of an open one this is simply i -
            // 1.
            c.in = dirs[(i + segments - 1) % segments];
            c.out = dirs[i % segments];
            // Two unit vectors of equal length add up to their bisector. Where the line doubles
            // back on itself they cancel out, and the left side of the incoming segment is taken
            // instead.
            const Vector3d bisector = left(c.in) + left(c.out);
            c.miter = bisector.length() > 1e-9 ? bisector.normal() : left(c.in);
        }
    }
    return out;
}

double Mline::miterDistance(const Corner& corner, double offset) const
{
    // The miter is slanted against the segment, so the way along it is longer than the offset. For
    // a turn from +x to +y the miter is (-0.707, 0.707) and across is 0.707. Offset 1 then gives
    // 1.414 and the point (-1, 1), one unit to the left of both segments.
    const double across = corner.miter.dotProduct(normal_.crossProduct(corner.out));
    // A miter almost parallel to the segment would mean dividing by nearly zero, so the plain
    // offset is used there.
    return std::abs(across) > 1e-9 ? offset / across : offset;
}

std::vector<Point3dArray> Mline::linesOf(const Look& look, const std::vector<Corner>& corners) const
{
    std::vector<Point3dArray> lines;
    if (vertices_.size() < 2)
        return lines;
    for (const Element& e : look.elements) {
        Point3dArray points;
        // Vertices and corners are walked in step, so the corners must have been computed for the
        // present vertex list.
        for (std::size_t i = 0; i < vertices_.size(); ++i)
            points.push_back(vertices_[i] + corners[i].miter * miterDistance(corners[i], e.offset));
        // The repeated first point makes the line one longer than the vertex list: 4 vertices give
        // 5 points. Callers can then walk neighbouring points and get the closing segment without
        // a special case.
        if (closedMline())
            points.push_back(points.front());
        lines.push_back(std::move(points));
    }
    return lines;
}

// The positions of the outermost offsets in look.elements also serve as indexes into lines, so
// both must have the same element order.
std::vector<Mline::Cap> Mline::capsOf(const Look& look, const std::vector<Point3dArray>& lines) const
{
    std::vector<Cap> caps;
    if (lines.empty() || closedMline())
        return caps;
    std::vector<double> offsets;
    for (const Element& e : look.elements)
        offsets.push_back(e.offset);
    // Not a structured binding: the lambda below captures them, which clang
    // 14 (the fuzz build's) does not allow for bindings.
    std::size_t top = 0, bottom = 0;
    std::tie(top, bottom) = outermost(offsets);
    const std::vector<Corner> c = corners(look);
    auto add = [&](std::size_t vertex, bool square, bool round, const Vector3d& outward) {
        // A style may ask for both shapes at one end, which gives two caps between the same
        // points. The round one bulges by half its width: ends at (0, 0.5) and (0, -0.5) with
        // travel along +x put the start cap's middle at (-0.5, 0).
        const Point3d first = lines[top][vertex], last = lines[bottom][vertex];
        const Point3d center = first + (last - first) / 2.0;
        if (square)
            caps.push_back({first, last, false, center});
        if (round)
            caps.push_back({first, last, true, center + outward * (first.distanceTo(last) / 2.0)});
    };
    // Outward is against the direction of travel at the start and along it at the end, hence the
    // negated direction here.
    if (!supressStartCaps())
        add(0, look.startSquare, look.startRound, -c.front().out);
    if (!supressEndCaps())
        add(vertices_.size() - 1, look.endSquare, look.endRound, c.back().in);
    return caps;
}

std::vector<Point3dArray> Mline::elementLines() const
{
    const Look l = look();
    return linesOf(l, corners(l));
}

bool Mline::subWorldDraw(GiWorldDraw* wd)
{
    const Look l = look();
    const std::vector<Corner> c = corners(l);
    const std::vector<Point3dArray> lines = linesOf(l, c);
    if (lines.empty())
        return true;
    GiSubEntityTraits& traits = wd->subEntityTraits();
    GiGeometry& geometry = wd->geometry();
    // Keeps the color and linetype set on entry. They replace ByBlock colors and null linetypes of
    // the style, and are put back once the elements are drawn.
    const Color ownColor = traits.trueColor();
    const ObjectId ownLinetype = traits.lineTypeId();
    auto useColor = [&](const Color& color) { traits.setTrueColor(color.isByBlock() ? ownColor : color); };
    std::vector<double> offsets;
    for (const Element& e : l.elements)
        offsets.push_back(e.offset);
    const auto [top, bottom] = outermost(offsets);
    bool aborted = false;
    if (l.filled) {
        // One outline is made by going along the top element and back along the bottom one.
        // Without the reversed order the polygon would cross itself. It is drawn first, so the
        // element lines come out on top.
        Point3dArray area = lines[top];
        area.insert(area.end(), lines[bottom].rbegin(), lines[bottom].rend());
        const GiFillType fill = traits.fillType();
        useColor(l.fillColor);
        traits.setFillType(GiFillType::fillAlways);
        // A geometry call returns true to stop the drawing. The steps after it test aborted, but
        // the traits are still restored.
        aborted = geometry.polygon(static_cast<std::uint32_t>(area.size()), area.data());
        traits.setFillType(fill);
    }
    for (std::size_t e = 0; e < lines.size() && !aborted; ++e) {
        useColor(l.elements[e].color);
        traits.setLineType(l.elements[e].linetype.isNull() ? ownLinetype : l.elements[e].linetype);
        aborted = geometry.polyline(lines[e]);
    }
    // Miter lines and caps are drawn with the multiline's own color and linetype, so this has to
    // come before them.
    traits.setTrueColor(ownColor);
    traits.setLineType(ownLinetype);
    for (std::size_t i = 1; l.miters && i + 1 < vertices_.size() && !aborted; ++i)
        aborted = geometry.polyline({lines[top][i], lines[bottom][i]});
    for (const Cap& cap : capsOf(l, lines)) {
        if (aborted)
            break;
        aborted = cap.round ? geometry.circularArc(cap.first, cap.middle, cap.last)
                            : geometry.polyline({cap.first, cap.last});
    }
    return !aborted;
}

Status Mline::subGetGeomExtents(Extents3d& extents) const
{
    const Look l = look();
    const std::vector<Point3dArray> lines = linesOf(l, corners(l));
    Extents3d box;
    for (const Point3dArray& line : lines)
        box.addPoints(line);
    // The middle of a square cap lies between points already in the box, while that of a round cap
    // reaches beyond the element ends.
    for (const Cap& cap : capsOf(l, lines))
        box.addPoint(cap.middle);
    // Fewer than two vertices, or a style without elements, give no lines. The box then comes from
    // the bare vertices, so a single vertex still has extents and only an empty multiline fails.
    if (lines.empty())
        box.addPoints(vertices_);
    if (box.isEmpty())
        return Status::invalidExtents;
    extents = box;
    return Status::ok;
}

Status Mline::subTransformBy(const Matrix3d& xform)
{
    // One scale factor serves all offsets, so uneven scaling could not be expressed. It is refused
    // before anything changes.
    if (!xform.isUniScaledOrtho())
        return Status::cannotScaleNonUniformly;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    for (Point3d& v : vertices_)
        v.transformBy(xform);
    // Scaling changes the length of the transformed normal, for example to 2 for a scale of 2, and
    // corners() needs it at unit length.
    normal_ = (xform * normal_).normal();
    // A mirror swaps the sides of the reference line, so the offsets turn.
    scale_ *= xform.det() < 0.0 ? -xform.scale() : xform.scale();
    return Status::ok;
}

Status Mline::subExplode(EntityArray& pieces) const
{
    const Look l = look();
    const std::vector<Point3dArray> lines = linesOf(l, corners(l));
    const Database* db = database() ? database() : workingDatabase();
    const ObjectId byLayer = db ? RecordNames::find(db->linetypeTableId(), L"ByLayer") : ObjectId();
    // The copied properties come first, since they would otherwise overwrite the style's color and
    // linetype. A ByBlock color keeps the multiline's color. A null linetype becomes ByLayer, or
    // stays as copied when that record is not found.
    auto piece = [&](Entity* e, const Color& color, ObjectId linetype) {
        e->setPropertiesFrom(this);
        if (!color.isByBlock())
            e->setColor(color);
        if (const ObjectId lt = linetype.isNull() ? byLayer : linetype; !lt.isNull())
            e->setLinetype(lt);
        pieces.push_back(e);
    };
    // Repeated vertices produce coinciding points, which are skipped so that no zero-length lines
    // are created.
    for (std::size_t e = 0; e < lines.size(); ++e)
        for (std::size_t i = 0; i + 1 < lines[e].size(); ++i)
            if (!lines[e][i].isEqualTo(lines[e][i + 1]))
                piece(new Line(lines[e][i], lines[e][i + 1]), l.elements[e].color, l.elements[e].linetype);
    for (const Cap& cap : capsOf(l, lines)) {
        if (!cap.round) {
            piece(new Line(cap.first, cap.last), Color::fromIndex(Color::kByBlock), ObjectId());
            continue;
        }
        // For a round cap cap.middle lies on the arc, so the center is worked out again from the
        // two ends.
        const Point3d center = cap.first + (cap.last - cap.first) / 2.0;
        // Counter-clockwise about the normal through the cap's middle point.
        const bool fromFirst = normal_.crossProduct(cap.first - center).dotProduct(cap.middle - center) > 0.0;
        const Point3d& start = fromFirst ? cap.first : cap.last;
        const Point3d& end = fromFirst ? cap.last : cap.first;
        piece(new Arc(center, normal_, center.distanceTo(start), Ecs::angleOf(normal_, start - center),
                      Ecs::angleOf(normal_, end - center)),
              Color::fromIndex(Color::kByBlock), ObjectId());
    }
    return Status::ok;
}

Status Mline::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // One grip is added per vertex in vertex order, matching subMoveGripPointsAt(), which takes
    // its indices as vertex indexes.
    grips.insert(grips.end(), vertices_.begin(), vertices_.end());
    return Status::ok;
}

Status Mline::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // The whole list is checked before any vertex moves, so a bad index leaves the multiline as it
    // was.
    for (int i : indices)
        if (i < 0 || i >= numVertices())
            return Status::invalidIndex;
    if (indices.empty())
        return Status::ok;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    for (int i : indices)
        vertices_[static_cast<std::size_t>(i)] += offset;
    return Status::ok;
}

Status Mline::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d&, const Point3d&, const Matrix3d&,
                                Point3dArray& snapPoints, IntArray&) const
{
    if (mode != OsnapMode::end && mode != OsnapMode::mid)
        return Status::ok;
    // Snapping works on the element lines and not on the vertices, which need not lie on any
    // element. End mode gives all their points, corners included, and mid mode one point for each
    // pair of neighbours.
    for (const Point3dArray& line : elementLines()) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (mode == OsnapMode::end)
                snapPoints.push_back(line[i]);
            else if (i + 1 < line.size())
                snapPoints.push_back(line[i] + (line[i + 1] - line[i]) / 2.0);
        }
    }
    return Status::ok;
}

void Mline::subList() const
{
    Entity::subList();
    OpenedObject<MlineStyle> style(style_, OpenMode::forRead);
    EntityListing listing;
    listing.text(L"Style", style ? style->name() : std::wstring())
        .integer(L"Justification", justification_)
        .number(L"Scale", scale_)
        .text(L"Closed", closedMline() ? L"Yes" : L"No");
    for (const Point3d& v : vertices_)
        listing.point(L"Vertex", v);
    listing.print();
}

Status Mline::subObjectToDatabase(Database* db)
{
    // A style chosen earlier is kept. Otherwise the database's current one is stored before the
    // base class goes on.
    if (style_.isNull() && db)
        style_ = db->cmlstyle();
    return Entity::subObjectToDatabase(db);
}

// Filing ------------------------------------------------------------------

Status Mline::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // The values carry no labels, so dwgInFields() has to read them in the same order and widths.
    // A change here needs its counterpart there.
    filer->writeHardPointerId(style_);
    filer->writeInt16(static_cast<std::int16_t>(justification_));
    filer->writeDouble(scale_);
    filer->writeVector3d(normal_);
    filer->writeInt16(static_cast<std::int16_t>(flags_));
    filer->writeInt32(numVertices());
    for (const Point3d& v : vertices_)
        filer->writePoint3d(v);
    return filer->filerStatus();
}

Status Mline::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    std::int16_t justification = 0, flags = 0;
    filer->readHardPointerId(&style_);
    filer->readInt16(&justification);
    filer->readDouble(&scale_);
    filer->readVector3d(&normal_);
    filer->readInt16(&flags);
    // Vertices are gathered locally, so the present ones stay in place if the count or the values
    // are refused.
    Point3dArray vertices;
    const auto readVertex = [&] {
        Point3d p;
        filer->readPoint3d(&p);
        vertices.push_back(p);
    };
    if (const Status s = readCounted(filer, readVertex); s != Status::ok)
        return s;
    if (justification < kTop || justification > kBottom || scale_ == 0.0)
        return Status::invalidInput;
    justification_ = static_cast<MlineJustification>(justification);
    // Other bits are dropped, kHasVertices among them, because vertices_ already tells whether
    // there are any.
    flags_ = flags & (kClosed | kNoStartCaps | kNoEndCaps);
    normal_ = curvesupport::unitNormal(normal_);
    vertices_ = std::move(vertices);
    return Status::ok;
}

namespace {

// The groups of a drawing file that a multiline makes from its style and
// vertices; the reader gathers the style and the normal here too.
struct MlineDxfHead {
    std::wstring styleName;
    ObjectId style;
    std::int16_t vertices = 0;
    std::int16_t elements = 0;
    Point3d start;
    Vector3d normal = Vector3d::kZAxis;
};

// The drawing-file groups of a multiline, in file order: style name and
// reference, scale (0 refused), justification, flags, the counts of
// vertices and elements and the start point (which follow from the vertices
// and the style), normal and the vertices.
template <class Visit, class Real, class Flags, class Vertices>
void forEachMlineField(const Visit& visit, MlineDxfHead& head, Real& scale, Flags& justification, Flags& flags,
                       const Vertices& vertices)
{
    // The value types are template parameters so that one list serves both directions: the writer
    // passes const values and the reader ones it can fill. Group order and codes therefore cannot
    // drift apart.
    visit(DxfSubclass{L"AcDbMline"});
    visit(dxfField(2, head.styleName));
    visit(dxfField(340, head.style));
    visit(dxfField(40, scale, [](double& value) { return value != 0.0; }));
    visit(dxfField(70, justification));
    visit(dxfField(71, flags));
    // The counts and the start point are passed as const, so reading cannot store into them. The
    // vertices come from the run at the end.
    visit(dxfField(72, std::as_const(head.vertices)));
    visit(dxfField(73, std::as_const(head.elements)));
    visit(dxfField(10, std::as_const(head.start)));
    visit(dxfField(210, head.normal));
    visit(vertices);
}

} // namespace

Status Mline::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    const Look l = look();
    OpenedObject<MlineStyle> style(style_, OpenMode::forRead);
    // Without a style that can be opened the name falls back to Standard, in line with the default
    // style that look() uses for the element count.
    MlineDxfHead head{style ? style->name() : std::wstring(L"Standard"),
                      style_,
                      static_cast<std::int16_t>(numVertices()),
                      static_cast<std::int16_t>(l.elements.size()),
                      vertices_.empty() ? Point3d() : vertices_.front(),
                      normal_};
    const std::int16_t justification = static_cast<std::int16_t>(justification_);
    // The vertex bit is added to the written value alone. A closed multiline with vertices and
    // both caps on gives 2 | 1 = 3.
    const std::int16_t flags = static_cast<std::int16_t>(flags_ | (vertices_.empty() ? 0 : kHasVertices));
    // Each vertex with its direction, its miter and the parameters of every
    // element there; readers take the vertices alone (the rest is derived
    // from the style).
    const auto vertexRun = dxfRunOut([&](DxfFiler* f) {
        const std::vector<Corner> c = corners(l);
        for (std::size_t i = 0; i < vertices_.size(); ++i) {
            f->writePoint3d(11, vertices_[i]);
            f->writeVector3d(12, c[i].out);
            f->writeVector3d(13, c[i].miter);
            for (const Element& e : l.elements) {
                // Announces the two 41 values that follow: the distance along the miter and the 0
                // at which the line begins.
                f->writeInt16(74, 2);
                f->writeDouble(41, miterDistance(c[i], e.offset));
                f->writeDouble(41, 0.0);
                f->writeInt16(75, 0);
            }
        }
    });
    forEachMlineField(DxfFieldWriter(filer), head, scale_, justification, flags, vertexRun);
    return filer->filerStatus();
}

Status Mline::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    MlineDxfHead head;
    // Groups the file leaves out keep what the multiline held.
    std::int16_t justification = static_cast<std::int16_t>(justification_);
    std::int16_t flags = static_cast<std::int16_t>(flags_);
    Point3dArray vertices;
    // Of the groups that dxfOutFields() writes for a vertex only code 11 is kept. corners() and
    // miterDistance() derive the directions, miters and parameters again.
    const auto vertexRun = dxfRunIn([&](const TypedValue& v) {
        if (v.code() != 11)
            return false;
        vertices.push_back(v.asPoint());
        return true;
    });
    readDxfFields(filer, [&](const auto& visit) {
        forEachMlineField(visit, head, scale_, justification, flags, vertexRun);
    });
    // A value out of range is ignored, and the multiline keeps the justification it had.
    if (justification >= kTop && justification <= kBottom)
        justification_ = static_cast<MlineJustification>(justification);
    // Whether there are vertices follows from them.
    flags_ = flags & (kClosed | kNoStartCaps | kNoEndCaps);
    // A file without group 210 gives the Z axis, the default in MlineDxfHead, and not the normal
    // held before.
    normal_ = curvesupport::unitNormal(head.normal);
    vertices_ = std::move(vertices);
    // A style later in the file is not read yet: its id is taken as it is.
    const RxClass* styleClass = head.style.objectClass();
    // An id whose class is not known is accepted. A null id, or one known to be of another class,
    // falls back to the style name in the dictionary, and without a database style_ stays as it
    // was.
    if (!head.style.isNull() && (!styleClass || styleClass->isDerivedFrom(MlineStyle::desc()))) {
        style_ = head.style;
    } else if (Database* db = RecordNames::databaseFor(filer, this)) {
        style_ = RecordNames::findEntry(db->mlineStyleDictionaryId(), head.styleName);
    }
    return filer->filerStatus();
}

} // namespace cad
