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
    return std::all_of(views.begin(), views.end(), [](const GsView* v) { return v->drawablesExtents().isEmpty(); });
}

std::wstring PreviewStatic::describe() const { return showsNothing() ? L"<empty preview>" : L"<preview>"; }

} // namespace cad
