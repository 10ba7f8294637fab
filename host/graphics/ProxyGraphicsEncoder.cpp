#include "host/graphics/ProxyGraphicsEncoder.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/SymbolTable.h"
#include "host/database/TableRecordPositions.h"
#include "host/geometry/Tol.h"
#include "host/gi/GiTextStyle.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

using ProxyCommand = ProxyGraphicsStream::Command;

// Chord step of an arc that a transform made elliptical (the stream has no
// elliptical arcs).
constexpr double kEllipticArcStep = kPi / 90.0;
// A true colour in the stream: the colour method in the top byte.
constexpr std::uint32_t kProxyTrueColorMethod = 0xC2000000u;

ObjectId tableRecordNamed(ObjectId tableId, const wchar_t* name)
{
    const auto* table = SymbolTable::cast(tableId.object());
    return table ? table->getAt(name) : ObjectId();
}

} // namespace

ProxyGraphicsEncoder::ProxyGraphicsEncoder(Database* db, const TableRecordPositions& layers,
                                           const TableRecordPositions& linetypes)
    : GiWorldDrawContext(RegenType::saveWorldDrawForProxy, db), layers_(layers), linetypes_(linetypes)
{
    if (Database* d = database()) {
        byLayerLinetype_ = tableRecordNamed(d->linetypeTableId(), L"ByLayer");
        byBlockLinetype_ = tableRecordNamed(d->linetypeTableId(), L"ByBlock");
        layerZero_ = tableRecordNamed(d->layerTableId(), L"0");
    }
    // A reader starts with ByLayer linetype, a linetype scale of 1 and no fill.
    told_.linetype = byLayerLinetype_;
}

ProxyGraphicsEncoder::~ProxyGraphicsEncoder() = default;

ByteArray ProxyGraphicsEncoder::encode(const Entity* entity)
{
    // Drawing does not change an entity; the interface is not const only
    // because drawables may cache what they draw.
    draw(const_cast<Entity*>(entity));
    return stream_.finish();
}

ProxyGraphicsEncoder::Pen ProxyGraphicsEncoder::resolvedPen(const Pen* outer) const
{
    Pen pen;
    pen.color = trueColor();
    pen.layer = layerId();
    pen.linetype = lineTypeId().isNull() ? byLayerLinetype_ : lineTypeId();
    pen.lineWeight = lineWeight();
    pen.linetypeScale = lineTypeScale();
    if (!outer)
        return pen;
    if (pen.layer.isNull() || pen.layer == layerZero_)
        pen.layer = outer->layer;
    if (pen.color.isByBlock())
        pen.color = outer->color;
    if (pen.linetype == byBlockLinetype_)
        pen.linetype = outer->linetype;
    if (pen.lineWeight == LineWeight::byBlock)
        pen.lineWeight = outer->lineWeight;
    return pen;
}

ProxyGraphicsEncoder::Pen ProxyGraphicsEncoder::currentPen() const
{
    // enclosing_ ends with the drawable being drawn; the one before holds it.
    return resolvedPen(enclosing_.size() >= 2 ? &enclosing_[enclosing_.size() - 2] : nullptr);
}

bool ProxyGraphicsEncoder::enterDrawable(GiDrawable*, const Entity* entity)
{
    if (entity && !enclosing_.empty() && entity->visibility() == Visibility::invisible)
        return false;
    const Pen pen = resolvedPen(enclosing_.empty() ? nullptr : &enclosing_.back());
    enclosing_.push_back(pen);
    return true;
}

void ProxyGraphicsEncoder::leaveDrawable(GiDrawable*, const Entity*) { enclosing_.pop_back(); }

void ProxyGraphicsEncoder::syncColor(const Color& color)
{
    if (told_.color == color)
        return;
    if (color.isByColor())
        stream_.command(ProxyCommand::trueColor, kProxyTrueColorMethod | color.rgb24());
    else
        stream_.command(ProxyCommand::color, static_cast<std::uint32_t>(color.colorIndex()));
    told_.color = color;
}

void ProxyGraphicsEncoder::syncTraits(bool filled)
{
    const Pen pen = currentPen();
    syncColor(pen.color);
    if (const auto layer = layers_.of(pen.layer); layer && told_.layer != pen.layer) {
        stream_.command(ProxyCommand::layer, *layer);
        told_.layer = pen.layer;
    }
    if (const auto linetype = linetypes_.of(pen.linetype); linetype && told_.linetype != pen.linetype) {
        stream_.command(ProxyCommand::linetype, *linetype);
        told_.linetype = pen.linetype;
    }
    if (told_.lineWeight != pen.lineWeight) {
        stream_.command(ProxyCommand::lineWeight, static_cast<std::uint32_t>(static_cast<std::int32_t>(pen.lineWeight)));
        told_.lineWeight = pen.lineWeight;
    }
    if (told_.linetypeScale != pen.linetypeScale) {
        stream_.begin(ProxyCommand::linetypeScale);
        stream_.putDouble(pen.linetypeScale);
        stream_.end();
        told_.linetypeScale = pen.linetypeScale;
    }
    // Some readers forget the fill after each primitive: a filled one is
    // always told.
    if (filled || told_.fill)
        stream_.command(ProxyCommand::fill, filled ? 1 : 0);
    told_.fill = filled;
}

void ProxyGraphicsEncoder::putPolyline(ProxyCommand command, const Point3d* points, std::size_t count)
{
    stream_.begin(command);
    stream_.putUInt32(static_cast<std::uint32_t>(count));
    stream_.putPoints(points, count);
    stream_.end();
}

void ProxyGraphicsEncoder::putShell(const std::vector<Point3dArray>& loops,
                                    const std::vector<std::vector<bool>>* edgeVisible,
                                    const std::vector<std::vector<std::optional<Color>>>* edgeColors)
{
    Point3dArray vertices;
    std::vector<std::int32_t> faceList;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const auto n = static_cast<std::int32_t>(loops[i].size());
        faceList.push_back(i == 0 ? n : -n); // holes follow their outer loop with negative counts
        for (std::int32_t k = 0; k < n; ++k)
            faceList.push_back(static_cast<std::int32_t>(vertices.size()) + k);
        vertices.insert(vertices.end(), loops[i].begin(), loops[i].end());
    }
    // Edges are numbered as the vertices, loop by loop; they have traits
    // only when one is hidden or has a colour of its own.
    std::vector<std::uint32_t> visibility, colors;
    bool anyHidden = false, anyColor = false;
    const auto drawn = static_cast<std::uint32_t>(currentPen().color.colorIndex());
    for (std::size_t i = 0; i < loops.size(); ++i)
        for (std::size_t e = 0; e < loops[i].size(); ++e) {
            const bool shown = !edgeVisible || (*edgeVisible)[i][e];
            const std::optional<Color> own = edgeColors ? (*edgeColors)[i][e] : std::nullopt;
            anyHidden |= !shown;
            anyColor |= own.has_value();
            visibility.push_back(shown ? 1 : 0);
            colors.push_back(own ? static_cast<std::uint32_t>(own->colorIndex()) : drawn);
        }
    constexpr std::uint32_t kEdgeColors = 0x01, kEdgeVisibilities = 0x40;
    stream_.begin(ProxyCommand::shell);
    stream_.putUInt32(static_cast<std::uint32_t>(vertices.size()));
    stream_.putPoints(vertices.data(), vertices.size());
    stream_.putUInt32(static_cast<std::uint32_t>(faceList.size()));
    for (const std::int32_t entry : faceList)
        stream_.putInt32(entry);
    stream_.putUInt32((anyColor ? kEdgeColors : 0) | (anyHidden ? kEdgeVisibilities : 0));
    if (anyColor)
        for (const std::uint32_t c : colors)
            stream_.putUInt32(c);
    if (anyHidden)
        for (const std::uint32_t v : visibility)
            stream_.putUInt32(v);
    stream_.putUInt32(0); // no face traits
    stream_.putUInt32(0); // no vertex traits
    stream_.end();
}

bool ProxyGraphicsEncoder::onPolyline(const Point3d* points, std::size_t count, bool closed)
{
    if (count == 0)
        return false;
    syncTraits(false);
    putPolyline(closed && count >= 3 ? ProxyCommand::polygon : ProxyCommand::polyline, points, count);
    return false;
}

bool ProxyGraphicsEncoder::onArc(const GiArcPrimitive& arc)
{
    syncTraits(false);
    if (!arc.isCircular()) {
        const Point3dArray points = arc.samples(kEllipticArcStep);
        putPolyline(ProxyCommand::polyline, points.data(), points.size());
        return false;
    }
    // Readers take the centre of a circle in the coordinates of its normal's
    // plane as a flat drawing lies in the world's: normals point up, and an
    // arc drawn clockwise from above runs counterclockwise from its end.
    Vector3d normal = arc.axisA.crossProduct(arc.axisB).normal();
    Vector3d start = arc.axisA;
    if (normal.z < 0.0) {
        normal = -normal;
        start = arc.endPoint() - arc.center;
    }
    const double radius = arc.axisA.length();
    if (arc.isClosed()) {
        stream_.begin(ProxyCommand::circle);
        stream_.putPoint(arc.center);
        stream_.putDouble(radius);
        stream_.putVector(normal);
    } else {
        stream_.begin(ProxyCommand::circularArc);
        stream_.putPoint(arc.center);
        stream_.putDouble(radius);
        stream_.putVector(normal);
        stream_.putVector(start.normal());
        stream_.putDouble(arc.sweep);
        stream_.putUInt32(0); // a simple arc: chords and sectors come as their pieces
    }
    stream_.end();
    return false;
}

bool ProxyGraphicsEncoder::onFill(const std::vector<Point3dArray>& loops)
{
    if (loops.empty())
        return false;
    syncTraits(true);
    if (loops.size() == 1)
        putPolyline(ProxyCommand::polygon, loops.front().data(), loops.front().size());
    else
        putShell(loops, nullptr, nullptr);
    return false;
}

bool ProxyGraphicsEncoder::onShellFace(const GiShellFace& face)
{
    if (face.loops.empty())
        return false;
    const Color drawn = trueColor();
    if (face.color)
        setTrueColor(*face.color);
    syncTraits(face.visible && fillType() == GiFillType::fillAlways);
    putShell(face.loops, &face.edgeVisible, &face.edgeColors);
    setTrueColor(drawn);
    return false;
}

bool ProxyGraphicsEncoder::onText(const std::wstring& message, bool raw, const GiTextStyle& style,
                                  const GiTextLayout&, const GiTextFrame& frame)
{
    // The frame's axes carry any scale, mirror or shear of the transforms
    // the text was drawn through: its height, width factor and obliquing
    // take them in, a mirrored text is written upside down with its normal up.
    const double xLength = frame.xAxis.length();
    const Vector3d cross = frame.xAxis.crossProduct(frame.yAxis);
    if (xLength < kNoDirection || cross.length() < kNoDirection * xLength)
        return false;
    const Vector3d direction = frame.xAxis / xLength;
    Vector3d normal = cross.normal();
    const bool upsideDown = normal.z < 0.0;
    if (upsideDown)
        normal = -normal;
    const double up = std::fabs(frame.yAxis.dotProduct(normal.crossProduct(direction)));
    const double shear = frame.yAxis.dotProduct(direction);
    syncTraits(false);
    stream_.begin(ProxyCommand::unicodeText2);
    stream_.putPoint(frame.origin);
    stream_.putVector(normal);
    stream_.putVector(direction);
    stream_.putText(message);
    stream_.putInt32(-1); // the whole text
    stream_.putInt32(raw ? 1 : 0);
    stream_.putDouble(style.textSize() * up);
    stream_.putDouble(style.xScale() * xLength / up);
    stream_.putDouble(std::atan((xLength * std::tan(style.obliquingAngle()) + shear) / up));
    stream_.putDouble(style.trackingPercent());
    for (const bool flag : {false, upsideDown, style.isVertical(), style.isUnderlined(), style.isOverlined()})
        stream_.putUInt32(flag ? 1 : 0); // backwards, upside down, vertical, underlined, overlined
    for (int k = 0; k < 4; ++k)
        stream_.putUInt32(0); // bold, italic, character set, pitch: the fonts tell
    stream_.putText(style.typeface());
    stream_.putText(style.fileName());
    stream_.putText(style.bigFontFileName());
    stream_.end();
    return false;
}

bool ProxyGraphicsEncoder::onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays)
{
    syncTraits(false);
    const Point3d points[2] = {base, base + direction};
    stream_.begin(bothWays ? ProxyCommand::xline : ProxyCommand::ray);
    stream_.putPoints(points, 2);
    stream_.end();
    return false;
}

} // namespace cad
