#include "host/database/entities/MText.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/entities/BoxOutline.h"
#include "host/database/entities/CurveSupport.h"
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

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(MText, Entity, L"MTEXT", [] { return new MText(); })

namespace {

// Drawing files carry the contents in pieces of at most this many characters.
constexpr std::size_t kContentsChunk = 250;

bool isBlank(const std::wstring& s)
{
    return std::all_of(s.begin(), s.end(), [](wchar_t c) { return std::iswspace(c); });
}

// Line breaks of the contents in the form drawing files keep them.
std::wstring withParagraphCodes(const std::wstring& contents)
{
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
    const double angle = rotation();
    normal_ = normal.normal();
    direction_ = Ecs::direction(normal_, angle);
    return Status::ok;
}

Status MText::setDirection(const Vector3d& direction)
{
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
    if (!(width >= 0.0) || !std::isfinite(width))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    width_ = width;
    return Status::ok;
}

Status MText::setTextHeight(double height)
{
    if (!(height > 0.0) || !std::isfinite(height))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    textHeight_ = height;
    return Status::ok;
}

Status MText::setAttachment(AttachmentPoint attachment)
{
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
    style.setTextSize(textHeight_);
    style.loadStyleRec(database());
    return style;
}

MTextLayout MText::layout() const
{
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
    return m.setCoordSystem(location_, direction_, normal_.crossProduct(direction_), normal_);
}

Status MText::getBoundingPoints(Point3dArray& points) const
{
    const MTextLayout l = layout();
    const Matrix3d m = localToWorld();
    const Point2d& lo = l.boxMin();
    const Point2d& hi = l.boxMax();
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
    const std::uint16_t ownColor = traits.color();
    for (const MTextLayout::Fragment& f : l.fragments()) {
        if (f.text.empty())
            continue;
        traits.setColor(f.format.colorIndex >= 0 ? static_cast<std::uint16_t>(f.format.colorIndex) : ownColor);
        const GiTextStyle style = MTextLayout::styleFor(base, f.format, f.height);
        if (geometry.text(m * Point3d(f.origin.x, f.origin.y, 0), normal_, direction_, f.text, -1, true, style))
            return false;
    }
    for (const MTextLayout::Bar& bar : l.bars()) {
        traits.setColor(bar.format.colorIndex >= 0 ? static_cast<std::uint16_t>(bar.format.colorIndex) : ownColor);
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
    const Vector3d x = xform * direction_;
    const Vector3d y = xform * normal_.crossProduct(direction_);
    const double sx = x.length(), sy = y.length();
    if (sx <= kNoDirection || sy <= kNoDirection)
        return Status::degenerateGeometry;
    if (std::abs(sx - sy) > 1e-9 * sx || std::abs(x.dotProduct(y)) > 1e-9 * sx * sy)
        return Status::cannotScaleNonUniformly;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    location_.transformBy(xform);
    normal_ = x.crossProduct(y).normal();
    direction_ = x / sx;
    textHeight_ *= sy;
    width_ *= sx;
    return Status::ok;
}

Status MText::subExplode(EntityArray& pieces) const
{
    const MTextLayout l = layout();
    const Matrix3d m = localToWorld();
    for (const MTextLayout::Fragment& f : l.fragments()) {
        if (isBlank(f.text))
            continue;
        std::wstring string = f.text;
        if (f.format.overline)
            string = L"%%o" + string;
        if (f.format.underline)
            string = L"%%u" + string;
        auto* text = new Text(m * Point3d(f.origin.x, f.origin.y, 0), string, textStyle_, f.height, rotation());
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
    if (indices.empty())
        return Status::ok;
    if (indices.size() != 1 || indices[0] != 0)
        return Status::invalidIndex;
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
    if (textStyle_.isNull() && db)
        textStyle_ = db->textstyle();
    return Entity::subObjectToDatabase(db);
}

Status MText::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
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
    if (attachment < kTopLeft || attachment > kBottomRight || flow < kLtoR || flow > kByStyle ||
        (spacing != kAtLeast && spacing != kExactly) || !(textHeight_ > 0.0))
        return Status::invalidInput;
    attachment_ = static_cast<AttachmentPoint>(attachment);
    flowDirection_ = static_cast<FlowDirection>(flow);
    lineSpacingStyle_ = static_cast<LineSpacingStyle>(spacing);
    normal_ = curvesupport::unitNormal(normal_);
    return Status::ok;
}

Status MText::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    const MTextLayout l = layout();
    filer->writeString(100, L"AcDbMText");
    filer->writePoint3d(10, location_);
    filer->writeDouble(40, textHeight_);
    filer->writeDouble(41, width_);
    filer->writeInt16(71, static_cast<std::int16_t>(attachment_));
    filer->writeInt16(72, static_cast<std::int16_t>(flowDirection_));
    const std::wstring contents = withParagraphCodes(contents_);
    std::size_t at = 0;
    for (; contents.size() - at > kContentsChunk; at += kContentsChunk)
        filer->writeString(3, contents.substr(at, kContentsChunk));
    filer->writeString(1, contents.substr(at));
    if (const std::wstring style = RecordNames::nameOf(textStyle_); !style.empty())
        filer->writeString(7, style);
    curvesupport::writeNormal(filer, normal_);
    filer->writeVector3d(11, direction_);
    filer->writeDouble(42, l.actualWidth());
    filer->writeDouble(43, l.actualHeight());
    filer->writeInt16(73, static_cast<std::int16_t>(lineSpacingStyle_));
    filer->writeDouble(44, lineSpacingFactor_);
    return filer->filerStatus();
}

Status MText::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    std::wstring chunks, last, styleName;
    Vector3d normal = Vector3d::kZAxis, direction;
    double angle = 0.0;
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 10: location_ = v.asPoint(); break;
        case 40: if (v.asReal() > 0.0) textHeight_ = v.asReal(); break;
        case 41: width_ = std::max(0.0, v.asReal()); break;
        case 71: if (v.asInt() >= kTopLeft && v.asInt() <= kBottomRight) attachment_ = static_cast<AttachmentPoint>(v.asInt()); break;
        case 72: if (v.asInt() >= kLtoR && v.asInt() <= kByStyle) flowDirection_ = static_cast<FlowDirection>(v.asInt()); break;
        case 3: chunks += v.asText(); break;
        case 1: last = v.asText(); break;
        case 7: styleName = v.asText(); break;
        case 210: normal = Vector3d(v.asPoint().x, v.asPoint().y, v.asPoint().z); break;
        case 11: direction = Vector3d(v.asPoint().x, v.asPoint().y, v.asPoint().z); break;
        case 50: angle = curvesupport::toRadians(v.asReal()); break;
        case 73: if (v.asInt() == kAtLeast || v.asInt() == kExactly) lineSpacingStyle_ = static_cast<LineSpacingStyle>(v.asInt()); break;
        case 44: if (v.asReal() >= 0.25 && v.asReal() <= 4.0) lineSpacingFactor_ = v.asReal(); break;
        default: break; // 42/43 are derived; subclass markers and later groups are not kept
        }
    }
    contents_ = chunks + last;
    normal_ = curvesupport::unitNormal(normal);
    const Vector3d inPlane = direction - normal_ * direction.dotProduct(normal_);
    const double length = inPlane.length();
    direction_ = length > kNoDirection && std::isfinite(length) ? curvesupport::unitNormal(inPlane)
                                                                 : Ecs::direction(normal_, angle);
    if (Database* db = RecordNames::databaseFor(filer, this); db && !styleName.empty())
        textStyle_ = RecordNames::find(db->textStyleTableId(), styleName);
    return filer->filerStatus();
}

} // namespace cad
