#pragma once

#include "host/ui/StaticText.h"

#include <functional>

namespace cad {

class GsDevice;

// A static control that owns a graphics-system device of the host for a
// preview. The graphics part binds a device to it; system classes derive
// from it and override the handlers, or set the hooks.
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
    // "<empty preview>" or "<preview>".
    std::wstring describe() const override;

private:
    GsDevice* device_ = nullptr;
};

} // namespace cad
