#include "host/ui/PreviewStatic.h"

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

std::wstring PreviewStatic::describe() const
{
    return std::wstring(L"<preview ") + (device_ ? L"with device" : L"without device") + L">";
}

} // namespace cad
