/*
 * Forwards a preview control's paint, size and mouse handlers to optional hooks, and lays out its
 * picture and caption. Both layout functions use the same caption band, so the picture's area ends
 * where the caption begins. Clicks go on to StaticText after the hook; painting, sizing and the
 * wheel end here.
 */
#include "host/ui/PreviewStatic.h"

#include "host/graphics/gs/GsDevice.h"
#include "host/graphics/gs/GsView.h"

#include <algorithm>

namespace cad {

PreviewStatic::PreviewStatic() : StaticText(ControlKind::preview) {}

void PreviewStatic::onPaint()
{
    if (paintHook)
        paintHook();
}

void PreviewStatic::onSize(int width, int height)
{
    if (sizeHook)
        sizeHook(width, height);
}

void PreviewStatic::onLButtonDown(UiPoint point)
{
    if (clickHook)
        clickHook(point);
    StaticText::onLButtonDown(point);
}

void PreviewStatic::onLButtonDblClk(UiPoint point)
{
    if (doubleClickHook)
        doubleClickHook(point);
    StaticText::onLButtonDblClk(point);
}

bool PreviewStatic::onMouseWheel(int delta, UiPoint point) { return wheelHook ? wheelHook(delta, point) : false; }

bool PreviewStatic::showsNothing() const
{
    if (!device_)
        return true;
    const auto& views = device_->views();
    // Also true for a device with no views, since all_of holds on an empty range.
    return std::all_of(views.begin(), views.end(), [](const GsView* v) { return v->drawablesExtents().isEmpty(); });
}

std::wstring PreviewStatic::describe() const
{
    const std::wstring shows = showsNothing() ? L"<empty preview>" : L"<preview>";
    return text().empty() ? shows : shows + L" " + text();
}

UiRect PreviewStatic::captionArea(const UiRect& r) const
{
    if (text().empty())
        return {r.left, r.bottom, r.right, r.bottom};
    // In a control lower than the band, the caption takes the whole height and leaves none for the
    // picture.
    return {r.left, std::max(r.top, r.bottom - kCaptionHeight), r.right, r.bottom};
}

UiRect PreviewStatic::pictureArea(const UiRect& r, int width, int height) const
{
    if (text().empty() || width <= 0 || height <= 0)
        return r;
    const UiRect above{r.left, r.top, r.right, captionArea(r).top};
    // The smaller ratio fits both sides: a 200 x 100 picture in a 100 x 116 control has 100 x 100
    // above the caption, so scale 0.5 makes it 100 x 50, placed 25 down.
    const double scale = std::min(static_cast<double>(above.width()) / width,
                                  static_cast<double>(above.height()) / height);
    const int w = static_cast<int>(width * scale);
    const int h = static_cast<int>(height * scale);
    const int left = above.left + (above.width() - w) / 2;
    const int top = above.top + (above.height() - h) / 2;
    return {left, top, left + w, top + h};
}

} // namespace cad
