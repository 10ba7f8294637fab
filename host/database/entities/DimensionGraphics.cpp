/*
 * Turns a dimension's measured points into the lines, arcs, arrowheads and text that show it. The
 * constructor reads the dimension's variables once into scaled members; linear() and angular()
 * then work in 2D plane coordinates, and toWorld() lifts each result onto the normal's plane at
 * the elevation. Every entity passes through style() and lands in entities_, which this object
 * owns until take() hands the list over. textMiddle_ is set by text(), so textMiddle() has a
 * meaning only after a drawing call has got that far.
 */
#include "host/database/entities/DimensionGraphics.h"

#include "host/database/Database.h"
#include "host/database/LinetypeTable.h"
#include "host/database/TextStyleTable.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Dimension.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/RecordNames.h"
#include "host/database/entities/Solid.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cad {

namespace {

constexpr double kTiny = 1e-12;

// Text turned so that it reads from left to right or from the bottom up.
double readable(double angle)
{
    // The remainder lies in [-π, π], so one half turn is enough to bring it between -90° and 90°.
    // 135° becomes -45°, and -90° becomes 90° so that vertical text reads upward; the 1e-9 keeps
    // rounding from flipping text that is exactly vertical.
    angle = std::remainder(angle, kTwoPi);
    if (angle > kPi / 2 + 1e-9)
        angle -= kPi;
    else if (angle <= -kPi / 2 + 1e-9)
        angle += kPi;
    return angle;
}

Vector2d unit(const Vector2d& v, const Vector2d& fallback)
{
    const double len = v.length();
    return len > kTiny ? v / len : fallback;
}

// Where the lines (a, along u) and (b, along v) meet; false when parallel.
bool meet(const Point2d& a, const Vector2d& u, const Point2d& b, const Vector2d& v, Point2d& at)
{
    const double cross = u.crossProduct(v);
    // On failure `at` is left untouched, so callers can preset it with a fallback point.
    if (std::fabs(cross) <= kTiny * std::max(1.0, u.length() * v.length()))
        return false;
    // Crossing a + u·t - b with v must give 0, which yields t. With a (0,0), u (0,1), b (5,3), v
    // (1,0): t = -3 / -1 = 3, so they meet at (0,3).
    at = a + u * ((b - a).crossProduct(v) / cross);
    return true;
}

Database* databaseOf(const Dimension& dim) { return dim.database() ? dim.database() : workingDatabase(); }

} // namespace

DimensionGraphics::DimensionGraphics(const Dimension& dimension, double elevation, bool resolved)
    : dim_(dimension), normal_(dimension.normal()), elevation_(elevation), resolved_(resolved)
{
    double measured = 0.0;
    dim_.measurement(measured);
    dim_.formatMeasurement(text_, measured, dim_.dimensionText());
    scale_ = dim_.dimscale();
    // Lengths are multiplied by the overall scale here and nowhere else: a size of 2.5 at scale 2
    // is drawn as 5.
    arrowSize_ = dim_.dimasz() * scale_;
    textHeight_ = dim_.dimtxt() * scale_;
    // Only the size of the gap counts here, not its sign.
    gap_ = std::fabs(dim_.dimgap()) * scale_;
    extOffset_ = dim_.dimexo() * scale_;
    extExtension_ = dim_.dimexe() * scale_;
    tickSize_ = dim_.dimVar(142).asReal() * scale_;
    colorLines_ = static_cast<int>(dim_.dimVar(176).asInt());
    colorExtensions_ = static_cast<int>(dim_.dimVar(177).asInt());
    colorText_ = static_cast<int>(dim_.dimVar(178).asInt());
    textPlacement_ = dim_.dimtad();
    suppressExt1_ = dim_.dimVar(75).asInt() != 0;
    suppressExt2_ = dim_.dimVar(76).asInt() != 0;
    arrowBlock_ = dim_.dimVar(342).asId();
    textStyle_ = dim_.dimVar(340).asId();
    // A dimension without a text style uses "Standard", or failing that the database's current
    // text style.
    if (Database* db = databaseOf(dim_); db && textStyle_.isNull()) {
        textStyle_ = RecordNames::find(db->textStyleTableId(), L"Standard");
        if (textStyle_.isNull())
            textStyle_ = db->textstyle();
    }
}

DimensionGraphics::~DimensionGraphics()
{
    // Only entities that were never taken are still in the list here.
    for (Entity* e : entities_)
        delete e;
}

// The exchange leaves the member empty, so the destructor cannot delete what the caller now owns.
EntityArray DimensionGraphics::take() { return std::exchange(entities_, {}); }

Point2d DimensionGraphics::toPlane(const Point3d& world) const
{
    // The height above the plane is dropped; toWorld() puts elevation_ in its place, so a point
    // off the plane does not come back to where it was.
    const Point3d p = Matrix3d::worldToPlane(normal_) * world;
    return Point2d(p.x, p.y);
}

Point3d DimensionGraphics::toWorld(const Point2d& plane) const
{
    return Matrix3d::planeToWorld(normal_) * Point3d(plane.x, plane.y, elevation_);
}

void DimensionGraphics::style(Entity& entity, int color) const
{
    Database* db = databaseOf(dim_);
    if (resolved_) {
        entity.setPropertiesFrom(&dim_);
        // Colour 0 is ByBlock, which in this mode means keeping the colour just copied from the
        // dimension.
        if (color != 0)
            entity.setColorIndex(color);
        return;
    }
    // Inside a dimension block, ByBlock properties and layer "0" let the entities follow the
    // dimension that shows the block.
    entity.setColorIndex(color);
    entity.setLineWeight(LineWeight::byBlock);
    if (db) {
        entity.setLayer(RecordNames::find(db->layerTableId(), L"0"), true, true);
        if (const ObjectId byBlock = RecordNames::find(db->linetypeTableId(), L"ByBlock"); !byBlock.isNull())
            entity.setLinetype(byBlock);
    }
}

void DimensionGraphics::line(const Point2d& a, const Point2d& b, int color)
{
    auto* l = new Line(toWorld(a), toWorld(b));
    l->setNormal(normal_);
    style(*l, color);
    entities_.push_back(l);
}

void DimensionGraphics::arc(const Point2d& center, double radius, double startAngle, double endAngle)
{
    auto* a = new Arc(toWorld(center), normal_, radius, startAngle, endAngle);
    style(*a, colorLines_);
    entities_.push_back(a);
}

// `along` points from the tip into the dimension line.
void DimensionGraphics::arrowhead(const Point2d& tip, const Vector2d& along)
{
    // Ticks win over both arrow blocks and triangles, whatever the arrow size.
    if (tickSize_ > 0.0) {
        // For a unit `along` the sum has length √2, so the division makes a unit vector at 45°.
        // The tick reaches tickSize_ to each side of the tip, twice that in all.
        const Vector2d slant = (along + along.perpVector()) / std::sqrt(2.0) * tickSize_;
        line(tip - slant, tip + slant, colorLines_);
        return;
    }
    if (arrowSize_ <= 0.0)
        return;
    if (!arrowBlock_.isNull()) {
        // Arrow blocks are drawn one unit long pointing along +X from their tip.
        auto* ref = new BlockReference(toWorld(tip), arrowBlock_);
        ref->setNormal(normal_);
        ref->setScaleFactors(Scale3d(arrowSize_));
        // `along` leads inward while the block points outward, hence the negation: at the left end
        // of a horizontal line the block is turned by 180°.
        ref->setRotation((-along).angle());
        style(*ref, colorLines_);
        entities_.push_back(ref);
        return;
    }
    // The triangle is a third as wide as it is long: size 3 with its tip at (0,0) and along (1,0)
    // has base corners (3,0.5) and (3,-0.5).
    const Point2d base = tip + along * arrowSize_;
    const Vector2d side = along.perpVector() * (arrowSize_ / 6.0);
    auto* s = new Solid(toWorld(tip), toWorld(base + side), toWorld(base - side));
    s->setNormal(normal_);
    style(*s, colorLines_);
    entities_.push_back(s);
}

double DimensionGraphics::textWidth() const
{
    // A temporary text with the same style and contents is measured; it never joins entities_.
    MText probe;
    probe.setTextStyle(textStyle_);
    probe.setTextHeight(textHeight_ > 0.0 ? textHeight_ : 1.0);
    probe.setContents(text_);
    return probe.actualWidth();
}

void DimensionGraphics::text(const Point2d& middle, double angle)
{
    // Set before the empty check, so textMiddle() has its point even when no text is drawn.
    textMiddle_ = dim_.isUsingDefaultTextPosition() ? middle : toPlane(dim_.textPosition());
    if (text_.empty())
        return;
    // A rotation set on the dimension replaces the computed angle rather than adding to it; 0
    // means follow the line.
    if (dim_.textRotation() != 0.0)
        angle = dim_.textRotation();
    auto* t = new MText();
    t->setNormal(normal_);
    t->setTextStyle(textStyle_);
    if (textHeight_ > 0.0)
        t->setTextHeight(textHeight_);
    t->setAttachment(MText::kMiddleCenter);
    t->setLocation(toWorld(textMiddle_));
    t->setRotation(angle);
    t->setContents(text_);
    style(*t, colorText_);
    entities_.push_back(t);
}

void DimensionGraphics::linear(const Point2d& x1, const Point2d& x2, const Point2d& dimLinePoint,
                               const Vector2d& direction, double oblique)
{
    const Vector2d along = unit(direction, Vector2d::kXAxis);
    Vector2d across = along.perpVector();
    if (oblique != 0.0) {
        // The oblique angle is measured from the plane's X axis, not from the dimension line. One
        // parallel to the dimension line would never reach it, so the perpendicular stays.
        const Vector2d slanted(std::cos(oblique), std::sin(oblique));
        if (std::fabs(slanted.crossProduct(along)) > 1e-9)
            across = slanted;
    }
    Point2d f1 = x1, f2 = x2;
    // The feet are where the extension lines cross the dimension line: x1 (0,0), x2 (10,0) and a
    // horizontal line through (5,4) give (0,4) and (10,4).
    meet(x1, across, dimLinePoint, along, f1);
    meet(x2, across, dimLinePoint, along, f2);

    const Point2d origins[2] = {x1, x2};
    const Point2d feet[2] = {f1, f2};
    const bool suppressed[2] = {suppressExt1_, suppressExt2_};
    for (int i = 0; i < 2; ++i) {
        // Taken from origin to foot, so offset and extension work on either side of the points.
        // With offset 1 and extension 2, the line from (0,0) to foot (0,4) runs from (0,1) to
        // (0,6).
        const Vector2d out = unit(feet[i] - origins[i], across);
        if (!suppressed[i])
            line(origins[i] + out * extOffset_, feet[i] + out * extExtension_, colorExtensions_);
    }

    // Runs from the first foot to the second, which may be opposite to `along`; the arrowheads
    // need this order to lead inward.
    const Vector2d lineDir = unit(f2 - f1, along);
    const Point2d mid = f1 + (f2 - f1) * 0.5;
    const double angle = readable(lineDir.angle());
    // Derived from the readable angle, not lineDir, so "above" is as the text is read even when
    // the line runs right to left.
    const Vector2d up = Vector2d(std::cos(angle), std::sin(angle)).perpVector();
    if (textPlacement_ == 0 && dim_.isUsingDefaultTextPosition() && !text_.empty()) {
        // Centred text sits in a gap of the dimension line.
        const double half = textWidth() / 2 + gap_;
        const double length = f1.distanceTo(f2);
        // With length 20, text width 6 and gap 1, half is 4 and the pieces cover 0 to 6 and 14 to
        // 20. If the text does not fit, neither piece is drawn.
        if (2 * half < length) {
            line(f1, mid - lineDir * half, colorLines_);
            line(mid + lineDir * half, f2, colorLines_);
        }
        text(mid, angle);
    } else {
        line(f1, f2, colorLines_);
        text(mid + up * (gap_ + textHeight_ / 2), angle);
    }
    arrowhead(f1, lineDir);
    arrowhead(f2, -lineDir);
}

bool DimensionGraphics::angularSector(const Point2d& start1, const Point2d& end1, const Point2d& start2,
                                      const Point2d& end2, const Point2d& arcPoint, Point2d& center,
                                      double& startAngle, double& sweep)
{
    const Vector2d d1 = end1 - start1, d2 = end2 - start2;
    if (d1.length() <= kTiny || d2.length() <= kTiny || !meet(start1, d1, start2, d2, center))
        return false;
    // Two crossing lines send four rays from the centre, and the sorted angles bound four sectors.
    DoubleArray rays{d1.angle(), (-d1).angle(), d2.angle(), (-d2).angle()};
    std::sort(rays.begin(), rays.end());
    const double at = (arcPoint - center).angle();
    // Starting at the last ray covers a point before the first one. With rays at 30°, 100°, 210°
    // and 280°, a point at 10° picks 280°, and the sweep 30 - 280 = -250 becomes 110.
    std::size_t k = rays.size() - 1; // the ray before the arc point, counterclockwise
    for (std::size_t i = 0; i < rays.size(); ++i)
        if (rays[i] <= at)
            k = i;
    startAngle = rays[k];
    sweep = rays[(k + 1) % rays.size()] - startAngle;
    if (sweep <= 0.0)
        sweep += kTwoPi;
    return true;
}

void DimensionGraphics::angular(const Point2d& start1, const Point2d& end1, const Point2d& start2,
                                const Point2d& end2, const Point2d& arcPoint)
{
    Point2d center;
    double from = 0.0, sweep = 0.0;
    if (!angularSector(start1, end1, start2, end2, arcPoint, center, from, sweep))
        return;
    const double radius = center.distanceTo(arcPoint);
    if (radius <= kTiny)
        return;
    const Vector2d d1 = unit(end1 - start1, Vector2d::kXAxis);
    for (const double angle : {from, from + sweep}) {
        const Vector2d ray(std::cos(angle), std::sin(angle));
        // A ray with no cross product against the first line lies on it, in either direction;
        // otherwise it belongs to the second.
        const bool first = std::fabs(ray.crossProduct(d1)) < 1e-9;
        if (first ? suppressExt1_ : suppressExt2_)
            continue;
        const Point2d& a = first ? start1 : start2;
        const Point2d& b = first ? end1 : end2;
        // Signed distances of the line's ends along the ray. An arc radius between them meets the
        // line itself and needs no extension.
        const double ta = (a - center).dotProduct(ray), tb = (b - center).dotProduct(ray);
        const double lo = std::min(ta, tb), hi = std::max(ta, tb);
        if (radius >= lo && radius <= hi)
            continue;
        // The extension starts at the nearer end and passes the arc. With offset 1, extension 2
        // and radius 10, a line spanning 2 to 6 gives 7 to 12, and one spanning 14 to 20 gives 13
        // to 8.
        const double sign = radius > hi ? 1.0 : -1.0;
        const double near = radius > hi ? hi : lo;
        line(center + ray * (near + sign * extOffset_), center + ray * (radius + sign * extExtension_),
             colorExtensions_);
    }
    arc(center, radius, from, from + sweep);
    const Vector2d startRay(std::cos(from), std::sin(from)), endRay(std::cos(from + sweep), std::sin(from + sweep));
    // The tangents lead counterclockwise at the start and clockwise at the end, so both point into
    // the arc.
    arrowhead(center + startRay * radius, startRay.perpVector());
    arrowhead(center + endRay * radius, -endRay.perpVector());
    const double mid = from + sweep / 2;
    const Vector2d radial(std::cos(mid), std::sin(mid));
    const Point2d onArc = center + radial * radius;
    // Text follows the tangent at mid-sweep: a sector from 0° to 90° gives 135°, turned to -45°.
    const double angle = readable(mid + kPi / 2);
    text(textPlacement_ == 0 ? onArc : onArc + radial * (gap_ + textHeight_ / 2), angle);
}

} // namespace cad
