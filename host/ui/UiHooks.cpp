/*
 * Passes command text and hover, key and double-click events to the functions installed in one
 * shared object. Each method tests its slot first, since calling an empty std::function throws,
 * and writes to the current UiDriver's log when nothing is installed, so the event still leaves a
 * trace.
 */
#include "host/ui/UiHooks.h"

#include "host/ui/Keys.h"
#include "host/ui/UiDriver.h"
#include "host/ui/UiText.h"

namespace cad {

UiHooks& UiHooks::instance()
{
    static UiHooks hooks;
    return hooks;
}

void UiHooks::sendCommandText(const std::wstring& text)
{
    if (onSendCommand)
        onSendCommand(text);
    else
        UiDriver::current().log(L"command text not sent (no command line): " + text);
}

void UiHooks::hover(const Point3d& point)
{
    if (onHover)
        onHover(point);
    else
        UiDriver::current().log(L"hover " + UiText::formatNumber(point.x) + L"," + UiText::formatNumber(point.y) +
                                L": nobody listens");
}

void UiHooks::key(int key)
{
    if (onKey)
        onKey(key);
    else
        UiDriver::current().log(L"key " + Keys::name(key) + L": nobody listens");
}

void UiHooks::doubleClickEntity(const std::wstring& handle)
{
    if (onDoubleClickEntity)
        onDoubleClickEntity(handle);
    else
        UiDriver::current().log(L"dblclick #" + handle + L": nobody listens");
}

} // namespace cad
