#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point3d.h"

#include <functional>
#include <string>

namespace cad {

// What the dialog model hands to the editor: command text to send to the
// command line, and the script's hover, key and double-click events, which
// point monitors, message filters and double-click handlers answer. The
// editor installs the functions; unset ones log and do nothing.
class CAD_API UiHooks {
public:
    static UiHooks& instance();

    std::function<void(const std::wstring& text)> onSendCommand;
    // A point in the current user coordinate system.
    std::function<void(const Point3d& point)> onHover;
    std::function<void(int key)> onKey;
    std::function<void(const std::wstring& handle)> onDoubleClickEntity;

    void sendCommandText(const std::wstring& text);
    void hover(const Point3d& point);
    void key(int key);
    void doubleClickEntity(const std::wstring& handle);
};

} // namespace cad
