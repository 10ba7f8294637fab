/*
 * Keeps formatted multi-line text as one coded string with its placement, and derives what is seen
 * from it on demand. layout() parses and arranges the contents in a flat local frame, and
 * localToWorld() carries that frame to the location; drawing, bounds and exploding use the two
 * together. The rotation is not stored but worked out from normal_ and direction_, which must stay
 * perpendicular unit vectors for the frame to hold. Setters with a restricted range check the
 * value before asking for write access. DXF reading and writing share one field list, with DxfForm
 * holding values whose file form differs from the member.
 */
#include "host/database/entities/MText.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/entities/BoxOutline.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/DxfReadRules.h"
#include "host/database/entities/Ecs.h"
#include "host/database/entities/EntityListing.h"
#include "host/database/entities/RecordNames.h"
#include "host/database/entities/Text.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/gi/GiCommonDraw.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <utility>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(MText, Entity, L"MTEXT", [] { return new MText(); })

namespace {

// Drawing files carry the contents in pieces of at most this many characters.
constexpr std::size_t kContentsChunk = 250;

bool isBlank(const std::wstring& s)
{
    // True for an empty string too, since all_of finds nothing that fails.
    return std::all_of(s.begin(), s.end(), [](wchar_t c) { return std::iswspace(c); });
}

// Line breaks of the contents in the form drawing files keep them.
std::wstring withParagraphCodes(const std::wstring& contents)
{
    // A newline becomes \P and a carriage return is dropped, so a CR LF pair yields one break, not
    // two.
    std::wstring out;
    for (wchar_t c : contents) {
        if (c == L'\n')
            out += L"\\P";
        else if (c != L'\r')
            out += c;
    }
    return out;
}

} // namespace

MText::MText() = default;

Status MText::setLocation(const Point3d& location)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    location_ = location;
    return Status::ok;
}

Status MText::setNormal(const Vector3d& normal)
{
    if (normal.length() <= kNoDirection)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // Must be read before normal_ changes, because rotation() is computed from both vectors. The
    // direction is then rebuilt in the new plane at the same angle, which keeps the two
    // perpendicular.
    const double angle = rotation();
    normal_ = normal.normal();
    direction_ = Ecs::direction(normal_, angle);
    return Status::ok;
}

Status MText::setDirection(const Vector3d& direction)
{
    // Removes the part along the normal: with normal +Z, (3,4,5) becomes (3,4,0) and is stored as
    // (0.6,0.8,0). A direction parallel to the normal leaves nothing and is refused.
    const Vector3d inPlane = direction - normal_ * direction.dotProduct(normal_);
    if (inPlane.length() <= kNoDirection)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    direction_ = inPlane.normal();
    return Status::ok;
}

double MText::rotation() const { return Ecs::angleOf(normal_, direction_); }

Status MText::setRotation(double angle)
{
    if (!std::isfinite(angle))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    direction_ = Ecs::direction(normal_, angle);
    return Status::ok;
}

Status MText::setWidth(double width)
{
    // The negated comparison also catches NaN, for which width < 0.0 would be false. Zero is a
    // valid width.
    if (!(width >= 0.0) || !std::isfinite(width))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    width_ = width;
    return Status::ok;
}

Status MText::setTextHeight(double height)
{
    // Unlike the width, a height of zero is refused; NaN fails here as well.
    if (!(height > 0.0) || !std::isfinite(height))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    textHeight_ = height;
    return Status::ok;
}

Status MText::setAttachment(AttachmentPoint attachment)
{
    // Relies on kTopLeft being the lowest and kBottomRight the highest attachment value.
    // dwgInFields and readAttachment test the same range.
    if (attachment < kTopLeft || attachment > kBottomRight)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    attachment_ = attachment;
    return Status::ok;
}

Status MText::setFlowDirection(FlowDirection direction)
{
    if (direction < kLtoR || direction > kByStyle)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    flowDirection_ = direction;
    return Status::ok;
}

Status MText::setLineSpacingStyle(LineSpacingStyle style)
{
    if (style != kAtLeast && style != kExactly)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    lineSpacingStyle_ = style;
    return Status::ok;
}

Status MText::setLineSpacingFactor(double factor)
{
    // Both limits are accepted and NaN is refused. readLineSpacingFactor repeats this range, so
    // the two must change together.
    if (!(factor >= 0.25 && factor <= 4.0))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    lineSpacingFactor_ = factor;
    return Status::ok;
}

Status MText::setTextStyle(ObjectId styleId)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    textStyle_ = styleId;
    return Status::ok;
}

Status MText::setContents(const std::wstring& contents)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    contents_ = contents;
    return Status::ok;
}

std::wstring MText::text() const { return MTextParser::plainText(MTextParser::parse(contents_, textHeight_)); }

GiTextStyle MText::baseStyle() const
{
    GiTextStyle style;
    if (!textStyle_.isNull())
        style.fromTextStyleRecord(textStyle_);
    // Set after the style record is applied, so that the entity's own height wins over a size from
    // the record. loadStyleRec comes last to work from the finished settings.
    style.setTextSize(textHeight_);
    style.loadStyleRec(database());
    return style;
}

MTextLayout MText::layout() const
{
    // Parses and arranges the text anew on each call, so results are never stale but cost a full
    // pass. Callers that need several values keep one layout in a local.
    MTextLayout::Settings settings;
    settings.textHeight = textHeight_;
    settings.width = width_;
    settings.attachment = attachment_;
    settings.lineSpacingStyle = lineSpacingStyle_;
    settings.lineSpacingFactor = lineSpacingFactor_;
    return MTextLayout(MTextParser::parse(contents_, textHeight_), baseStyle(), settings);
}

double MText::actualWidth() const { return layout().actualWidth(); }

double MText::actualHeight() const { return layout().actualHeight(); }

Matrix3d MText::localToWorld() const
{
    Matrix3d m;
    // The local X axis is the reading direction, Y is normal cross direction and Z the normal. For
    // normal +Z and direction +X this is the world frame moved to the location.
    return m.setCoordSystem(location_, direction_, normal_.crossProduct(direction_), normal_);
}

Status MText::getBoundingPoints(Point3dArray& points) const
{
    const MTextLayout l = layout();
    const Matrix3d m = localToWorld();
    const Point2d& lo = l.boxMin();
    const Point2d& hi = l.boxMax();
    // The order is top left, top right, bottom left, bottom right, in the text's own frame. It
    // does not run round the box: joining the points in sequence would cross it diagonally.
    points = {m * Point3d(lo.x, hi.y, 0), m * Point3d(hi.x, hi.y, 0), m * Point3d(lo.x, lo.y, 0),
              m * Point3d(hi.x, lo.y, 0)};
    return Status::ok;
}

bool MText::subWorldDraw(GiWorldDraw* wd)
{
    const MTextLayout l = layout();
    const GiTextStyle base = baseStyle();
    const Matrix3d m = localToWorld();
    GiSubEntityTraits& traits = wd->subEntityTraits();
    GiGeometry& geometry = wd->geometry();
    // Remembered because the loops below change the traits; fragments and bars without a colour go
    // back to it, as do the traits at the end.
    const std::uint16_t ownColor = traits.color();
    for (const MTextLayout::Fragment& f : l.fragments()) {
        if (f.text.empty())
            continue;
        // A negative index means that the fragment sets no colour. Setting the traits every time
        // keeps one fragment's colour from carrying over to the next.
        traits.setColor(f.format.colorIndex >= 0 ? static_cast<std::uint16_t>(f.format.colorIndex) : ownColor);
        const GiTextStyle style = MTextLayout::styleFor(base, f.format, f.height);
        if (geometry.text(m * Point3d(f.origin.x, f.origin.y, 0), normal_, direction_, f.text, -1, true, style))
            return false;
    }
    for (const MTextLayout::Bar& bar : l.bars()) {
        traits.setColor(bar.format.colorIndex >= 0 ? static_cast<std::uint16_t>(bar.format.colorIndex) : ownColor);
        // Bars are in the local frame like the fragment origins, so both ends need the same
        // transform as the text.
        const Point3d ends[2] = {m * Point3d(bar.from.x, bar.from.y, 0), m * Point3d(bar.to.x, bar.to.y, 0)};
        if (geometry.polyline(2, ends))
            return false;
    }
    traits.setColor(ownColor);
    return true;
}

Status MText::subGetGeomExtents(Extents3d& extents) const
{
    Point3dArray corners;
    getBoundingPoints(corners);
    // Cleared first so that earlier contents do not widen the result. The box is aligned to the
    // world axes: a 2 by 2 text box turned by 45 degrees spans about 2.83 each way.
    extents = Extents3d();
    extents.addPoints(corners);
    return Status::ok;
}

Status MText::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    Point3dArray corners;
    getBoundingPoints(corners);
    appendBoxOutline(corners, pieces);
    return Status::ok;
}

Status MText::subTransformBy(const Matrix3d& xform)
{
    // The images of the two text axes show what the transform does to the text: their lengths are
    // the scales along and across the lines.
    const Vector3d x = xform * direction_;
    const Vector3d y = xform * normal_.crossProduct(direction_);
    const double sx = x.length(), sy = y.length();
    // Comes before the next test and the division by sx, neither of which works with a collapsed
    // axis.
    if (sx <= kNoDirection || sy <= kNoDirection)
        return Status::degenerateGeometry;
    // Both tolerances are relative, so the size of the scale does not matter. Doubling both axes
    // passes, doubling only X fails the first test, and a shear fails the second because the axes
    // are no longer perpendicular.
    if (std::abs(sx - sy) > 1e-9 * sx || std::abs(x.dotProduct(y)) > 1e-9 * sx * sy)
        return Status::cannotScaleNonUniformly;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    location_.transformBy(xform);
    // Taken from the transformed axes and not from the old normal, so the frame stays right-handed
    // under a mirror. Flipping X turns the axes into (-1,0,0) and (0,1,0), and the normal from +Z
    // into -Z.
    normal_ = x.crossProduct(y).normal();
    direction_ = x / sx;
    // Height follows the scale across the lines and width the scale along them; the test above has
    // made the two equal within its tolerance.
    textHeight_ *= sy;
    width_ *= sx;
    return Status::ok;
}

Status MText::subExplode(EntityArray& pieces) const
{
    const MTextLayout l = layout();
    const Matrix3d m = localToWorld();
    for (const MTextLayout::Fragment& f : l.fragments()) {
        // Fragments of spaces only would become invisible entities, so they are left out.
        if (isBlank(f.text))
            continue;
        std::wstring string = f.text;
        // Lines over and under the text become control codes in the string, so the layout's bars
        // are not exploded separately. With both set the string starts with %%u%%o, as the
        // underline is put in front last.
        if (f.format.overline)
            string = L"%%o" + string;
        if (f.format.underline)
            string = L"%%u" + string;
        // Uses the height of the fragment, which formatting may have changed, and not textHeight_.
        auto* text = new Text(m * Point3d(f.origin.x, f.origin.y, 0), string, textStyle_, f.height, rotation());
        // Comes before the colour below; in the other order the entity's colour would replace the
        // fragment's.
        text->setPropertiesFrom(this);
        text->setNormal(normal_);
        text->setWidthFactor(f.format.widthFactor);
        text->setOblique(f.format.oblique);
        if (f.format.colorIndex >= 0)
            text->setColorIndex(f.format.colorIndex);
        pieces.push_back(text);
    }
    return Status::ok;
}

Status MText::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    grips.push_back(location_);
    return Status::ok;
}

Status MText::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    // No indices means nothing to move and counts as success. The location is the only grip, so
    // just a single index 0 is accepted.
    if (indices.empty())
        return Status::ok;
    if (indices.size() != 1 || indices[0] != 0)
        return Status::invalidIndex;
    // setLocation makes the write check, so none is needed here.
    return setLocation(location_ + offset);
}

Status MText::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d&, const Point3d&, const Matrix3d&,
                                Point3dArray& snapPoints, IntArray&) const
{
    if (mode == OsnapMode::insertion)
        snapPoints.push_back(location_);
    return Status::ok;
}

void MText::subList() const
{
    Entity::subList();
    EntityListing()
        .point(L"Location", location_)
        .number(L"Width", width_)
        .number(L"Text height", textHeight_)
        .angle(L"Rotation", rotation())
        .integer(L"Attachment", attachment_)
        .text(L"Style", RecordNames::nameOf(textStyle_))
        .text(L"Contents", contents_)
        .print();
}

Status MText::subObjectToDatabase(Database* db)
{
    // Only a text without a style takes the database's own; one chosen earlier stays.
    if (textStyle_.isNull() && db)
        textStyle_ = db->textstyle();
    return Entity::subObjectToDatabase(db);
}

Status MText::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields reads these values in exactly this order; a change here needs the same change
    // there.
    filer->writePoint3d(location_);
    filer->writeVector3d(normal_);
    filer->writeVector3d(direction_);
    filer->writeDouble(width_);
    filer->writeDouble(textHeight_);
    filer->writeInt16(static_cast<std::int16_t>(attachment_));
    filer->writeInt16(static_cast<std::int16_t>(flowDirection_));
    filer->writeInt16(static_cast<std::int16_t>(lineSpacingStyle_));
    filer->writeDouble(lineSpacingFactor_);
    filer->writeHardPointerId(textStyle_);
    filer->writeString(contents_);
    return filer->filerStatus();
}

Status MText::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    // The modes arrive as plain numbers, so a value outside an enum is caught before it is cast
    // and stored.
    std::int16_t attachment = 0, flow = 0, spacing = 0;
    filer->readPoint3d(&location_);
    filer->readVector3d(&normal_);
    filer->readVector3d(&direction_);
    filer->readDouble(&width_);
    filer->readDouble(&textHeight_);
    filer->readInt16(&attachment);
    filer->readInt16(&flow);
    filer->readInt16(&spacing);
    filer->readDouble(&lineSpacingFactor_);
    filer->readHardPointerId(&textStyle_);
    filer->readString(&contents_);
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    // Repeats the limits of the setters, which reading bypasses. The negated height test refuses
    // NaN along with zero and negatives.
    if (attachment < kTopLeft || attachment > kBottomRight || flow < kLtoR || flow > kByStyle ||
        (spacing != kAtLeast && spacing != kExactly) || !(textHeight_ > 0.0))
        return Status::invalidInput;
    attachment_ = static_cast<AttachmentPoint>(attachment);
    flowDirection_ = static_cast<FlowDirection>(flow);
    lineSpacingStyle_ = static_cast<LineSpacingStyle>(spacing);
    // localToWorld() uses the normal as an axis, so it has to be of unit length.
    normal_ = curvesupport::unitNormal(normal_);
    return Status::ok;
}

// The AcDbMText values as a file holds them beside the members: modes as
// numbers, the style by name, the direction as given or as an angle, and
// the measured extents, which a reader derives anew.
struct MText::DxfForm {
    std::int32_t attachment = 0;
    std::int32_t flowDirection = 0;
    std::int32_t lineSpacingStyle = 0;
    std::wstring styleName;
    Vector3d normal = Vector3d::kZAxis;
    Vector3d direction;
    double angle = 0.0;
    double actualWidth = 0.0;
    double actualHeight = 0.0;
};

// The contents, filed in pieces (groups 3, then 1), come where `contents`
// puts them.
template <class Self, class Form, class Visit, class Contents>
void MText::forEachDxfField(Self& self, Form& f, const Visit& visit, const Contents& contents)
{
    visit(DxfSubclass{L"AcDbMText"});
    visit(dxfField(10, self.location_));
    visit(dxfField(40, self.textHeight_, &readPositive));
    visit(dxfField(41, self.width_, &readWidth));
    visit(dxfField(71, f.attachment, &readAttachment));
    visit(dxfField(72, f.flowDirection, &readFlowDirection));
    // The writer's callback emits the text at this point, between groups 72 and 7. The reader
    // passes an empty one and collects the text groups in its handler for other groups.
    contents();
    visit(dxfField(7, f.styleName, DxfWrite::unlessDefault));
    visit(curvesupport::dxfNormal(f.normal));
    visit(dxfField(11, f.direction));
    // Accepted when reading but not written, since group 11 already carries the direction.
    visit(dxfAngle(50, f.angle, DxfWrite::never));
    visit(dxfField(42, f.actualWidth));
    visit(dxfField(43, f.actualHeight));
    visit(dxfField(73, f.lineSpacingStyle, &readLineSpacingStyle));
    visit(dxfField(44, self.lineSpacingFactor_, &readLineSpacingFactor));
}

bool MText::readWidth(double& width)
{
    // Negative widths become 0 instead of being refused. The argument order matters: std::max
    // returns its first argument when the comparison is false, so NaN becomes 0 too.
    width = std::max(0.0, width);
    return true;
}

bool MText::readAttachment(std::int32_t& attachment) { return attachment >= kTopLeft && attachment <= kBottomRight; }
bool MText::readFlowDirection(std::int32_t& direction) { return direction >= kLtoR && direction <= kByStyle; }
bool MText::readLineSpacingStyle(std::int32_t& style) { return style == kAtLeast || style == kExactly; }
bool MText::readLineSpacingFactor(double& factor) { return factor >= 0.25 && factor <= 4.0; }

Status MText::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    const MTextLayout l = layout();
    DxfForm f;
    f.attachment = attachment_;
    f.flowDirection = flowDirection_;
    f.lineSpacingStyle = lineSpacingStyle_;
    f.styleName = RecordNames::nameOf(textStyle_);
    f.normal = normal_;
    f.direction = direction_;
    f.actualWidth = l.actualWidth();
    f.actualHeight = l.actualHeight();
    forEachDxfField(*this, std::as_const(f), DxfFieldWriter(filer), [&] {
        const std::wstring contents = withParagraphCodes(contents_);
        std::size_t at = 0;
        // Full pieces go to group 3 and the remainder to group 1. 600 characters give 250, 250 and
        // 100; exactly 250 give group 1 alone, and an empty text still writes an empty group 1.
        for (; contents.size() - at > kContentsChunk; at += kContentsChunk)
            filer->writeString(3, contents.substr(at, kContentsChunk));
        filer->writeString(1, contents.substr(at));
    });
    return filer->filerStatus();
}

// A file without a normal gives +Z; without a direction in the plane, the
// direction of the angle (group 50) from the plane's X axis.
Status MText::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    DxfForm f;
    // Starts from the present modes, so groups absent from the file leave them unchanged.
    f.attachment = attachment_;
    f.flowDirection = flowDirection_;
    f.lineSpacingStyle = lineSpacingStyle_;
    std::wstring chunks, last;
    const Status s = readDxfFields(
        filer, [&](const auto& visit) { forEachDxfField(*this, f, visit, [] {}); },
        [&](const TypedValue& v) {
            // Kept apart from the group 1 text so that the pieces join in the right order even if
            // group 1 comes first.
            if (v.code() == 3)
                chunks += v.asText();
            else if (v.code() == 1)
                last = v.asText();
        });
    attachment_ = static_cast<AttachmentPoint>(f.attachment);
    flowDirection_ = static_cast<FlowDirection>(f.flowDirection);
    lineSpacingStyle_ = static_cast<LineSpacingStyle>(f.lineSpacingStyle);
    contents_ = chunks + last;
    normal_ = f.normal;
    // The same projection as in setDirection, done once all groups are read because it needs the
    // final normal.
    const Vector3d inPlane = f.direction - normal_ * f.direction.dotProduct(normal_);
    const double length = inPlane.length();
    // A vector that is too short or not finite is passed over in favour of the angle, so
    // direction_ does not take on NaN from it.
    direction_ = length > kNoDirection && std::isfinite(length) ? curvesupport::unitNormal(inPlane)
                                                                 : Ecs::direction(normal_, f.angle);
    // The file gives the style by name, which needs a database to look up. Without one, or without
    // a name, the present style stays.
    if (Database* db = RecordNames::databaseFor(filer, this); db && !f.styleName.empty())
        textStyle_ = RecordNames::find(db->textStyleTableId(), f.styleName);
    return s;
}

} // namespace cad
