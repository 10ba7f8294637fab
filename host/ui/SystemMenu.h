#pragma once

#include "host/CadApi.h"
#include "host/ui/Menu.h"

#include <functional>
#include <string_view>

namespace cad {

class Dialog;

// The system menu of a dialog (the menu of its caption's icon) with the items
// the dialog appends there. Choosing one hands its command id to the
// dialog's handler, as the system command message reaches the dialog. The
// dialog keeps the object as a member; scripts choose an item with the
// block action "sysmenu ITEM" (docs/scripts.md).
class CAD_API SystemMenu {
public:
    using Handler = std::function<void(int commandId)>;

    SystemMenu(Dialog& owner, Handler handler);
    ~SystemMenu();
    SystemMenu(const SystemMenu&) = delete;
    SystemMenu& operator=(const SystemMenu&) = delete;

    Menu& menu() { return menu_; }
    const Menu& menu() const { return menu_; }
    // The system menu of a dialog; null when it has none.
    static SystemMenu* of(const Dialog& dialog);
    // The item at a path (its text or its id) chosen as by the user; false
    // for a missing, grayed or separator item.
    bool choose(std::wstring_view path);

private:
    Dialog& owner_;
    Handler handler_;
    Menu menu_;
};

} // namespace cad
