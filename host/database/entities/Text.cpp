/*
 * Keeps a single line of text whose stored position, rotation, height and width factor are partly
 * inputs and partly results. placement() works out the effective values from the reference points,
 * the justification modes and the measured width of the string, and applyAlignment() writes them
 * back into the members. Setters that can change the layout end in that write-back, while drawing,
 * extents, grips, listing and DXF output call placement() afresh and so do not depend on it having
 * run. DWG output files the members as they stand. Reading either format stores the filed values
 * without realigning them.
 */
#include "host/database/entities/Text.h"

#include "host/base/RxClass.h"
#include "host/database/CopyMembers.h"
#include "host/database/Database.h"
#include "host/database/entities/BoxOutline.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/DxfReadRules.h"
#include "host/database/entities/Ecs.h"
#include "host/database/entities/EntityListing.h"
#include "host/database/entities/RecordNames.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/gi/FontModel.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiTextLayout.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Text, Entity, L"TEXT", [] { return new Text(); })

namespace {


// The width factor (41): filed when not 1, read when positive.
template <class T> DxfField<T> widthFactorField(T& factor)
{
    return {41, factor, DxfWrite::unlessDefault, 1.0, false, &readPositive};
}

// In these two modes position_ and alignmentPoint_ are both inputs, the ends of the base line, and
// the text is scaled to span them. In the others, except left on the base line, alignmentPoint_
// alone fixes the place and position_ is derived from it.
bool isTwoPointMode(TextHorzMode mode) { return mode == TextHorzMode::aligned || mode == TextHorzMode::fit; }

// How far the style's descenders reach below the base line.
double fontDescent(const GiTextStyle& style)
{
    // The font model gives the descent for a text size of 1, so the style must already carry its
    // final size: a descent of 0.3 at size 2 reaches 0.6 below the base line.
    return FontModel::forFonts(style.fileName(), style.typeface()).descent(U'g') * style.textSize();
}

} // namespace

Text::Text() = default;

// A height that is zero, negative or not a number becomes 2.5, so that the rule of a positive
// height, which setHeight() and dwgInFields() also enforce, holds from the start.
Text::Text(const Point3d& position, const std::wstring& text, ObjectId style, double height, double rotation)
    : position_(position), alignmentPoint_(position), height_(height > 0.0 ? height : 2.5), rotation_(rotation),
      textStyle_(style), textString_(text)
{
}

// True when position_ itself is the reference; placement() then returns the members unchanged and
// alignmentPoint_ has no influence on where the text stands.
bool Text::isDefaultAlignment() const
{
    return horizontalMode_ == TextHorzMode::left && verticalMode_ == TextVertMode::base;
}

// Common end of the setters that can alter the layout. Call it only after assertWriteEnabled() has
// succeeded, because it writes members.
Status Text::textChanged()
{
    applyAlignment();
    return Status::ok;
}

Status Text::setPosition(const Point3d& position)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // A left-aligned text takes its alignment point along, so that a later
    // change of justification keeps the text where it is.
    if (isDefaultAlignment())
        alignmentPoint_ = position;
    // This lasts for left-aligned and two-point texts. In the other modes textChanged() derives
    // position_ from alignmentPoint_ again, so such a text is moved with setAlignmentPoint().
    position_ = position;
    return textChanged();
}

Status Text::setAlignmentPoint(const Point3d& point)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // With default alignment this is only stored, as the text stays at position_. In a two-point
    // mode it moves the far end of the base line and so changes the rotation, and the height or
    // width factor too.
    alignmentPoint_ = point;
    return textChanged();
}

Status Text::setNormal(const Vector3d& normal)
{
    // Tested before normalising, since a vector without length has no direction to keep. The axes
    // and the rotation are all built on a unit normal.
    if (normal.length() <= kNoDirection)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    normal_ = normal.normal();
    return textChanged();
}

Status Text::setThickness(double thickness)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Thickness has no part in the layout, so no realignment is needed.
    thickness_ = thickness;
    return Status::ok;
}

Status Text::setOblique(double angle)
{
    // The remainder folds the angle into -90 to 90 degrees, as slants half a turn apart are the
    // same: 350 degrees becomes -10 and passes, 88 is refused. The limit keeps the slant away from
    // 90 degrees, where its tangent has no bound. The angle is stored as given, not folded.
    if (std::abs(std::remainder(angle, kPi)) > curvesupport::toRadians(85.0))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    oblique_ = angle;
    return textChanged();
}

Status Text::setRotation(double angle)
{
    if (!std::isfinite(angle))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // In the aligned and fit modes the direction between the two points replaces this angle at
    // once.
    rotation_ = angle;
    return textChanged();
}

Status Text::setHeight(double height)
{
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(height > 0.0) || !std::isfinite(height))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // An aligned text is fitted again straight away: if it spans 10 units at height 2, setting 4
    // makes it 20 wide, the scale is 0.5 and the height returns to 2. A fit text keeps the new
    // height and changes its width factor instead.
    height_ = height;
    return textChanged();
}

Status Text::setWidthFactor(double factor)
{
    if (!(factor > 0.0) || !std::isfinite(factor))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The counterpart of setHeight(): a fit text has this factor recomputed to span its points,
    // while an aligned one keeps it and adapts its height.
    widthFactor_ = factor;
    return textChanged();
}

Status Text::mirrorInX(bool mirrored)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Only this one bit changes, so the upside-down flag survives. Realigning is needed because
    // the glyph axis turns round: a right-aligned text must now start on the other side of its
    // alignment point.
    generation_ = mirrored ? generation_ | kBackward : generation_ & ~kBackward;
    return textChanged();
}

Status Text::mirrorInY(bool mirrored)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    generation_ = mirrored ? generation_ | kUpsideDown : generation_ & ~kUpsideDown;
    return textChanged();
}

// Stores the mode without realigning, unlike most setters here. The derived members stay as they
// were until the next realigning setter, adjustAlignment() or subClose(); placement() follows the
// new mode at once.
Status Text::setHorizontalMode(TextHorzMode mode)
{
    if (static_cast<int>(mode) < 0 || static_cast<int>(mode) > 5)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    horizontalMode_ = mode;
    return Status::ok;
}

// Leaves the derived members alone in the same way as setHorizontalMode(). The mode has no effect
// while the horizontal mode is aligned, fit or middle.
Status Text::setVerticalMode(TextVertMode mode)
{
    if (static_cast<int>(mode) < 0 || static_cast<int>(mode) > 3)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    verticalMode_ = mode;
    return Status::ok;
}

Status Text::setTextString(const std::wstring& text)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // A new string generally has a new width, which shifts a centred or right-aligned start point
    // and rescales a two-point text.
    textString_ = text;
    return textChanged();
}

Status Text::setTextStyle(ObjectId styleId)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    textStyle_ = styleId;
    return textChanged();
}

// Brings the stored members up to date on request, for instance after a mode setter. The database
// argument is not used; styleFor() takes the text's own database().
Status Text::adjustAlignment(const Database*)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    return textChanged();
}

// Repeating this does not make the values drift: one-point modes start from alignmentPoint_ each
// time, and two-point modes leave a size that already fits untouched.
void Text::applyAlignment()
{
    const Placement p = placement();
    position_ = p.position;
    rotation_ = p.rotation;
    height_ = p.height;
    widthFactor_ = p.widthFactor;
}

GiTextStyle Text::styleFor(double height, double widthFactor) const
{
    GiTextStyle style;
    // The record comes first so that the text's own height, width factor and slant override what
    // it holds. A null style leaves the defaults of GiTextStyle in place.
    if (!textStyle_.isNull())
        style.fromTextStyleRecord(textStyle_);
    style.setTextSize(height);
    style.setXScale(widthFactor);
    style.setObliquingAngle(oblique_);
    // Comes last, once the style is complete.
    style.loadStyleRec(database());
    return style;
}

GiTextStyle Text::giTextStyle() const
{
    const Placement p = placement();
    return styleFor(p.height, p.widthFactor);
}

// The direction in which the glyphs advance, which for backward text is opposite to the rotation
// angle.
Vector3d Text::glyphXAxis(double rotation) const
{
    return Ecs::direction(normal_, rotation) * (isMirroredInX() ? -1.0 : 1.0);
}

// The up direction of the glyphs. The cross product gives the axis a quarter turn counterclockwise
// from the base line as seen from the tip of the normal.
Vector3d Text::glyphYAxis(double rotation) const
{
    return normal_.crossProduct(Ecs::direction(normal_, rotation)) * (isMirroredInY() ? -1.0 : 1.0);
}

// Maps layout coordinates, with the origin at the start of the base line, to the world. With one
// mirror flag set the frame is left-handed; with both set it amounts to a half turn.
Matrix3d Text::glyphToWorld(const Placement& p) const
{
    Matrix3d m;
    return m.setCoordSystem(p.position, glyphXAxis(p.rotation), glyphYAxis(p.rotation), normal_);
}

Text::Placement Text::placement() const
{
    // Starts from the stored values, so each early return below yields a usable placement.
    Placement p{position_, rotation_, height_, widthFactor_};
    if (isDefaultAlignment())
        return p;
    if (isTwoPointMode(horizontalMode_)) {
        const Vector3d baseLine = alignmentPoint_ - position_;
        // Drops the part of the base line along the normal, because rotation and width are
        // measured in the text plane. Points that coincide there give no direction, and the stored
        // values are kept.
        const Vector3d inPlane = baseLine - normal_ * baseLine.dotProduct(normal_);
        const double length = inPlane.length();
        if (length <= kNoDirection)
            return p;
        // Backward glyphs advance against the rotation angle, so the angle is taken the opposite
        // way round; the text then still runs from position_ to alignmentPoint_.
        p.rotation = Ecs::angleOf(normal_, isMirroredInX() ? -inPlane : inPlane);
        // The advance width is measured at the current size, which makes length / width the
        // correction. An empty width gives a scale of 1 and so no change.
        const double width = GiTextLayout(styleFor(p.height, p.widthFactor), displayString()).advanceSize().x;
        // A size that already fits is kept bit for bit: scaling it again
        // would change its last digits at every save.
        const double scale = width > 0.0 ? length / width : 1.0;
        // Example: points 10 apart and a width of 5 give a scale of 2. An aligned text goes from
        // height 2 to 4 and grows in both directions; a fit text keeps height 2 and its width
        // factor goes from 1 to 2. A scale that would overflow is ignored.
        if (std::fabs(scale - 1.0) > 1e-12 && std::isfinite(p.height * scale * p.widthFactor)) {
            if (horizontalMode_ == TextHorzMode::aligned)
                p.height *= scale;
            else
                p.widthFactor *= scale;
        }
        return p;
    }
    const GiTextStyle style = styleFor(p.height, p.widthFactor);
    const GiTextLayout layout(style, displayString());
    const double width = layout.advanceSize().x;
    // x and y are the reference point in glyph coordinates, measured from the start of the base
    // line.
    double x = 0.0;
    if (horizontalMode_ == TextHorzMode::center || horizontalMode_ == TextHorzMode::middle)
        x = width / 2.0;
    else if (horizontalMode_ == TextHorzMode::right)
        x = width;
    double y = 0.0;
    // Middle centres on the ink actually drawn and ignores the vertical mode, whereas the vertical
    // middle below takes half the height whatever the letters are.
    if (horizontalMode_ == TextHorzMode::middle) {
        Point2d lo, hi;
        layout.inkBox(lo, hi);
        y = (lo.y + hi.y) / 2.0;
    } else if (verticalMode_ == TextVertMode::bottom) {
        // Negative because the reference lies below the base line: with a descent of 0.6 the base
        // line is set 0.6 above the alignment point.
        y = -fontDescent(style);
    }
    else if (verticalMode_ == TextVertMode::middle)
        y = p.height / 2.0;
    else if (verticalMode_ == TextVertMode::top)
        y = p.height;
    // Steps back from the reference along the glyph axes, which include the mirror flags. A
    // right-aligned text 6 wide at (10, 0) with no rotation starts at (4, 0), or at (16, 0) when
    // backward.
    p.position = alignmentPoint_ - glyphXAxis(p.rotation) * x - glyphYAxis(p.rotation) * y;
    return p;
}

Status Text::getBoundingPoints(Point3dArray& points) const
{
    const Placement p = placement();
    Point2d lo, hi;
    GiTextLayout(styleFor(p.height, p.widthFactor), displayString()).inkBox(lo, hi);
    const Matrix3d m = glyphToWorld(p);
    // The order is top left, top right, bottom left, bottom right in the glyph frame, not round
    // the outline. For mirrored text these names do not match the sides seen in the world.
    points = {m * Point3d(lo.x, hi.y, 0), m * Point3d(hi.x, hi.y, 0), m * Point3d(lo.x, lo.y, 0),
              m * Point3d(hi.x, lo.y, 0)};
    return Status::ok;
}

// The ink box relative to the start point, with neither position nor rotation applied. Mirroring
// negates and swaps the limits so that the lower left stays the smaller: 0 to 6 becomes -6 to 0.
// The pair holds copies, so neither limit is overwritten before it is read.
Status Text::textBox(Point3d& lowerLeft, Point3d& upperRight) const
{
    const Placement p = placement();
    Point2d lo, hi;
    GiTextLayout(styleFor(p.height, p.widthFactor), displayString()).inkBox(lo, hi);
    if (isMirroredInX())
        std::tie(lo.x, hi.x) = std::pair(-hi.x, -lo.x);
    if (isMirroredInY())
        std::tie(lo.y, hi.y) = std::pair(-hi.y, -lo.y);
    lowerLeft = Point3d(lo.x, lo.y, 0.0);
    upperRight = Point3d(hi.x, hi.y, 0.0);
    return Status::ok;
}

bool Text::subWorldDraw(GiWorldDraw* wd)
{
    const Placement p = placement();
    if (thickness_ != 0.0)
        wd->subEntityTraits().setThickness(thickness_);
    GiGeometry& geometry = wd->geometry();
    // Mirrored glyphs are drawn plainly under a reflection about the position.
    const Vector3d dir = Ecs::direction(normal_, p.rotation);
    const bool mirrored = generation_ != 0;
    if (mirrored) {
        // Both planes pass through the start point and are perpendicular to each other, so the
        // order of the two reflections does not matter.
        Matrix3d mirror;
        if (isMirroredInX())
            mirror = Matrix3d::mirroring(Plane(p.position, dir));
        if (isMirroredInY())
            mirror = mirror * Matrix3d::mirroring(Plane(p.position, normal_.crossProduct(dir)));
        geometry.pushModelTransform(mirror);
    }
    // The direction passed is the unmirrored one, since the pushed transform already does the
    // mirroring. The pop follows before any return, so the transform stack stays balanced even
    // when drawing was aborted.
    const bool aborted =
        geometry.text(p.position, normal_, dir, displayString(), -1, false, styleFor(p.height, p.widthFactor));
    if (mirrored)
        geometry.popModelTransform();
    return !aborted;
}

Status Text::subGetGeomExtents(Extents3d& extents) const
{
    Point3dArray corners;
    getBoundingPoints(corners);
    // Whatever the caller's box held is discarded. With a thickness, each corner is added a second
    // time at the far end of the extrusion.
    extents = Extents3d();
    for (const Point3d& c : corners) {
        extents.addPoint(c);
        if (thickness_ != 0.0)
            extents.addPoint(c + normal_ * thickness_);
    }
    return Status::ok;
}

// Carries the glyph axes through the transform and reads the new rotation, sizes and flags off
// their images. A failure returns before any member has changed.
Status Text::transformText(const Matrix3d& xform, bool allowShear)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const Placement p = placement();
    const Vector3d xImage = xform * glyphXAxis(p.rotation);
    const Vector3d yImage = xform * glyphYAxis(p.rotation);
    const Vector3d cross = xImage.crossProduct(yImage);
    const double xScale = xImage.length();
    // A transform that flattens the text to a line or a point leaves no plane to write it in.
    if (xScale <= kNoDirection || cross.length() <= kNoDirection)
        return Status::degenerateGeometry;
    // Compares relative to both lengths, so the test does not depend on scale. Scaling by 2 in x
    // and 3 in y passes for a text at 0 degrees, but at 45 degrees the axes no longer meet at a
    // right angle and it is refused.
    if (!allowShear && std::abs(xImage.dotProduct(yImage)) > 1e-9 * xScale * yImage.length())
        return Status::cannotScaleNonUniformly;
    // Cross points against the normal for text with one mirror flag, so its sign is taken from the
    // image of the old normal instead.
    const Vector3d normalImage = xform * normal_;
    Vector3d normal = cross.normal();
    if (normal.dotProduct(normalImage) < 0.0)
        normal = -normal;
    // The glyph frame keeps its up direction; a frame turned over by the
    // transform makes the text run backwards.
    const bool upsideDown = isMirroredInY();
    // Example: reflecting plain text in x turns its x axis to -x while the normal stays +Z. Cross
    // then points to -Z, the text becomes backward, and negating the image below gives a rotation
    // of 0. For text already upside down the test is inverted, as its frame was left-handed
    // before.
    const bool backward = (cross.dotProduct(normal) < 0.0) != upsideDown;
    const double heightScale = cross.length() / xScale; // the height across the image of the base line
    position_.transformBy(xform);
    alignmentPoint_.transformBy(xform);
    normal_ = normal;
    rotation_ = Ecs::angleOf(normal, xImage * (backward ? -1.0 : 1.0));
    height_ = p.height * heightScale;
    // Width grows with height times factor, so the height scale is divided out. Scaling by 2 along
    // the base line and 3 across it multiplies the height by 3 and the factor by 2/3, which leaves
    // the width doubled.
    widthFactor_ = p.widthFactor * xScale / heightScale;
    // Only the part of the extrusion along the new normal counts. The product is not negative
    // after the sign choice above, so the thickness keeps its sign.
    thickness_ *= normalImage.dotProduct(normal);
    generation_ = (backward ? kBackward : 0) | (upsideDown ? kUpsideDown : 0);
    applyAlignment();
    return Status::ok;
}

Status Text::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    Point3dArray corners;
    getBoundingPoints(corners);
    appendBoxOutline(corners, pieces);
    return Status::ok;
}

Status Text::subTransformBy(const Matrix3d& xform) { return transformText(xform, false); }

// Grip 0 is the start point and grip 1, present only when the text is not left-aligned on the base
// line, is the alignment point. subMoveGripPointsAt() relies on this numbering.
Status Text::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    grips.push_back(placement().position);
    if (!isDefaultAlignment())
        grips.push_back(alignmentPoint_);
    return Status::ok;
}

Status Text::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (indices.empty())
        return Status::ok;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // All indices are checked before anything moves, so a bad one cannot leave the text half
    // moved.
    for (int i : indices) {
        if (i < 0 || i > (isDefaultAlignment() ? 0 : 1))
            return Status::invalidIndex;
    }
    if (isTwoPointMode(horizontalMode_)) {
        for (int i : indices)
            (i == 0 ? position_ : alignmentPoint_) += offset;
    } else { // either grip moves the whole text
        // Applied once, however many grips are selected; otherwise picking both would move the
        // text twice as far.
        alignmentPoint_ += offset;
        position_ += offset;
    }
    return textChanged();
}

Status Text::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d&, const Point3d&, const Matrix3d&,
                               Point3dArray& snapPoints, IntArray&) const
{
    if (mode != OsnapMode::insertion)
        return Status::ok;
    // Snaps to the point that holds the text in place: the start point for left-aligned and
    // two-point text, the alignment point for the rest.
    const bool positionIsReference = isDefaultAlignment() || isTwoPointMode(horizontalMode_);
    snapPoints.push_back(positionIsReference ? placement().position : alignmentPoint_);
    return Status::ok;
}

void Text::subList() const
{
    Entity::subList();
    const Placement p = placement();
    // The justification is listed as one number with the horizontal mode in the tens: modes 2 and
    // 3 show as 23. The vertical mode never exceeds 3, so the digits cannot run together.
    EntityListing()
        .text(L"Style", RecordNames::nameOf(textStyle_))
        .point(L"Start point", p.position)
        .number(L"Height", p.height)
        .text(L"Text", textString_)
        .angle(L"Rotation angle", p.rotation)
        .number(L"Width scale factor", p.widthFactor)
        .angle(L"Obliquing angle", oblique_)
        .integer(L"Justification", static_cast<int>(horizontalMode_) * 10 + static_cast<int>(verticalMode_))
        .print();
}

Status Text::subObjectToDatabase(Database* db)
{
    // The style must be settled before realigning, because the measured width depends on its font.
    // A style already set is kept.
    if (textStyle_.isNull() && db)
        textStyle_ = db->textstyle();
    applyAlignment();
    return Entity::subObjectToDatabase(db);
}

Status Text::subClose()
{
    // Catches changes that did not realign, such as those of the mode setters, so that the members
    // agree with the modes once the text is closed.
    if (isModified())
        applyAlignment();
    return Entity::subClose();
}

void Text::copyTextFrom(const Text& other)
{
    // A new text field has to be added to this list, or copies will lack it.
    copyMembers(*this, other, &Text::position_, &Text::alignmentPoint_, &Text::normal_, &Text::thickness_,
                &Text::height_, &Text::rotation_, &Text::widthFactor_, &Text::oblique_, &Text::textStyle_,
                &Text::horizontalMode_, &Text::verticalMode_, &Text::generation_, &Text::textString_);
}

Status Text::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // The order and types are the file layout, and dwgInFields() must read them in exactly the
    // same sequence.
    filer->writePoint3d(position_);
    filer->writePoint3d(alignmentPoint_);
    filer->writeVector3d(normal_);
    filer->writeDouble(thickness_);
    filer->writeDouble(height_);
    filer->writeDouble(rotation_);
    filer->writeDouble(widthFactor_);
    filer->writeDouble(oblique_);
    filer->writeHardPointerId(textStyle_);
    filer->writeInt16(static_cast<std::int16_t>(horizontalMode_));
    filer->writeInt16(static_cast<std::int16_t>(verticalMode_));
    filer->writeInt16(static_cast<std::int16_t>(generation_));
    filer->writeString(textString_);
    return filer->filerStatus();
}

Status Text::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    // The modes and flags go through plain integers, so that numbers outside the enumerations are
    // refused before they are cast.
    std::int16_t horizontal = 0, vertical = 0, generation = 0;
    filer->readPoint3d(&position_);
    filer->readPoint3d(&alignmentPoint_);
    filer->readVector3d(&normal_);
    filer->readDouble(&thickness_);
    filer->readDouble(&height_);
    filer->readDouble(&rotation_);
    filer->readDouble(&widthFactor_);
    filer->readDouble(&oblique_);
    filer->readHardPointerId(&textStyle_);
    filer->readInt16(&horizontal);
    filer->readInt16(&vertical);
    filer->readInt16(&generation);
    filer->readString(&textString_);
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    // Checked only after the filer status, since values from a failed read mean nothing. The
    // negated comparisons also refuse NaN.
    if (horizontal < 0 || horizontal > 5 || vertical < 0 || vertical > 3 || !(height_ > 0.0) || !(widthFactor_ > 0.0))
        return Status::invalidInput;
    horizontalMode_ = static_cast<TextHorzMode>(horizontal);
    verticalMode_ = static_cast<TextVertMode>(vertical);
    // Bits other than the two mirror flags are dropped, as subWorldDraw() takes any nonzero value
    // to mean mirrored.
    generation_ = generation & (kBackward | kUpsideDown);
    normal_ = curvesupport::unitNormal(normal_);
    return Status::ok;
}

// The AcDbText values as a file holds them: the placement in the plane of
// the normal, the style by name, flags and modes as numbers. The alignment
// point goes through its setter, which notes that the file gave it.
struct Text::DxfForm {
    Point3d position;
    Point3d alignment;
    DxfWrite alignmentWrite = DxfWrite::always;
    bool alignmentRead = false;
    double height = 0.0;
    double rotation = 0.0;
    double widthFactor = 1.0;
    std::wstring styleName;
    std::int16_t generation = 0;
    std::int32_t horizontal = 0;
    Vector3d normal = Vector3d::kZAxis;

    Point3d alignmentPoint() const { return alignment; }
    void setAlignmentPoint(Point3d point)
    {
        alignment = point;
        alignmentRead = true;
    }
};

// One list serves both directions, so writing and reading cannot disagree on group codes. Values
// that need converting pass through the form; the string, thickness and slant are visited in the
// text itself, which is const when writing.
template <class Self, class Form, class Visit> void Text::forEachTextField(Self& self, Form& f, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbText"});
    visit(dxfField(10, f.position));
    visit(dxfField(40, f.height, &readPositive));
    visit(dxfField(1, self.textString_));
    visit(dxfThickness(self.thickness_));
    visit(dxfAngle(50, f.rotation, DxfWrite::unlessDefault));
    visit(dxfAngle(51, self.oblique_, DxfWrite::unlessDefault));
    visit(dxfField(7, f.styleName, DxfWrite::unlessDefault));
    visit(widthFactorField(f.widthFactor));
    visit(dxfField(71, f.generation, &readGeneration, DxfWrite::unlessDefault));
    visit(dxfField(72, f.horizontal, &readHorizontalMode, DxfWrite::unlessDefault));
    visit(dxfAccessor<Point3d>(11, f, &DxfForm::alignmentPoint, &DxfForm::setAlignmentPoint, f.alignmentWrite));
    visit(curvesupport::dxfNormal(f.normal));
}

// Texts file their vertical mode in a subclass of its own; attributes use
// group 73 for their field length.
template <class Vertical, class Visit> void Text::forEachDxfField(Vertical& vertical, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbText"});
    visit(dxfField(73, vertical, &readVerticalMode, DxfWrite::unlessDefault));
}

bool Text::readVerticalMode(std::int32_t& mode) { return mode >= 0 && mode <= 3; }
bool Text::readHorizontalMode(std::int32_t& mode) { return mode >= 0 && mode <= 5; }

// Unlike the mode checks, this repairs the value instead of refusing it: unknown bits are cleared
// and the rest is accepted.
bool Text::readGeneration(std::int16_t& flags)
{
    flags &= kBackward | kUpsideDown;
    return true;
}

Status Text::dxfOutTextGroups(DxfFiler* filer) const
{
    // Taken from placement() rather than the members, so the groups agree with the modes even if a
    // mode was set and not yet applied.
    const Placement p = placement();
    DxfForm f;
    f.position = curvesupport::toOcs(p.position, normal_);
    f.alignment = curvesupport::toOcs(alignmentPoint_, normal_);
    // A left-aligned text files the point only when it differs from the start, because the reader
    // falls back to the position when the group is missing.
    f.alignmentWrite = !isDefaultAlignment() || !alignmentPoint_.isEqualTo(p.position) ? DxfWrite::always
                                                                                        : DxfWrite::never;
    f.height = p.height;
    f.rotation = p.rotation;
    f.widthFactor = p.widthFactor;
    f.styleName = RecordNames::nameOf(textStyle_);
    f.generation = static_cast<std::int16_t>(generation_);
    f.horizontal = static_cast<std::int32_t>(horizontalMode_);
    f.normal = normal_;
    forEachTextField(*this, std::as_const(f), DxfFieldWriter(filer));
    return filer->filerStatus();
}

// A group left out keeps the text's value, but the position (the origin),
// the alignment point (the position) and the normal (+Z).
Status Text::dxfInTextGroups(DxfFiler* filer, const std::function<void(const TypedValue&)>& other)
{
    DxfForm f;
    // The form starts with the current values; this is what lets an omitted group leave them
    // unchanged.
    f.height = height_;
    f.rotation = rotation_;
    f.widthFactor = widthFactor_;
    f.generation = static_cast<std::int16_t>(generation_);
    f.horizontal = static_cast<std::int32_t>(horizontalMode_);
    const Status s = readDxfFields(
        filer, [&](const auto& visit) { forEachTextField(*this, f, visit); },
        [&](const TypedValue& v) {
            if (other)
                other(v);
        });
    height_ = f.height;
    rotation_ = f.rotation;
    widthFactor_ = f.widthFactor;
    generation_ = f.generation;
    horizontalMode_ = static_cast<TextHorzMode>(f.horizontal);
    // The normal is set before the points are converted, as their coordinates are relative to its
    // plane. Its group follows theirs in the list, so conversion has to wait until all groups are
    // in.
    normal_ = f.normal;
    position_ = curvesupport::toWcs(f.position, normal_);
    alignmentPoint_ = f.alignmentRead ? curvesupport::toWcs(f.alignment, normal_) : position_;
    // The style is filed by name and can only be looked up in a database; with no database or no
    // name the present style stays.
    if (Database* db = RecordNames::databaseFor(filer, this); db && !f.styleName.empty())
        textStyle_ = RecordNames::find(db->textStyleTableId(), f.styleName);
    return s;
}

Status Text::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    // The returned status can be ignored here, as the filer's own status is returned at the end.
    dxfOutTextGroups(filer);
    const auto vertical = static_cast<std::int32_t>(verticalMode_);
    forEachDxfField(vertical, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Text::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    // Starts from the current mode so that a file without group 73 keeps it. The callback reads
    // the group during the same pass as the shared text groups.
    auto vertical = static_cast<std::int32_t>(verticalMode_);
    const Status s =
        dxfInTextGroups(filer, [&](const TypedValue& v) { forEachDxfField(vertical, DxfFieldReader(v)); });
    verticalMode_ = static_cast<TextVertMode>(vertical);
    return s;
}

} // namespace cad
