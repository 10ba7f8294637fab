#pragma once

#include <string>
#include <vector>

namespace cad {

// One item of a menu resource: a command (id), a separator, or a popup
// with items of its own.
struct MenuItemTemplate {
    int id = 0;
    std::wstring text;
    bool grayed = false;
    bool checked = false;
    bool separator = false;
    std::vector<MenuItemTemplate> items;

    bool isPopup() const { return !items.empty(); }
};

// A menu resource: its top-level items are usually popups.
struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

} // namespace cad
