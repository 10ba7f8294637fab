/*
 * Builds a Qt menu from a model menu by walking its items in order and calling itself for each
 * popup. The path grows on the way down, so an item "Undo" in a popup "Edit" arrives at onItem as
 * "Edit>Undo" when the prefix is empty.
 */
#include "host/desktop/QtMenu.h"

#include "host/desktop/QtPicture.h"
#include "host/desktop/QtText.h"
#include "host/ui/Image.h"
#include "host/ui/Menu.h"

#include <QtGui/QIcon>
#include <QtWidgets/QMenu>

namespace cad {

namespace {

// The picture an item shows beside its text: held in memory, or read from
// its bitmap file; none when neither gives one.
QIcon iconOf(const Menu::Item& item)
{
    // A picture in memory wins over the bitmap file, which is read only when there is none.
    if (item.picture)
        return QIcon(qtPixmap(*item.picture));
    if (item.bitmap.empty())
        return {};
    const std::optional<Image> picture = Image::load(item.bitmap);
    return picture ? QIcon(qtPixmap(*picture)) : QIcon();
}

} // namespace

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
            fillQtMenu(*target.addMenu(iconOf(item), qtText(item.text)), *item.popup, path + L">", onItem);
            continue;
        }
        QAction* action = target.addAction(iconOf(item), qtText(item.text));
        action->setEnabled(!item.grayed);
        // Only a checked item becomes checkable. Separators and popups never reach onItem.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        onItem(*action, path);
    }
}

} // namespace cad
