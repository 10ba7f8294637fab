/*
 * Holds the view settings that derived records have in common and gives access to them. Each
 * setter calls assertWriteEnabled before it stores the value, and stores it without a range check.
 * The perspective and clipping switches can also be read and set together as a bit mask, which is
 * built from the three flags and not stored itself.
 */
#pragma once

#include "host/database/SymbolTableRecord.h"
#include "host/geometry/Point3d.h"

namespace cad {

// Render modes of a view (the SHADEMODE kinds).
enum class RenderMode : int { optimized2D = 0, wireframe = 1, hiddenLine = 2, flatShaded = 3, gouraudShaded = 4,
                              // dwgOutFields files these numbers as 16-bit integers, so changing
                              // an existing value would change the meaning of saved drawings.
                              flatShadedWithWireframe = 5, gouraudShadedWithWireframe = 6 };

// What saved views and viewports share: the view centre (in display
// coordinates), height and width, target, direction, twist, lens and clip.
class CAD_API AbstractViewTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(AbstractViewTableRecord)
public:
    Point2d centerPoint() const { return center_; }
    void setCenterPoint(const Point2d& p) { assertWriteEnabled(); center_ = p; }
    double height() const { return height_; }
    // Height and width are independent: setting one does not adjust the other to keep the
    // proportions.
    void setHeight(double h) { assertWriteEnabled(); height_ = h; }
    double width() const { return width_; }
    void setWidth(double w) { assertWriteEnabled(); width_ = w; }
    Point3d target() const { return target_; }
    void setTarget(const Point3d& p) { assertWriteEnabled(); target_ = p; }
    Vector3d viewDirection() const { return direction_; }
    void setViewDirection(const Vector3d& v) { assertWriteEnabled(); direction_ = v; }
    double viewTwist() const { return twist_; }
    void setViewTwist(double a) { assertWriteEnabled(); twist_ = a; }
    double lensLength() const { return lens_; }
    void setLensLength(double l) { assertWriteEnabled(); lens_ = l; }
    double frontClipDistance() const { return frontClip_; }
    // Setting a distance does not turn clipping on; that is the job of setFrontClipEnabled, and
    // likewise for the back clip.
    void setFrontClipDistance(double d) { assertWriteEnabled(); frontClip_ = d; }
    double backClipDistance() const { return backClip_; }
    void setBackClipDistance(double d) { assertWriteEnabled(); backClip_ = d; }
    bool perspectiveEnabled() const { return perspective_; }
    void setPerspectiveEnabled(bool on) { assertWriteEnabled(); perspective_ = on; }
    bool frontClipEnabled() const { return frontClipOn_; }
    void setFrontClipEnabled(bool on) { assertWriteEnabled(); frontClipOn_ = on; }
    bool backClipEnabled() const { return backClipOn_; }
    void setBackClipEnabled(bool on) { assertWriteEnabled(); backClipOn_ = on; }
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m) { assertWriteEnabled(); renderMode_ = m; }
    ObjectId visualStyle() const { return visualStyle_; }
    void setVisualStyle(ObjectId id) { assertWriteEnabled(); visualStyle_ = id; }
    // The view-mode bits of drawing files: 1 perspective, 2 front clip, 4 back clip.
    int viewModeFlags() const { return (perspective_ ? 1 : 0) | (frontClipOn_ ? 2 : 0) | (backClipOn_ ? 4 : 0); }
    // Sets all three switches, so a clear bit turns its switch off. For example, 5 turns
    // perspective and back clip on and front clip off. Other bits are dropped: after 21 is set,
    // viewModeFlags returns 5.
    void setViewModeFlags(int flags)
    {
        setPerspectiveEnabled(flags & 1);
        setFrontClipEnabled(flags & 2);
        setBackClipEnabled(flags & 4);
    }
    // Copies the view fields of another view record.
    void setViewFrom(const AbstractViewTableRecord& other);

    // These two must stay in step, field by field; see the order in their definitions.
    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;

private:
    Point2d center_;
    double height_ = 297.0, width_ = 420.0;
    Point3d target_;
    // Together with the zero twist and the switches below, this makes a new record an untwisted
    // view along the Z axis, without perspective or clipping.
    Vector3d direction_{0, 0, 1};
    double twist_ = 0.0, lens_ = 50.0, frontClip_ = 0.0, backClip_ = 0.0;
    bool perspective_ = false, frontClipOn_ = false, backClipOn_ = false;
    RenderMode renderMode_ = RenderMode::optimized2D;
    ObjectId visualStyle_;
};

} // namespace cad
