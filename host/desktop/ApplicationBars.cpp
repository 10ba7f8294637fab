#include "host/desktop/ApplicationBars.h"

#include "host/desktop/Desktop.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/QtMenu.h"
#include "host/desktop/QtPicture.h"
#include "host/desktop/QtText.h"
#include "host/editor/CommandLine.h"
#include "host/ui/Image.h"
#include "host/ui/Menu.h"
#include "host/ui/MenuBar.h"
#include "host/ui/StatusBar.h"
#include "host/ui/StatusPane.h"
#include "host/ui/Toolbar.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <filesystem>
#include <functional>

namespace cad {

namespace {

// What a menu holds, to see whether it changed.
QString shapeOf(const Menu& menu)
{
    QString shape;
    for (int i = 0; i < menu.itemCount(); ++i) {
        const Menu::Item& item = menu.item(i);
        shape += qtText(item.text) + QChar(item.grayed ? u'g' : u'-') + QChar(item.checked ? u'c' : u'-') +
                 QChar(item.separator ? u's' : u'-');
        if (item.popup)
            shape += QStringLiteral("(") + shapeOf(*item.popup) + QStringLiteral(")");
        shape += QChar(u';');
    }
    return shape;
}

// A toolbar button's picture, read as the menus' pictures are (Image::load:
// a named pipe at its name is refused, not waited on).
QIcon iconOf(const std::filesystem::path& file)
{
    const std::optional<Image> picture = Image::load(file);
    return picture ? QIcon(qtPixmap(*picture)) : QIcon();
}

// A status bar pane: its clicks go to the pane.
class PaneLabel : public QLabel {
public:
    PaneLabel(int index, std::function<void(const std::wstring&)> send) : index_(index), send_(std::move(send))
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setTextFormat(Qt::PlainText);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        send_(L"[pane] " + std::to_wstring(index_) + (e->button() == Qt::RightButton ? L" rclick" : L" click"));
    }
    void mouseDoubleClickEvent(QMouseEvent*) override { send_(L"[pane] " + std::to_wstring(index_) + L" dblclick"); }

private:
    int index_;
    std::function<void(const std::wstring&)> send_;
};

} // namespace

ApplicationBars::ApplicationBars(Desktop& desktop, MainWindow& window) : desktop_(desktop), window_(window) {}

ApplicationBars::~ApplicationBars() = default;

void ApplicationBars::sync()
{
    syncMenus();
    syncToolbars();
    syncPanes();
}

void ApplicationBars::syncMenus()
{
    const Menu& root = MenuBar::instance().root();
    const QString shape = shapeOf(root);
    if (shape == menuShape_)
        return;
    menuShape_ = shape;
    QMenuBar* bar = window_.menuBar();
    bar->clear();
    for (int i = 0; i < root.itemCount(); ++i) {
        const Menu::Item& item = root.item(i);
        if (item.popup)
            fillQtMenu(*bar->addMenu(qtText(item.text)), *item.popup, Menu::plainText(item.text) + L">",
                       [this](QAction& action, const std::wstring& path) {
                           QObject::connect(&action, &QAction::triggered, &action, [this, path] {
                               if (CommandLine::instance().isWaitingForInput())
                                   desktop_.submit(L"[menu] " + path);
                           });
                       });
    }
}

void ApplicationBars::syncToolbars()
{
    QString shape;
    for (const Toolbar* bar : Toolbar::all()) {
        shape += qtText(bar->name()) + QChar(bar->isVisible() ? u'v' : u'h');
        for (int i = 0; i < bar->count(); ++i)
            shape += QChar(u'|') + qtText(bar->button(i).name) + QString::fromStdString(bar->button(i).smallIcon.string());
        shape += QChar(u';');
    }
    if (shape == toolbarShape_)
        return;
    toolbarShape_ = shape;
    for (QToolBar* old : toolbars_) {
        window_.removeToolBar(old);
        delete old;
    }
    toolbars_.clear();
    for (const Toolbar* bar : Toolbar::all()) {
        if (!bar->isVisible())
            continue;
        auto* tools = window_.addToolBar(qtText(bar->name()));
        // The window's saved layout names its bars.
        tools->setObjectName(qtText(L"toolbar " + bar->name()));
        for (int i = 0; i < bar->count(); ++i) {
            const Toolbar::Button& b = bar->button(i);
            if (b.separator) {
                tools->addSeparator();
                continue;
            }
            QAction* action = tools->addAction(qtText(b.name));
            action->setToolTip(plainTip(b.help.empty() ? b.name : b.help));
            if (!b.smallIcon.empty())
                action->setIcon(iconOf(b.smallIcon));
            const std::wstring line = L"[toolbar] " + bar->name() + L">" + b.name;
            QObject::connect(action, &QAction::triggered, action, [this, line] {
                if (CommandLine::instance().isWaitingForInput())
                    desktop_.submit(line);
            });
        }
        // Shown now rather than at the next round of events, which a script
        // does not give (the window lays them out at its sync).
        tools->show();
        toolbars_.push_back(tools);
    }
}

std::optional<QPoint> ApplicationBars::belowPressedButton(const QMainWindow& window)
{
    for (const Toolbar* bar : Toolbar::all()) {
        const int pressed = bar->pressedButton();
        if (pressed < 0 || !bar->isVisible())
            continue;
        // Each button and separator of the model is one action of its Qt bar.
        for (const QToolBar* tools : window.findChildren<QToolBar*>()) {
            if (tools->windowTitle() != qtText(bar->name()) || pressed >= tools->actions().size())
                continue;
            if (const QWidget* button = tools->widgetForAction(tools->actions()[pressed]))
                return button->mapToGlobal(QPoint(0, button->height()));
        }
    }
    return std::nullopt;
}

void ApplicationBars::syncPanes()
{
    const StatusBar& bar = StatusBar::current();
    if (static_cast<int>(panes_.size()) != bar.count()) {
        for (QLabel* old : panes_) {
            window_.statusBar()->removeWidget(old);
            delete old;
        }
        panes_.clear();
        for (int i = 0; i < bar.count(); ++i) {
            auto* label = new PaneLabel(i, [this](const std::wstring& line) {
                if (CommandLine::instance().isWaitingForInput())
                    desktop_.submit(line);
            });
            window_.statusBar()->addPermanentWidget(label);
            panes_.push_back(label);
        }
        // A bar made after the window was shown stays hidden until the
        // window is shown again, and then takes its height from the drawing
        // under the cursor: shown and laid out now.
        window_.statusBar()->show();
        window_.layout()->activate();
    }
    for (int i = 0; i < bar.count(); ++i) {
        const StatusPane* pane = bar.pane(i);
        QLabel* label = panes_[i];
        const QString text = qtText(pane->text());
        if (label->text() != text)
            label->setText(text);
        // Setting a tool tip, even the same one, closes the tip on show
        // elsewhere in the window, and panes are synchronised all the time.
        if (const QString tip = plainTip(pane->toolTip()); label->toolTip() != tip)
            label->setToolTip(tip);
        label->setMinimumWidth(pane->minWidth());
        label->setEnabled(pane->isEnabled());
        label->setVisible(pane->isVisible());
    }
}

} // namespace cad
