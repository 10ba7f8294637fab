/*
 * Holds a camera, a window on the device given in fractions, and the list of drawables to show,
 * each tied to a model. Changes go to the device as an invalidation; when the device updates, it
 * calls back for viewTransform and drawInto. Each entry stands for one reference counted in its
 * model, so adding and removing entries must go together with addReference and releaseReference.
 * The models must therefore outlive the entries that name them.
 */
#include "host/graphics/gs/GsView.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/DbObject.h"
#include "host/database/Entity.h"
#include "host/geometry/Tol.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/GiExtentsCollector.h"
#include "host/graphics/gs/GsDevice.h"
#include "host/graphics/gs/GsModel.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// A block table record shows its entities; anything else draws itself.
void drawShown(GiWorldDrawContext& context, GiDrawable* drawable)
{
    if (const auto* block = BlockTableRecord::cast(drawable)) {
        for (ObjectId id : block->entityIds())
            if (auto* e = Entity::cast(id.object()))
                context.draw(e);
        return;
    }
    context.draw(drawable);
}

} // namespace

GsView::GsView() = default;

GsView::~GsView()
{
    // Releases the model references first; the device then drops its pointer to this view, which
    // would otherwise dangle.
    eraseAll();
    if (device_)
        device_->erase(this);
}

bool GsView::setView(const Point3d& position, const Point3d& target, const Vector3d& upVector, double fieldWidth,
                     double fieldHeight, Projection projection)
{
    // Written as negated comparisons so that NaN is refused too. A refused call leaves the old
    // camera untouched.
    if (!(fieldWidth > 0.0) || !(fieldHeight > 0.0) || !std::isfinite(fieldWidth) || !std::isfinite(fieldHeight))
        return false;
    position_ = position;
    target_ = target;
    up_ = upVector;
    fieldWidth_ = fieldWidth;
    fieldHeight_ = fieldHeight;
    projection_ = projection;
    invalidate();
    return true;
}

ViewTransform GsView::viewTransform(double deviceWidth, double deviceHeight) const
{
    // Turns the viewport fractions into a device rectangle with y down. On 800 by 600, the
    // viewport (0.5, 0) to (1, 0.5) gives x 400 to 800 and y 300 to 600; the view is fitted to 400
    // by 300 and then moved by (400, 300).
    const double x0 = viewportMin_.x * deviceWidth, x1 = viewportMax_.x * deviceWidth;
    const double y0 = (1.0 - viewportMax_.y) * deviceHeight, y1 = (1.0 - viewportMin_.y) * deviceHeight;
    return ViewTransform::fromView(target_, position_ - target_, up_, fieldWidth_, fieldHeight_, x1 - x0, y1 - y0)
        .translatedBy(x0, y0);
}

void GsView::zoomExtents(const Point3d& minPoint, const Point3d& maxPoint)
{
    Extents3d box(minPoint, maxPoint);
    const Vector3d direction = position_ - target_;
    // Only the eye axes are wanted here, to measure the box as seen from this direction, so the
    // unit sizes have no effect.
    const ViewTransform eye = ViewTransform::fromView(target_, direction, up_, 1.0, 1.0, 1.0, 1.0);
    Extents3d seen = box;
    seen.transformBy(eye.worldToEye());
    const double w = seen.maxPoint().x - seen.minPoint().x, h = seen.maxPoint().y - seen.minPoint().y;
    const Point3d center = box.center();
    const double length = direction.length() < kNoDirection ? 1.0 : direction.length();
    const Vector3d unit = direction.length() < kNoDirection ? Vector3d::kZAxis : direction.normal();
    // A box seen edge-on has no width or height, which setView would refuse. A size of 10 by 0
    // becomes a field of 10 by 10, and a single point becomes 1 by 1.
    const double fallback = std::max({w, h, 1.0});
    // Keeps the viewing direction and distance and moves the target to the middle of the box.
    setView(center + unit * length, center, up_, w > 0.0 ? w : fallback, h > 0.0 ? h : fallback, projection_);
}

Extents3d GsView::drawablesExtents() const
{
    // Runs the same drawing path as drawInto with a collector as the context, so blocks are
    // measured through their entities.
    GiExtentsCollector collector;
    for (const Entry& e : entries_)
        if (GiDrawable* d = live(e))
            drawShown(collector, d);
    return collector.extents();
}

void GsView::setViewport(const Point2d& lowerLeft, const Point2d& upperRight)
{
    // The corners may come in either order and are held to 0..1: (1.2, 0.1) and (0.3, 0.9) give
    // (0.3, 0.1) and (1, 0.9).
    viewportMin_ = Point2d(std::clamp(std::min(lowerLeft.x, upperRight.x), 0.0, 1.0),
                           std::clamp(std::min(lowerLeft.y, upperRight.y), 0.0, 1.0));
    viewportMax_ = Point2d(std::clamp(std::max(lowerLeft.x, upperRight.x), 0.0, 1.0),
                           std::clamp(std::max(lowerLeft.y, upperRight.y), 0.0, 1.0));
    invalidate();
}

void GsView::getViewport(Point2d& lowerLeft, Point2d& upperRight) const
{
    lowerLeft = viewportMin_;
    upperRight = viewportMax_;
}

// Database objects are looked up by id each time, so an erased one yields null and its stored
// pointer is not followed. A null id marks a drawable outside the database, whose pointer is used
// directly and must stay good while it is shown.
GiDrawable* GsView::live(const Entry& e)
{
    if (e.id.isNull())
        return e.drawable;
    return e.id.isErased() ? nullptr : e.id.object();
}

bool GsView::add(GiDrawable* drawable, GsModel* model)
{
    if (!drawable || !model)
        return false;
    // The same drawable may appear again through another model, but not twice through one. The
    // check comes before addReference so that a refused call leaves the count alone.
    const bool shown = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.drawable == drawable && e.model == model; });
    if (shown)
        return false;
    model->addReference(drawable);
    entries_.push_back({drawable, drawable->isPersistent() ? drawable->id() : ObjectId(), model});
    invalidate();
    return true;
}

bool GsView::erase(GiDrawable* drawable)
{
    // Takes out the first entry only; a drawable shown through two models needs a second call.
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.drawable == drawable; });
    if (it == entries_.end())
        return false;
    it->model->releaseReference(it->drawable);
    entries_.erase(it);
    invalidate();
    return true;
}

void GsView::eraseAll()
{
    // The pointer may belong to a database object that is already gone. The model uses it as a
    // lookup key and follows it only for attached nodes, which database objects do not get.
    for (const Entry& e : entries_)
        e.model->releaseReference(e.drawable);
    entries_.clear();
    invalidate();
}

void GsView::eraseModel(GsModel* model)
{
    // The predicate also releases the reference, which works because erase_if tests each entry
    // exactly once.
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.model != model)
            return false;
        model->releaseReference(e.drawable);
        return true;
    });
    invalidate();
}

void GsView::setMode(RenderMode mode)
{
    mode_ = mode;
    invalidate();
}

void GsView::invalidate()
{
    // A view without a device has nothing to mark; GsDevice::add invalidates when the view joins
    // one.
    if (device_)
        device_->invalidate();
}

void GsView::update()
{
    // Redraws the whole device, including the other views on it.
    if (device_)
        device_->update();
}

void GsView::drawInto(GiWorldDrawContext& context) const
{
    // Entries are drawn in the order they were added, so later ones cover earlier ones.
    for (const Entry& e : entries_)
        if (GiDrawable* d = live(e))
            drawShown(context, d);
}

} // namespace cad
