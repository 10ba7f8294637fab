#pragma once

#include <functional>
#include <string>

class QAction;
class QMenu;

namespace cad {

class Menu;

// Fills a Qt menu with the items of a menu of the dialog model: popups as
// sub-menus, separators, grayed and checked items as the model has them.
// Each command item is handed over with its path as a script names it
// ("编辑>删除", after the prefix), for the caller to wire up.
void fillQtMenu(QMenu& target, const Menu& menu, const std::wstring& prefix,
                const std::function<void(QAction& action, const std::wstring& path)>& onItem);

} // namespace cad
