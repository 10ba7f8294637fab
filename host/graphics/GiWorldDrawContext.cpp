/*
 * Turns what drawables draw into world-coordinate primitives for the consumer's hooks. draw saves
 * the traits and the depth of the transform stack, lets the drawable call back into the primitive
 * methods, then restores both, so nested drawables recurse through the same object. The primitives
 * read the top of the transform stack, and the hooks find the colour and other traits in the
 * shared state when they are called. A hook's true ends the current primitive and goes back to the
 * drawable; only abortDrawing makes later primitives return true at once without reaching a hook.
 */
#include "host/graphics/GiWorldDrawContext.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/geometry/Tol.h"
#include "host/gi/GiEdgeData.h"
#include "host/gi/GiFaceData.h"
#include "host/gi/GiTextLayout.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GiViewportDrawAdapter.h"

#include <algorithm>

namespace cad {

namespace {

// Deeper nesting than this is a block that contains itself.
constexpr std::size_t kMaxDrawNesting = 64;

} // namespace

GiWorldDrawContext::GiWorldDrawContext(RegenType regenType, Database* db)
    : regenType_(regenType), db_(db), transforms_{Matrix3d::kIdentity}
{
}

GiWorldDrawContext::~GiWorldDrawContext() = default;

Database* GiWorldDrawContext::database() const { return db_ ? db_ : workingDatabase(); }

void GiWorldDrawContext::setColor(std::uint16_t colorIndex) { traits_.color = Color::fromIndex(colorIndex); }

std::uint16_t GiWorldDrawContext::color() const { return static_cast<std::uint16_t>(traits_.color.colorIndex()); }

Point3dArray GiWorldDrawContext::toWorld(const Point3d* points, std::size_t count) const
{
    const Matrix3d& m = modelTransform();
    Point3dArray out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(m * points[i]);
    return out;
}

bool GiWorldDrawContext::circle(const Point3d& center, double radius, const Vector3d& normal)
{
    // A zero normal gives no plane, so the Z axis stands in. As a simple arc of a full turn, a
    // circle reaches onArc alone and is not filled here.
    const Vector3d n = normal.length() < kNoDirection ? Vector3d::kZAxis : normal;
    return circularArc(center, radius, n, n.perpVector(), kTwoPi);
}

bool GiWorldDrawContext::circularArc(const Point3d& center, double radius, const Vector3d& normal,
                                     const Vector3d& startVector, double sweepAngle, GiArcType arcType)
{
    if (aborted_)
        return true;
    GiArcPrimitive arc;
    if (!GiArcPrimitive::fromCircular(center, radius, normal, startVector, sweepAngle, arc))
        return false;
    arc = arc.transformedBy(modelTransform());
    if (arcType == GiArcType::simple || arc.isClosed())
        return onArc(arc);
    // A chord or a sector closes the arc with straight pieces.
    Point3dArray closing{arc.endPoint()};
    if (arcType == GiArcType::sector)
        closing.push_back(arc.center);
    closing.push_back(arc.startPoint());
    if (traits_.fill == GiFillType::fillAlways) {
        Point3dArray area = arc.samples(kPi / 90.0);
        // closing holds the end point, for a sector the centre, and the start point. Leaving out
        // its first and last adds the centre for a sector and nothing for a chord.
        area.insert(area.end(), closing.begin() + 1, closing.end() - 1);
        if (onFill({area}))
            return true;
    }
    return onArc(arc) || onPolyline(closing.data(), closing.size(), false);
}

bool GiWorldDrawContext::polyline(std::uint32_t nbPoints, const Point3d* vertices, const Vector3d*, std::int64_t)
{
    if (aborted_)
        return true;
    if (nbPoints == 0 || !vertices)
        return false;
    const Point3dArray pts = toWorld(vertices, nbPoints);
    return onPolyline(pts.data(), pts.size(), false);
}

bool GiWorldDrawContext::polygon(std::uint32_t nbPoints, const Point3d* vertices)
{
    if (aborted_)
        return true;
    if (nbPoints == 0 || !vertices)
        return false;
    const Point3dArray pts = toWorld(vertices, nbPoints);
    // A filled polygon goes out as an area only, without an outline; with fewer than three points,
    // or when not filled, it is drawn as a closed polyline.
    if (traits_.fill == GiFillType::fillAlways && nbPoints >= 3)
        return onFill({pts});
    return onPolyline(pts.data(), pts.size(), true);
}

bool GiWorldDrawContext::shell(std::uint32_t nbVertex, const Point3d* vertices, std::uint32_t faceListSize,
                               const std::int32_t* faceList, const GiEdgeData* edgeData, const GiFaceData* faceData,
                               const GiVertexData*)
{
    if (aborted_)
        return true;
    if (!vertices || !faceList)
        return false;
    const Point3dArray world = toWorld(vertices, nbVertex);
    // Faces are an outer loop and its holes; edges are numbered through the
    // loops in list order. A bad count or index ends the list there.
    std::vector<GiShellFace> faces;
    std::size_t edge = 0;
    // A positive count opens a face and a negative one adds a hole to the last face. {4, 0, 1, 2,
    // 3, -3, 4, 5, 6} is one face: a quad with edges 0 to 3 and a triangular hole with edges 4 to
    // 6.
    for (std::uint32_t i = 0; i < faceListSize;) {
        const std::int32_t count = faceList[i++];
        const std::uint32_t n = static_cast<std::uint32_t>(count < 0 ? -count : count);
        // Stops at a zero count, at a loop longer than what is left of the list, and at a hole
        // with no face before it; the faces already read are still drawn.
        if (n == 0 || n > faceListSize - i || (count < 0 && faces.empty()))
            break;
        const std::int32_t* loop = faceList + i;
        i += n;
        if (std::any_of(loop, loop + n,
                        [&](std::int32_t v) { return v < 0 || static_cast<std::uint32_t>(v) >= nbVertex; }))
            break;
        if (count > 0) {
            GiShellFace face;
            // Face data is indexed by outer loops alone, so holes take no entry of their own.
            const std::size_t f = faces.size();
            if (faceData && faceData->colors)
                face.color = Color::fromIndex(faceData->colors[f]);
            face.visible = !faceData || !faceData->visibility ||
                           faceData->visibility[f] != static_cast<std::uint8_t>(GiVisibility::invisible);
            faces.push_back(std::move(face));
        }
        // Taken after the push, which can move the faces in memory; for a hole it is the face
        // opened last.
        GiShellFace& face = faces.back();
        Point3dArray pts;
        std::vector<bool> visible;
        std::vector<std::optional<Color>> colors;
        // edge runs on across loops and faces while k restarts, which keeps the edge data in step
        // with the list.
        for (std::uint32_t k = 0; k < n; ++k, ++edge) {
            pts.push_back(world[loop[k]]);
            visible.push_back(!edgeData || !edgeData->visibility ||
                              edgeData->visibility[edge] != static_cast<std::uint8_t>(GiVisibility::invisible));
            colors.push_back(edgeData && edgeData->colors ? std::optional<Color>(Color::fromIndex(edgeData->colors[edge]))
                                                          : std::nullopt);
        }
        face.loops.push_back(std::move(pts));
        face.edgeVisible.push_back(std::move(visible));
        face.edgeColors.push_back(std::move(colors));
    }
    for (const GiShellFace& face : faces)
        if (onShellFace(face))
            return true;
    return false;
}

bool GiWorldDrawContext::onShellFace(const GiShellFace& face)
{
    // The hooks read the colour from the traits, so the face's colour is put there and the old
    // traits come back at the end, stopped or not.
    const Traits saved = traits_;
    if (face.color)
        traits_.color = *face.color;
    std::vector<Point3dArray> area;
    for (const Point3dArray& loop : face.loops)
        if (loop.size() >= 3)
            area.push_back(loop);
    // Filling comes first so that the edges are drawn over it. An invisible face loses only its
    // fill; its edges keep their own visibility.
    bool stop = face.visible && traits_.fill == GiFillType::fillAlways && !area.empty() && onFill(area);
    for (std::size_t i = 0; i < face.loops.size() && !stop; ++i)
        stop = emitEdges(face.loops[i], face.edgeVisible[i], face.edgeColors[i]);
    traits_ = saved;
    return stop;
}

bool GiWorldDrawContext::emitEdges(const Point3dArray& loop, const std::vector<bool>& visible,
                                   const std::vector<std::optional<Color>>& colors)
{
    const std::size_t n = loop.size();
    const Color base = traits_.color;
    auto colorOf = [&](std::size_t e) { return colors[e] ? *colors[e] : base; };
    bool allSame = n >= 3;
    for (std::size_t e = 0; e < n && allSame; ++e)
        allSame = visible[e] && colorOf(e) == colorOf(0);
    bool stop = false;
    if (allSame) {
        traits_.color = colorOf(0);
        stop = onPolyline(loop.data(), n, true);
    } else {
        // Runs of visible edges of one colour become open polylines.
        for (std::size_t e = 0; e < n && !stop;) {
            if (!visible[e]) {
                ++e;
                continue;
            }
            const Color c = colorOf(e);
            Point3dArray pts{loop[e]};
            // Edge e runs from point e to the next, wrapping at the end. In a square with only
            // edge 1 hidden and one colour, the runs are points 0, 1 and points 2, 3, 0.
            while (e < n && visible[e] && colorOf(e) == c) {
                pts.push_back(loop[(e + 1) % n]);
                ++e;
            }
            traits_.color = c;
            stop = onPolyline(pts.data(), pts.size(), false);
        }
    }
    traits_.color = base;
    return stop;
}

bool GiWorldDrawContext::text(const Point3d& position, const Vector3d& normal, const Vector3d& direction,
                              double height, double width, double oblique, const std::wstring& message)
{
    GiTextStyle style;
    if (Database* db = database())
        style.fromTextStyleRecord(db->textstyle());
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    return emitText(message, false, style, position, normal, direction);
}

bool GiWorldDrawContext::text(const Point3d& position, const Vector3d& normal, const Vector3d& direction,
                              const std::wstring& message, int length, bool raw, const GiTextStyle& style)
{
    const std::wstring shown =
        length >= 0 && static_cast<std::size_t>(length) < message.size() ? message.substr(0, length) : message;
    return emitText(shown, raw, style, position, normal, direction);
}

bool GiWorldDrawContext::emitText(const std::wstring& message, bool raw, const GiTextStyle& style,
                                  const Point3d& position, const Vector3d& normal, const Vector3d& direction)
{
    if (aborted_)
        return true;
    GiTextFrame frame;
    if (message.empty() || !GiTextFrame::fromPlacement(position, normal, direction, frame))
        return false;
    // Measured in the text's own coordinates; the model transform goes into the frame alone, so
    // scaling or mirroring leaves the layout untouched.
    const GiTextLayout layout(style, message, raw);
    return onText(message, raw, style, layout, frame.transformedBy(modelTransform()));
}

bool GiWorldDrawContext::xline(const Point3d& p1, const Point3d& p2)
{
    if (aborted_)
        return true;
    const Matrix3d& m = modelTransform();
    const Vector3d d = m * (p2 - p1);
    // The length is tested after the transform, so points that coincide, or that the transform
    // brings together, draw nothing and give false.
    return d.length() >= kNoDirection && onInfiniteLine(m * p1, d.normal(), true);
}

bool GiWorldDrawContext::ray(const Point3d& base, const Point3d& through)
{
    if (aborted_)
        return true;
    const Matrix3d& m = modelTransform();
    const Vector3d d = m * (through - base);
    return d.length() >= kNoDirection && onInfiniteLine(m * base, d.normal(), false);
}

bool GiWorldDrawContext::onInfiniteLine(const Point3d&, const Vector3d&, bool) { return false; }

bool GiWorldDrawContext::enterDrawable(GiDrawable*, const Entity*) { return true; }

void GiWorldDrawContext::leaveDrawable(GiDrawable*, const Entity*) {}

bool GiWorldDrawContext::draw(GiDrawable* drawable)
{
    if (aborted_)
        return true;
    // The depth limit ends the recursion of a drawable that draws itself: with 64 on the stack the
    // next one is skipped, and drawing goes on.
    if (!drawable || entities_.size() >= kMaxDrawNesting)
        return false;
    const Entity* entity = Entity::cast(drawable);
    const Traits saved = traits_;
    const std::size_t transformDepth = transforms_.size();
    // Other drawables start with the traits of whoever draws them. These are set before
    // enterDrawable, so that hook already sees the entity's own.
    if (entity) {
        traits_.color = entity->color();
        traits_.layer = entity->layerId();
        traits_.linetype = entity->linetypeId();
        traits_.linetypeScale = entity->linetypeScale();
        traits_.lineWeight = entity->lineWeight();
        traits_.marker = -1;
        traits_.thickness = 0.0;
    }
    if (enterDrawable(drawable, entity)) {
        entities_.push_back(entity);
        drawable->setAttributes(this);
        const bool complete = drawable->worldDraw(this);
        // A false from worldDraw asks for viewport drawing, which runs with the drawable still on
        // the stack and with the traits and transforms worldDraw left.
        if (!complete && !aborted_) {
            if (GiViewport* vp = viewport()) {
                GiViewportDrawAdapter vd(*this, *vp);
                drawable->viewportDraw(&vd);
            }
        }
        entities_.pop_back();
        leaveDrawable(drawable, entity);
    }
    // A drawable that forgot to pop its transforms does not leak them.
    transforms_.resize(transformDepth);
    traits_ = saved;
    return aborted_;
}

bool GiWorldDrawContext::pushModelTransform(const Matrix3d& xform)
{
    // The new transform is applied to points first and the outer ones after it, so nested blocks
    // compose from the inside out.
    transforms_.push_back(modelTransform() * xform);
    return true;
}

bool GiWorldDrawContext::popModelTransform()
{
    // The identity at the bottom stays, since modelTransform reads the top without checking for an
    // empty stack.
    if (transforms_.size() <= 1)
        return false;
    transforms_.pop_back();
    return true;
}

} // namespace cad
