#pragma once

#include "host/CadApi.h"
#include "host/ui/UiRect.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class Dialog;
class Image;
struct MenuItemTemplate;

// A menu: command items (with an id, or a command text sent to the
// command line), separators and popups. Loaded from a menu resource or
// built at run time; shown as a context menu through the UiDriver.
class CAD_API Menu {
public:
    struct Item {
        int id = 0;
        std::wstring text;
        bool grayed = false;
        bool checked = false;
        bool separator = false;
        std::wstring command;            // sent as text when chosen, if not empty
        std::filesystem::path bitmap;    // shown beside the text
        std::shared_ptr<const Image> picture;  // the same, held in memory
        std::unique_ptr<Menu> popup;
    };

    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Loads a menu resource (its top-level items); false when missing.
    bool loadResource(int resourceId);

    Item& appendItem(int id, const std::wstring& text);
    Item& appendCommand(const std::wstring& text, const std::wstring& command);
    void appendSeparator();
    Menu& appendPopup(const std::wstring& text);
    // By command id, anywhere below this menu.
    bool removeItem(int id);
    bool removeAt(int position);
    bool enableItem(int id, bool enabled);
    bool checkItem(int id, bool checked);

    int itemCount() const { return static_cast<int>(items_.size()); }
    const Item& item(int position) const { return items_.at(position); }
    Item& item(int position) { return items_.at(position); }
    Menu* subMenu(int position) const;
    const Item* findById(int id) const;

    // The item at a path of texts "a>b>c" (texts compared without '&' marks,
    // "(&X)" suffixes and accelerators, ignoring case; a number names an id).
    const Item* findPath(std::wstring_view path) const;
    std::wstring pathOf(int id) const;

    // Shows the menu as a popup owned by a dialog; the chosen item's id, 0
    // when nothing (or a grayed item) was chosen. Unless returnCommand, the
    // choice is also sent to the owner as a command, and a command text is
    // sent to the command line.
    int trackPopup(UiPoint at, Dialog* owner, bool returnCommand = false) const;
    // Runs an item as a choice of the user: its command text, or a command
    // to the owner.
    static void run(const Item& item, Dialog* owner);
    // Closes the popup being tracked without a choice, as the cancel-mode
    // message sent to its owner does; trackPopup then answers 0.
    static void cancelTracking();
    static bool isTrackingCancelled();

    // Normalised text for comparisons.
    static std::wstring plainText(std::wstring_view text);

private:
    void addFrom(const MenuItemTemplate& t);
    std::vector<Item> items_;
};

} // namespace cad
