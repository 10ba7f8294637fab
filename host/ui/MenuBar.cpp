/*
 * Holds the application's single menu tree and finds its top-level menus by title, ignoring case,
 * '&' marks and accelerators. A choice is resolved by the root menu's path search, then goes out
 * as command text if the item has any, or else as an id to commandHandler.
 */
#include "host/ui/MenuBar.h"

#include "host/ui/UiHooks.h"
#include "host/ui/UiText.h"

namespace cad {

MenuBar& MenuBar::instance()
{
    static MenuBar bar;
    return bar;
}

bool MenuBar::removeMenu(const std::wstring& title)
{
    for (int i = 0; i < root_.itemCount(); ++i)
        if (UiText::equalsNoCase(Menu::plainText(root_.item(i).text), Menu::plainText(title)))
            return root_.removeAt(i);
    return false;
}

Menu* MenuBar::find(const std::wstring& title) const
{
    for (int i = 0; i < root_.itemCount(); ++i)
        if (UiText::equalsNoCase(Menu::plainText(root_.item(i).text), Menu::plainText(title)))
            return root_.subMenu(i);
    return nullptr;
}

bool MenuBar::choose(std::wstring_view path, std::wstring& reason)
{
    const Menu::Item* item = root_.findPath(path);
    // A path may end on a popup, which cannot be chosen itself.
    if (!item || item->popup || item->separator) {
        reason = L"no menu item " + std::wstring(path);
        return false;
    }
    if (item->grayed) {
        reason = L"the menu item is grayed";
        return false;
    }
    if (!item->command.empty())
        UiHooks::instance().sendCommandText(item->command);
    else if (commandHandler)
        commandHandler(item->id);
    return true;
}

} // namespace cad
