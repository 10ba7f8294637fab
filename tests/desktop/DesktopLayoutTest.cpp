// The window as the modules lay it out at start: the side screen menu's
// rows painted as the module draws them, the screen menu and the system
// relation panel sharing the left side, the window fitting the screen, and
// its place and docks kept for the next session whichever way the run ends.

#include "DesktopFixture.h"

#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DialogPanel.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/PanelDock.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/editor/DocumentManager.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/RenderOptions.h"
#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogRenderer.h"
#include "host/ui/DockPanel.h"
#include "host/ui/MouseCapture.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>

#include <csignal>
#include <set>

using namespace cad;
namespace fs = std::filesystem;

namespace {

const char* const kModules[] = {"VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64",
                                "OstrelWeakCurrentPlane_x64", "VrelScreenMenu"};
const wchar_t* const kScreenMenu = L"屏幕菜单";
const wchar_t* const kRelations = L"系统关系";
constexpr int kRefreshButton = 606; // 刷新 of the system relation page

// The shown dock of the panel with that title (a dock may outlive its
// panel until the window next shows the model).
PanelDock* dockOf(MainWindow& window, const wchar_t* title)
{
    const DockPanel* panel = DockPanel::find(title);
    for (PanelDock* dock : window.findChildren<PanelDock*>())
        if (panel && &dock->panel() == panel && dock->isVisible())
            return dock;
    return nullptr;
}

// The rows of the screen menu shown in its dialog: the owner-drawn buttons
// inside the client area, separators (one pixel high) left out.
std::vector<const Control*> shownRows(const Dialog& menu)
{
    std::vector<const Control*> rows;
    const UiRect client = menu.clientRect();
    for (const Control* c : menu.controls())
        if (c->kind() == ControlKind::button && c->hasStyle(L"ownerdraw") && c->isVisible() &&
            c->rect().height() > 2 && c->rect().bottom <= client.height())
            rows.push_back(c);
    return rows;
}

// A row as painted: its ground (a pixel at its right end, where no label
// reaches), its left edge (lit while the pointer rests on it) and whether
// anything else is drawn on it (label, picture).
struct RowLook {
    QRgb ground = 0;
    QRgb edge = 0;
    bool inked = false;
    bool operator==(const RowLook&) const = default;
};

RowLook lookOf(const UiRect& r, const std::function<QRgb(int, int)>& pixel)
{
    RowLook look;
    look.ground = pixel(r.right - 4, (r.top + r.bottom) / 2) & 0xFFFFFF;
    look.edge = pixel(r.left, (r.top + r.bottom) / 2) & 0xFFFFFF;
    for (int y = r.top + 2; y < r.bottom - 2 && !look.inked; ++y)
        for (int x = r.left + 2; x < r.right - 6 && !look.inked; ++x)
            look.inked = (pixel(x, y) & 0xFFFFFF) != look.ground;
    return look;
}

std::ostream& operator<<(std::ostream& out, const RowLook& look)
{
    return out << std::hex << look.ground << " edge " << look.edge << (look.inked ? " inked" : " blank") << std::dec;
}

// The screen menu's dialog as the window shows it (widgets are told apart
// by their C++ class: the window has no meta-objects of its own).
DialogPanel* menuPanel(MainWindow& window)
{
    for (QObject* child : dockOf(window, kScreenMenu)->widget()->children())
        if (auto* panel = dynamic_cast<DialogPanel*>(child))
            return panel;
    return nullptr;
}

} // namespace

class DesktopLayoutTest : public DesktopFixture {
protected:
    void openWithModules()
    {
        for (const char* name : kModules)
            load(module(name));
        fs::copy_file(demoPlan(), work() / "plan.dxf", fs::copy_options::overwrite_existing);
        open(work() / "plan.dxf");
    }

    // Both side panels shown, and each panel's dialog laid out for its dock.
    Step panelsSettled()
    {
        return [this] {
            for (const wchar_t* title : {kScreenMenu, kRelations}) {
                PanelDock* dock = dockOf(desktop().window(), title);
                if (!dock || dock->panel().rect().width() != dock->widget()->width() ||
                    dock->panel().rect().height() != dock->widget()->height())
                    return false;
            }
            return true;
        };
    }
};

// Every row shows the ground the module paints for it (the group's grey
// or white) and its label or picture where the module draws one, as the
// headless rendering of the same panel does; the row under the pointer
// shows the module's hover look.
TEST_F(DesktopLayoutTest, ScreenMenuRowsShowWhatTheModulePaints)
{
    openWithModules();
    std::vector<RowLook> shown, rendered;
    RowLook hoverShown, hoverRendered;
    const Control* hovered = nullptr;
    const auto compare = [&](Dialog& menu, const std::vector<const Control*>& rows, std::vector<RowLook>& onScreen,
                             std::vector<RowLook>& headless) {
        DialogPanel* panel = menuPanel(desktop().window());
        const QImage window = panel->grab().toImage();
        // Taken after the window's picture: rendering clears what the window is to redraw.
        const Bitmap picture = DialogRenderer::render(menu);
        const UiPoint origin = menu.clientToScreen({0, 0});
        const UiPoint corner{menu.windowRect().left, menu.windowRect().top};
        for (const Control* row : rows) {
            onScreen.push_back(lookOf(row->rect(), [&](int x, int y) { return window.pixel(x, y); }));
            headless.push_back(lookOf(row->rect(), [&](int x, int y) {
                return picture.pixel(x + origin.x - corner.x, y + origin.y - corner.y);
            }));
        }
    };
    // The pointer sent onto a row's widget, or a press on it.
    const auto pointer = [&](const Control& row, QEvent::Type type) {
        QWidget* surface =
            dockOf(desktop().window(), kScreenMenu)->findChild<QWidget*>(QStringLiteral("control%1").arg(row.id()));
        const QPoint at(10, row.rect().height() / 2);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, surface->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    play({panelsSettled(),
          [&] {
              // The first group opens: its items show below its head.
              pointer(*shownRows(*DockPanel::find(kScreenMenu)->dialog()).front(), QEvent::MouseButtonPress);
              return true;
          },
          [&] {
              Dialog& menu = *DockPanel::find(kScreenMenu)->dialog();
              const auto rows = shownRows(menu);
              compare(menu, rows, shown, rendered);
              hovered = rows.size() > 1 ? rows[1] : nullptr;
              if (hovered)
                  pointer(*hovered, QEvent::MouseMove);
              return true;
          },
          [&] {
              if (hovered && MouseCapture::control() == hovered) {
                  Dialog& menu = *DockPanel::find(kScreenMenu)->dialog();
                  std::vector<RowLook> onScreen, headless;
                  compare(menu, {hovered}, onScreen, headless);
                  hoverShown = onScreen[0];
                  hoverRendered = headless[0];
              }
              return true;
          },
          closeWindow()});
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown, rendered);
    std::set<QRgb> grounds;
    int inked = 0;
    for (const RowLook& row : rendered) {
        grounds.insert(row.ground);
        inked += row.inked;
    }
    EXPECT_GE(grounds.size(), 2u) << "an open group's items have a ground of their own";
    EXPECT_GE(inked, 5) << "rows carry their labels";
    ASSERT_NE(hovered, nullptr);
    EXPECT_EQ(MouseCapture::control(), hovered) << "the row under the pointer takes the mouse";
    EXPECT_EQ(hoverShown, hoverRendered);
    EXPECT_NE(hoverShown.edge, hoverShown.ground) << "the hovered row is drawn raised";
}

// Down to a window 700 pixels high, the screen menu and the system
// relation panel share the left side: neither covers the other, and the
// relation panel's 刷新 button stays where a click reaches it.
TEST_F(DesktopLayoutTest, SidePanelsShareTheSideDownToSevenHundredPixels)
{
    openWithModules();
    QRect menuArea, relationArea;
    QWidget* atRefresh = nullptr;
    QWidget* refresh = nullptr;
    QSize windowSize;
    play({panelsSettled(),
          [&] {
              desktop().window().resize(1000, 700);
              return true;
          },
          panelsSettled(),
          [&] {
              MainWindow& window = desktop().window();
              windowSize = window.size();
              PanelDock* menu = dockOf(window, kScreenMenu);
              PanelDock* relations = dockOf(window, kRelations);
              menuArea = QRect(menu->mapTo(&window, QPoint(0, 0)), menu->size());
              relationArea = QRect(relations->mapTo(&window, QPoint(0, 0)), relations->size());
              refresh = relations->findChild<QWidget*>(QStringLiteral("control%1").arg(kRefreshButton));
              if (refresh && refresh->isVisible())
                  atRefresh = window.childAt(refresh->mapTo(&window, refresh->rect().center()));
              return true;
          },
          closeWindow()});
    EXPECT_EQ(windowSize, QSize(1000, 700)) << "the panels let the window be 700 pixels high";
    EXPECT_FALSE(menuArea.isEmpty());
    EXPECT_FALSE(relationArea.isEmpty());
    EXPECT_FALSE(menuArea.intersects(relationArea));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(atRefresh == refresh || (atRefresh && refresh->isAncestorOf(atRefresh)))
        << "the 刷新 button is uncovered inside the window";
}

// What a module prints while the window shows its panel (the relation
// panel, building its tree, says how many links it cleaned up) goes to the
// history on a line of its own: the prompt stays "Command: " and the next
// command is echoed after it, not after the message.
TEST_F(DesktopLayoutTest, AModulesMessageGoesToTheHistoryWhileThePromptStays)
{
    openWithModules();
    const QString cleaned = QStringLiteral("系统自动清理了0条无效连接信息");
    QString prompt;
    play({panelsSettled(), [&] { return commandLine().historyText().contains(cleaned); },
          [&] {
              prompt = commandLine().promptText();
              return true;
          },
          typeLine(QStringLiteral("REDRAW")), closeWindow()});
    EXPECT_EQ(prompt, QStringLiteral("Command: "));
    const QStringList history = commandLine().historyText().split(QLatin1Char('\n'));
    EXPECT_TRUE(history.contains(QStringLiteral("Command: REDRAW"))) << commandLine().historyText().toStdString();
    for (const QString& line : history) {
        if (line.contains(cleaned)) {
            EXPECT_TRUE(line.endsWith(QStringLiteral("!"))) << "nothing glued to the message: " << line.toStdString();
        }
    }
}

// A first start fills about 80 % of the screen's free area.
TEST_F(DesktopLayoutTest, FirstStartFitsTheScreen)
{
    openWithModules();
    QRect first, available;
    play({panelsSettled(),
          [&] {
              available = desktop().window().screen()->availableGeometry();
              first = desktop().window().frameGeometry();
              return true;
          },
          closeWindow()});
    EXPECT_TRUE(available.contains(first)) << "the window opens within the screen";
    EXPECT_NEAR(first.width(), available.width() * 0.8, 2);
    EXPECT_NEAR(first.height(), available.height() * 0.8, 2);
}

// However the run ends, the window's place and size and the side each
// panel docks on are what the next start restores, and the drawing then
// fills its area beside the panels restored on its left.
TEST_F(DesktopLayoutTest, TheNextStartRestoresTheLayoutWhicheverWayTheRunEnded)
{
    openWithModules();
    const struct {
        const char* way;
        std::vector<Step> ending;
    } ways[] = {
        {"QUIT", {typeLine(QStringLiteral("QUIT"))}},
        {"the window's close button", {closeWindow()}},
        {"QUIT with the save question answered",
         {typeLine(QStringLiteral("LINE")), typeLine(QStringLiteral("0,0")), typeLine(QStringLiteral("100,100")),
          pressKey(Qt::Key_Return), typeLine(QStringLiteral("QUIT")), answer(QStringLiteral("否(&N)"))}},
        {"SIGTERM",
         {[] {
             std::raise(SIGTERM);
             return true;
         }}},
        {"the last drawing closed, then the window",
         {typeLine(QStringLiteral("CLOSE")), answer(QStringLiteral("否(&N)")), closeWindow()}},
    };
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(ways[i].way);
        const QRect placed(40 + 20 * static_cast<int>(i), 30 + 10 * static_cast<int>(i), 1000 + 30 * static_cast<int>(i),
                           700 + 10 * static_cast<int>(i));
        const Qt::DockWidgetArea side = i % 2 == 0 ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea;
        std::vector<Step> steps{panelsSettled(), [&] {
                                    MainWindow& window = desktop().window();
                                    window.setGeometry(placed);
                                    window.addDockWidget(side, dockOf(window, kRelations));
                                    return true;
                                },
                                panelsSettled()};
        steps.insert(steps.end(), ways[i].ending.begin(), ways[i].ending.end());
        play(steps);
        restart();
        // The panels show with a drawing.
        if (DocumentManager::instance().documentCount() == 0)
            open(work() / "plan.dxf");
        QRect restored;
        Qt::DockWidgetArea relationsSide = Qt::NoDockWidgetArea, menuSide = Qt::NoDockWidgetArea;
        QImage drawing, restoredAtOnce, restoredLater;
        QByteArray restoredState;
        play({panelsSettled(),
              [&] {
                  MainWindow& window = desktop().window();
                  restored = window.geometry();
                  relationsSide = window.dockWidgetArea(dockOf(window, kRelations));
                  menuSide = window.dockWidgetArea(dockOf(window, kScreenMenu));
                  drawing = canvas().grab().toImage();
                  restoredState = window.saveState();
                  window.addDockWidget(side == Qt::LeftDockWidgetArea ? Qt::RightDockWidgetArea
                                                                      : Qt::LeftDockWidgetArea,
                                       dockOf(window, kRelations));
                  return true;
              },
              [&] {
                  // Restored again in the middle of a round: the drawing is
                  // drawn for the area it gets at once.
                  MainWindow& window = desktop().window();
                  window.restoreState(restoredState);
                  window.layout()->activate();
                  restoredAtOnce = canvas().grab().toImage();
                  return true;
              },
              [&] {
                  restoredLater = canvas().grab().toImage();
                  return true;
              },
              closeWindow()});
        EXPECT_EQ(restored, placed);
        EXPECT_EQ(relationsSide, side);
        EXPECT_EQ(menuSide, Qt::LeftDockWidgetArea);
        ASSERT_FALSE(drawing.isNull());
        EXPECT_TRUE(restoredAtOnce == restoredLater) << "the drawing drawn for its area as the docks are restored";
        EXPECT_TRUE(restoredLater == drawing);
        // The drawing's ground reaches every edge: no strip of another colour.
        const QRgb ground = RenderOptions::kWindowBackground;
        for (const int x : {0, 1, drawing.width() - 1}) {
            const QImage column = drawing.copy(x, 0, 1, drawing.height());
            EXPECT_GT(pixelsOf(column, ground), drawing.height() / 2) << "column " << x;
        }
        restart();
    }
}
