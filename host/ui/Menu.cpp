/*
 * Keeps a menu as a tree: an item that opens a popup owns a further Menu, and the searches by id,
 * the removal by id and the path functions descend through these. Items come from a resource
 * template or from the append functions. A tracked popup gets its choice from the current
 * UiDriver, and run() then turns that item into command text or a command to the owner dialog.
 */
#include "host/ui/Menu.h"

#include "host/ui/Dialog.h"
#include "host/ui/MenuTemplate.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"
#include "host/ui/UiHooks.h"
#include "host/ui/UiText.h"

namespace cad {

Menu::Menu() = default;

Menu::~Menu() = default;

bool Menu::loadResource(int resourceId)
{
    const MenuTemplate* t = Resources::instance().menu(resourceId);
    if (!t)
        return false;
    // Cleared only once the resource is found, so a failed load keeps the items already there.
    items_.clear();
    for (const auto& item : t->items)
        addFrom(item);
    return true;
}

void Menu::addFrom(const MenuItemTemplate& t)
{
    if (t.separator) {
        appendSeparator();
        return;
    }
    if (t.isPopup()) {
        Menu& popup = appendPopup(t.text);
        for (const auto& sub : t.items)
            popup.addFrom(sub);
        // The nested calls append to the popup's own list, so the last item here is still the
        // popup just added.
        items_.back().grayed = t.grayed;
        return;
    }
    Item& item = appendItem(t.id, t.text);
    item.grayed = t.grayed;
    item.checked = t.checked;
}

Menu::Item& Menu::appendItem(int id, const std::wstring& text)
{
    Item item;
    item.id = id;
    item.text = text;
    items_.push_back(std::move(item));
    // The reference points into the vector and is good only until the next append or removal in
    // this menu. appendPopup's result lives on the heap and stays valid while its item exists.
    return items_.back();
}

Menu::Item& Menu::appendCommand(const std::wstring& text, const std::wstring& command)
{
    Item& item = appendItem(0, text);
    item.command = command;
    return item;
}

void Menu::appendSeparator()
{
    Item item;
    item.separator = true;
    items_.push_back(std::move(item));
}

Menu& Menu::appendPopup(const std::wstring& text)
{
    Item item;
    item.text = text;
    item.popup = std::make_unique<Menu>();
    items_.push_back(std::move(item));
    return *items_.back().popup;
}

bool Menu::removeItem(int id)
{
    for (size_t i = 0; i < items_.size(); ++i) {
        // Separators and popups are passed over, because their id is normally the default 0. The
        // first match in depth-first order is removed, and no more.
        if (!items_[i].separator && !items_[i].popup && items_[i].id == id) {
            items_.erase(items_.begin() + i);
            return true;
        }
        if (items_[i].popup && items_[i].popup->removeItem(id))
            return true;
    }
    return false;
}

bool Menu::removeAt(int position)
{
    if (position < 0 || position >= itemCount())
        return false;
    items_.erase(items_.begin() + position);
    return true;
}

bool Menu::enableItem(int id, bool enabled)
{
    auto* item = const_cast<Item*>(findById(id));
    // The comma makes the answer tell whether the item was found, not the value just assigned.
    return item && (item->grayed = !enabled, true);
}

bool Menu::checkItem(int id, bool checked)
{
    auto* item = const_cast<Item*>(findById(id));
    return item && (item->checked = checked, true);
}

Menu* Menu::subMenu(int position) const
{
    return position >= 0 && position < itemCount() ? items_[position].popup.get() : nullptr;
}

const Menu::Item* Menu::findById(int id) const
{
    for (const auto& item : items_) {
        if (item.popup) {
            if (const Item* found = item.popup->findById(id))
                return found;
        } else if (!item.separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// The accelerator after the tab goes first, so that a "(&X)" mark stands at the end of what is
// left. "Open(&O)" plus a tab and "Ctrl+O" becomes "Open(&O)", then "Open"; "&Open" loses just its
// mark.
std::wstring Menu::plainText(std::wstring_view text)
{
    std::wstring t(text.substr(0, text.find(L'\t')));
    if (const size_t open = t.rfind(L"(&"); open != std::wstring::npos && t.size() >= open + 4 && t[open + 3] == L')')
        t.erase(open, 4);
    std::erase(t, L'&');
    return UiText::trim(t);
}

const Menu::Item* Menu::findPath(std::wstring_view path) const
{
    const auto parts = UiText::split(path, L'>');
    const Menu* menu = this;
    const Item* found = nullptr;
    for (const auto& rawPart : parts) {
        if (!menu)
            return nullptr;
        const std::wstring part = plainText(rawPart);
        const int asId = UiText::toInt(part, -1);
        found = nullptr;
        for (const auto& item : menu->items_)
            if (!item.separator && (UiText::equalsNoCase(plainText(item.text), part) || (asId > 0 && !item.popup && item.id == asId))) {
                found = &item;
                break;
            }
        // A number standing alone is looked up at any depth; within a longer path it matches only
        // a non-popup item at its own level.
        if (!found && asId > 0 && parts.size() == 1)
            found = menu->findById(asId);
        if (!found)
            return nullptr;
        // Null for a command item, so a path that goes on below one fails on the next round.
        menu = found->popup.get();
    }
    return found;
}

std::wstring Menu::pathOf(int id) const
{
    for (const auto& item : items_) {
        if (item.popup) {
            // An empty path from below means the id is not in that popup, and the search moves on.
            const std::wstring below = item.popup->pathOf(id);
            if (!below.empty())
                return plainText(item.text) + L">" + below;
        } else if (!item.separator && item.id == id) {
            return plainText(item.text);
        }
    }
    return {};
}

namespace {

bool popupTrackingCancelled = false;

} // namespace

void Menu::cancelTracking() { popupTrackingCancelled = true; }

bool Menu::isTrackingCancelled() { return popupTrackingCancelled; }

int Menu::trackPopup(UiPoint, Dialog* owner, bool returnCommand) const
{
    // One flag serves every menu, so a cancel left from an earlier popup must be cleared before
    // this one is shown.
    popupTrackingCancelled = false;
    const Item* chosen = UiDriver::current().chooseMenuItem(*this);
    if (!chosen)
        return 0;
    if (!returnCommand)
        run(*chosen, owner);
    return chosen->id;
}

void Menu::run(const Item& item, Dialog* owner)
{
    // Command text takes precedence over the id; an item with no text and id 0 sends nothing.
    if (!item.command.empty())
        UiHooks::instance().sendCommandText(item.command);
    else if (owner && item.id != 0)
        owner->sendCommand(item.id);
}

} // namespace cad
