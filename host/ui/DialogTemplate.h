#pragma once

#include "host/CadApi.h"
#include "host/ui/ControlKind.h"

#include <string>
#include <string_view>
#include <vector>

namespace cad {

// One control of a dialog resource; position and size in dialog units.
struct CAD_API ControlTemplate {
    ControlKind kind = ControlKind::staticText;
    int id = -1;
    std::wstring text;
    std::wstring windowClass;  // for "custom" controls
    std::vector<std::wstring> styles;
    // The entries a combo box or list box starts with (the resource's
    // initialisation data), in order.
    std::vector<std::wstring> items;
    int x = 0, y = 0, width = 0, height = 0;

    bool hasStyle(std::wstring_view style) const;
};

// A dialog resource as loaded from a module's resource file.
struct CAD_API DialogTemplate {
    int id = 0;
    std::wstring module;
    std::wstring caption;
    int width = 0, height = 0;  // dialog units
    std::wstring fontName = L"宋体";
    int fontSize = 9;
    std::vector<std::wstring> styles;  // e.g. "child", "visible", "resizable"
    std::vector<ControlTemplate> controls;

    bool hasStyle(std::wstring_view style) const;
};

} // namespace cad
