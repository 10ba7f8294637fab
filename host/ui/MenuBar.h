#pragma once

#include "host/CadApi.h"
#include "host/ui/Menu.h"

#include <functional>
#include <string>

namespace cad {

// The menus of the application window, built at run time: top-level
// popups whose items send command text, or report an id to the handler.
class CAD_API MenuBar {
public:
    static MenuBar& instance();

    Menu& root() { return root_; }
    Menu& addMenu(const std::wstring& title) { return root_.appendPopup(title); }
    bool removeMenu(const std::wstring& title);
    Menu* find(const std::wstring& title) const;
    std::function<void(int id)> commandHandler;

    // Chooses the item at "menu>item>..."; false, with the reason, when
    // there is no such item or it is grayed.
    bool choose(std::wstring_view path, std::wstring& reason);

private:
    Menu root_;
};

} // namespace cad
