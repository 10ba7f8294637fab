#include "host/desktop/QtMenu.h"

#include "host/desktop/QtText.h"
#include "host/ui/Menu.h"

#include <QtWidgets/QMenu>

namespace cad {

void fillQtMenu(QMenu& target, const Menu& menu, const std::wstring& prefix,
                const std::function<void(QAction& action, const std::wstring& path)>& onItem)
{
    for (int i = 0; i < menu.itemCount(); ++i) {
        const Menu::Item& item = menu.item(i);
        if (item.separator) {
            target.addSeparator();
            continue;
        }
        const std::wstring path = prefix + Menu::plainText(item.text);
        if (item.popup) {
            fillQtMenu(*target.addMenu(qtText(item.text)), *item.popup, path + L">", onItem);
            continue;
        }
        QAction* action = target.addAction(qtText(item.text));
        action->setEnabled(!item.grayed);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        onItem(*action, path);
    }
}

} // namespace cad
