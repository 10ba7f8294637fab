#pragma once

#include "host/ui/StaticText.h"
#include "host/ui/UiRect.h"

#include <functional>

namespace cad {

class GsDevice;

// A static control that owns a graphics-system device of the host for a
// preview. The graphics part binds a device to it; system classes derive
// from it and override the handlers, or set the hooks. A preview with a
// text carries it as a caption in a band under the picture (a tile of a
// picker names what it shows); without one the picture fills the control.
class CAD_API PreviewStatic : public StaticText {
public:
    PreviewStatic();

    GsDevice* device() const { return device_; }
    void attachDevice(GsDevice* device) { device_ = device; }

    std::function<void()> paintHook;
    std::function<void(int width, int height)> sizeHook;
    std::function<void(UiPoint)> clickHook;
    std::function<void(UiPoint)> doubleClickHook;
    std::function<bool(int delta, UiPoint)> wheelHook;

    // Repaint request: runs onPaint (a driver or the graphics part asks).
    void invalidate() { onPaint(); }

    void onPaint() override;
    void onSize(int width, int height) override;
    void onLButtonDown(UiPoint point) override;
    void onLButtonDblClk(UiPoint point) override;
    bool onMouseWheel(int delta, UiPoint point) override;

    // No device, or nothing drawn in any of its views (a cell of a picker
    // page without a drawing).
    bool showsNothing() const;
    // "<empty preview>" or "<preview>", then the caption when there is one.
    std::wstring describe() const override;

    static constexpr int kCaptionHeight = 16;
    // The band of the rectangle r (the control's place) that the caption
    // takes: empty without a caption.
    UiRect captionArea(const UiRect& r) const;
    // Where a picture of width x height goes within r: all of r without a
    // caption, else centred above the caption with its proportions kept.
    UiRect pictureArea(const UiRect& r, int width, int height) const;

private:
    GsDevice* device_ = nullptr;
};

} // namespace cad
