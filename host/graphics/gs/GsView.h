#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/graphics/ViewTransform.h"

#include <vector>

namespace cad {

class GiDrawable;
class GiWorldDrawContext;
class GsDevice;
class GsModel;

// A view of the graphics system: a camera (position, target, up vector,
// field size, projection) over the drawables added to it, each in a model,
// drawn into its device's bitmap on update. A block table record added to a
// view shows its entities (model space of a drawing, for a preview).
class CAD_API GsView {
public:
    enum class Projection { parallel, perspective };
    // How the view draws; kept and reported (SHADEMODE sets it). The 2D
    // renderer draws every mode alike, with filled shells.
    enum class RenderMode { boundingBox = -1, optimized2D = 0, wireframe = 1, hiddenLine = 2, flatShaded = 3,
                            gouraudShaded = 4, flatShadedWithWireframe = 5, gouraudShadedWithWireframe = 6 };

    GsView();
    ~GsView();
    GsView(const GsView&) = delete;
    GsView& operator=(const GsView&) = delete;

    // The camera: looking from position at target; field width and height
    // in drawing units; perspective is drawn as parallel.
    bool setView(const Point3d& position, const Point3d& target, const Vector3d& upVector, double fieldWidth,
                 double fieldHeight, Projection projection = Projection::parallel);
    Point3d position() const { return position_; }
    Point3d target() const { return target_; }
    Vector3d upVector() const { return up_; }
    double fieldWidth() const { return fieldWidth_; }
    double fieldHeight() const { return fieldHeight_; }
    bool isPerspective() const { return projection_ == Projection::perspective; }
    // Keeps the direction and up vector and fits the field to a box.
    void zoomExtents(const Point3d& minPoint, const Point3d& maxPoint);
    // The extents of everything the view shows (empty when nothing).
    Extents3d drawablesExtents() const;

    // The part of the device the view covers, from (0,0) lower left to (1,1).
    void setViewport(const Point2d& lowerLeft, const Point2d& upperRight);
    void getViewport(Point2d& lowerLeft, Point2d& upperRight) const;

    bool add(GiDrawable* drawable, GsModel* model);
    bool erase(GiDrawable* drawable);
    void eraseAll();
    // Drops the drawables of a model that is going away.
    void eraseModel(GsModel* model);
    std::size_t drawableCount() const { return entries_.size(); }

    RenderMode mode() const { return mode_; }
    void setMode(RenderMode mode);

    GsDevice* device() const { return device_; }
    // Marks the view for drawing again, and draws it (its device's update).
    void invalidate();
    void update();

    // The projection onto a device of the given size, in the view's part of it.
    ViewTransform viewTransform(double deviceWidth, double deviceHeight) const;
    // Draws the view's drawables into a context.
    void drawInto(GiWorldDrawContext& context) const;

    // Host internals: devices set themselves when the view is added.
    void setDevice(GsDevice* device) { device_ = device; }

private:
    struct Entry {
        GiDrawable* drawable;
        ObjectId id;
        GsModel* model;
    };
    // The drawable an entry stands for now: a database object is looked up
    // by its id (null once erased).
    static GiDrawable* live(const Entry& e);

    std::vector<Entry> entries_;
    GsDevice* device_ = nullptr;
    Point3d position_{0, 0, 1};
    Point3d target_;
    Vector3d up_{0, 1, 0};
    double fieldWidth_ = 1.0;
    double fieldHeight_ = 1.0;
    Projection projection_ = Projection::parallel;
    RenderMode mode_ = RenderMode::optimized2D;
    Point2d viewportMin_{0, 0};
    Point2d viewportMax_{1, 1};
};

} // namespace cad
