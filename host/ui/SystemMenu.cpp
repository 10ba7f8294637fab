/*
 * Ties menus to dialogs through one process-wide list: construction adds the object, destruction
 * removes it, and of() searches the list by the dialog's address. A chosen path is resolved to an
 * item, whose id goes to the handler.
 */
#include "host/ui/SystemMenu.h"

#include <algorithm>
#include <vector>

namespace cad {

namespace {

std::vector<SystemMenu*>& systemMenus()
{
    static std::vector<SystemMenu*> menus;
    return menus;
}

} // namespace

SystemMenu::SystemMenu(Dialog& owner, Handler handler) : owner_(owner), handler_(std::move(handler))
{
    systemMenus().push_back(this);
}

SystemMenu::~SystemMenu()
{
    auto& menus = systemMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

SystemMenu* SystemMenu::of(const Dialog& dialog)
{
    for (SystemMenu* menu : systemMenus())
        if (&menu->owner_ == &dialog)
            return menu;
    return nullptr;
}

bool SystemMenu::choose(std::wstring_view path)
{
    const Menu::Item* item = menu_.findPath(path);
    if (!item || item->grayed || item->separator || item->popup)
        return false;
    // Without a handler the choice still counts as made.
    if (handler_)
        handler_(item->id);
    return true;
}

} // namespace cad
