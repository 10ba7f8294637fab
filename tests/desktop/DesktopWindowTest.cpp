/*
 * Drives the desktop window with simulated mouse, keys and typed lines, then checks what it shows,
 * what it records and what becomes of the drawing. A window test opens a plan, hands play() a list
 * of steps ending in closeWindow(), and judges the results after play() returns. Steps copy what
 * they see into locals captured by reference, since later steps change the window or the current
 * document. The recorded input is a second result: one test replays it as a script and expects the
 * same saved file. The precision test needs no window and calls its formatting function directly.
 */
#include "DesktopFixture.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/entities/Line.h"
#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DialogWindow.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/ScriptText.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/CodePage.h"

#include <QtTest/QTest>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <algorithm>

using namespace cad;

namespace {

// The entities of model space by class name, in drawing order.
std::vector<Entity*> entitiesOf(Database& db, const wchar_t* className)
{
    // The class name must match the entity's own class, so entities of a derived class are left
    // out. Ids that do not open as an Entity give null and are skipped before the name is asked
    // for.
    std::vector<Entity*> found;
    for (ObjectId id : BlockTableRecord::cast(db.modelSpaceId().object())->entityIds())
        if (auto* e = Entity::cast(id.object()); e && e->isA()->name() == className)
            found.push_back(e);
    return found;
}

// Matches a whole recorded line, not a part of it: "key Escape" is not found by "Escape".
bool recorded(Desktop& desktop, const std::wstring& line)
{
    const auto& lines = desktop.input().recorded();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

class DesktopWindowTest : public DesktopFixture {};

TEST_F(DesktopWindowTest, OpensThePlanInItsTabAndDrawsItOnDarkGround)
{
    open(demoPlan());
    QImage picture;
    QString tab, prompt;
    play({[&] {
              picture = canvas().grab().toImage();
              tab = desktop().window().documentTabs().tabText(0);
              prompt = commandLine().promptText();
              return true;
          },
          closeWindow()});
    EXPECT_EQ(tab, QStringLiteral("demo.dxf"));
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Command:"))) << prompt.toStdString();
    // The counts are lower bounds, not exact numbers, so small differences in drawing do not
    // matter. The ground must cover more than half of the grabbed picture.
    const int ground = pixelsOf(picture, qRgb(0x21, 0x28, 0x30));
    EXPECT_GT(ground, picture.width() * picture.height() / 2) << "a dark model space";
    EXPECT_GT(pixelsOf(picture, qRgb(255, 255, 0)), 5000) << "the yellow walls and room names";
    EXPECT_GT(pixelsOf(picture, qRgb(255, 0, 0)), 3000) << "the red axes";
    EXPECT_GT(pixelsOf(picture, qRgb(0, 255, 255)), 1000) << "the cyan windows";
    EXPECT_GT(pixelsOf(picture, qRgb(0, 255, 0)), 400) << "the green doors";
}

TEST_F(DesktopWindowTest, MouseAndKeysDrawEraseAndEditAsTheScriptDoes)
{
    // The same list is loaded here and handed to the scripted run at the end, because both runs
    // must know the module's command and its leader class for their files to compare equal.
    const std::vector<std::wstring> modules{module("VrelCommonLib_x64"), module("VrelCommonDB_x64")};
    for (const auto& m : modules)
        load(m);
    open(demoPlan());
    // The left end of the title's underline, which the click snaps to, and
    // free ground below the plan, taken as the pixel shows it.
    const Point3d underlineEnd(14600, -5300, 0), ground(10000, -4500, 0);
    // Filled by the first step, before a command is running, and used twice after the run: as the
    // recorded line of the second click and, rounded, as the text shown on the command line.
    std::wstring groundText;
    play({
        [&] {
            groundText = canvas().pointTextAt(pixelOf(ground));
            return true;
        },
        // A line by two clicks; Enter on the empty command line ends it.
        typeLine(QStringLiteral("LINE")),
        click(underlineEnd),
        click(ground),
        pressKey(Qt::Key_Return),
        // Selected by a window dragged left to right around it, erased.
        typeLine(QStringLiteral("ERASE")),
        drag({9900, -5400, 0}, {14700, -4400, 0}),
        pressKey(Qt::Key_Return),
        // The leader module's command, and its editor by a double click.
        typeLine(QStringLiteral("CommonDBTest")),
        click({1000, -3500, 0}),
        click({7000, -5000, 0}),
        doubleClick({4000, -4250, 0}),
        inDialog(200,
                 [](DialogWindow& window) {
                     // The old text is selected first so that the typed text replaces it;
                     // otherwise the recorded value would not be just the new text.
                     auto* top = window.findChild<QLineEdit*>(QStringLiteral("control200"));
                     top->setFocus();
                     top->selectAll();
                     typeText(top, QStringLiteral("改了"));
                     auto* mark = window.findChild<QComboBox*>(QStringLiteral("control203"));
                     // Emitting activated() stands for a choice made by the user. The signal alone
                     // does not move the combo box's current index; index 2 is the entry recorded
                     // as "select 203 = 十字".
                     emit mark->activated(2);
                     QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("control1")), Qt::LeftButton);
                 }),
        closeWindow(),
    });

    for (Entity* e : entitiesOf(drawing(), L"Line"))
        EXPECT_FALSE(static_cast<Line*>(e)->startPoint().isEqualTo(underlineEnd)) << "the drawn line was erased";
    // The command line shows the clicked points with the drawing's precision.
    const std::wstring& shown = CommandLine::instance().transcript();
    EXPECT_NE(shown.find(L"14600.0000,-5300.0000\n"), std::wstring::npos);
    EXPECT_NE(shown.find(pointsWithPrecision(groundText, drawing().luprec()) + L"\n"), std::wstring::npos)
        << toUtf8(groundText);
    // Must hold before front() is used below. The leader's handle is then part of the expected
    // double-click line, so the record names the entity and not a position on the screen.
    const auto leaders = entitiesOf(drawing(), L"OstrelLeader");
    ASSERT_EQ(leaders.size(), 1u);
    const std::wstring leader = leaders.front()->objectId().handle().toString();
    for (const std::wstring& line :
         std::vector<std::wstring>{L"LINE", L"14600,-5300", groundText, L"key Return", L"dblclick #" + leader,
                                   L"[dialog 200]", L"set 200 = 改了", L"select 203 = 十字", L"press 1", L"[end]"})
        EXPECT_TRUE(recorded(desktop(), line)) << toUtf8(line);

    // What the person did, replayed through the scripted driver, gives the
    // same drawing.
    std::wstring script;
    for (const std::wstring& line : desktop().input().recorded())
        script += line + L"\n";
    // The drawing is saved under its own name, apart from the script's result, and the two files
    // are compared as complete text, so any difference in what was written fails the test.
    const auto gui = save("gui.dxf");
    const auto scripted = runScripted(script, demoPlan(), modules, "scripted.dxf");
    EXPECT_EQ(fileText(gui), fileText(scripted)) << toUtf8(script);
}

// What the mouse answers is exact; the command line shows its points with
// the drawing's LUPREC decimals.
TEST(PickedPointsTest, AreShownWithTheDrawingsPrecision)
{
    // Each case gives a line, the decimals and the text expected. With 4 decimals 1234.56789012345
    // becomes 1234.5679; -0.00001 rounds to 0.0000 without a minus sign; with 0 decimals 12.6
    // becomes 13 without a point. In "w 0,0 10.16,3.5" both points are rounded and the leading
    // letter stays, while "#2F" holds no point and is unchanged.
    struct Case {
        const wchar_t* line;
        int decimals;
        const wchar_t* shown;
    };
    for (const Case& c : {Case{L"1234.56789012345,-0.5", 4, L"1234.5679,-0.5000"},
                          Case{L"1.23456789,2,0.25", 2, L"1.23,2.00,0.25"},
                          Case{L"-0.00001,7", 4, L"0.0000,7.0000"}, Case{L"12.6,3", 0, L"13,3"},
                          Case{L"w 0,0 10.16,3.5", 1, L"w 0.0,0.0 10.2,3.5"}, Case{L"#2F", 4, L"#2F"}}) {
        SCOPED_TRACE(toUtf8(c.line));
        EXPECT_EQ(pointsWithPrecision(c.line, c.decimals), c.shown);
    }
}

TEST_F(DesktopWindowTest, WheelZoomsAboutTheCursorAndTheMiddleButtonPans)
{
    open(demoPlan());
    ViewState before, zoomed, panned;
    QPoint centre;
    play({[&] {
              before = DocumentManager::instance().curDocument()->view();
              centre = pixelOf({9000, 4500, 0});
              // An angle delta of 120 is one notch of an ordinary wheel, in Qt's eighths of a
              // degree. The event is built by hand with both the local and the global position of
              // the cursor.
              QWheelEvent wheel(centre, canvas().mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
              QApplication::sendEvent(&canvas(), &wheel);
              return true;
          },
          [&] {
              zoomed = DocumentManager::instance().curDocument()->view();
              QTest::mousePress(&canvas(), Qt::MiddleButton, Qt::NoModifier, centre);
              const QPoint to = centre + QPoint(100, 0);
              // A move event has no button of its own, so the first button argument is NoButton;
              // the held middle button goes in the second, which is what tells a drag from a plain
              // move.
              QMouseEvent move(QEvent::MouseMove, to, canvas().mapToGlobal(to), Qt::NoButton, Qt::MiddleButton,
                               Qt::NoModifier);
              QApplication::sendEvent(&canvas(), &move);
              QTest::mouseRelease(&canvas(), Qt::MiddleButton, Qt::NoModifier, to);
              return true;
          },
          [&] {
              panned = DocumentManager::instance().curDocument()->view();
              return true;
          },
          closeWindow()});
    // One notch in: 1.25 times closer, what was under the cursor stays there.
    EXPECT_NEAR(zoomed.height, before.height / 1.25, 1e-6 * before.height);
    // Pixels per drawing unit: the smaller ratio, so that the whole view fits the canvas. Dragging
    // 100 pixels to the right moves the view's centre left by 100 / scale; at 0.05 pixels per unit
    // that would be 2000 units.
    const double scale = std::min(canvas().width() / zoomed.width, canvas().height() / zoomed.height);
    EXPECT_NEAR(panned.center.x, zoomed.center.x - 100 / scale, 1e-6 * zoomed.width);
    EXPECT_NEAR(panned.center.y, zoomed.center.y, 1e-9);
    const auto& lines = desktop().input().recorded();
    // Only the beginning of the line is compared, as the text after the delta is not fixed here.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::wstring& l) { return l.rfind(L"wheel 120 ", 0) == 0; }));
}

TEST_F(DesktopWindowTest, EachDocumentHasATabThatMakesItCurrent)
{
    open(demoPlan());
    int tabs = 0;
    std::wstring afterNew, afterTab;
    play({typeLine(QStringLiteral("NEW")),
          pressKey(Qt::Key_Return), // no template
          [&] {
              tabs = desktop().window().documentTabs().count();
              // Read before the click on the first tab, which makes the other document current.
              // The title after the click is read in a step of its own.
              afterNew = DocumentManager::instance().curDocument()->docTitle();
              QTabBar& bar = desktop().window().documentTabs();
              QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.tabRect(0).center());
              return true;
          },
          [&] {
              afterTab = DocumentManager::instance().curDocument()->docTitle();
              return true;
          },
          closeWindow()});
    EXPECT_EQ(tabs, 2);
    EXPECT_EQ(afterNew, L"Drawing1.dwg");
    EXPECT_EQ(afterTab, L"demo.dxf");
}

// A drawing in another user's folder named "[A/B]": SAVEAS shows its path
// in the prompt, and no part of it is a keyword to click.
TEST_F(DesktopWindowTest, BracketsInAPathAreNoKeywords)
{
    // Two nested folders, "[A" and "B]", since a slash cannot be part of a name; joined in the
    // path they read "[A/B]", just like a keyword list.
    const std::filesystem::path folder = work() / "[A" / "B]";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(demoPlan(), folder / "plan.dxf");
    open(folder / "plan.dxf");
    QString prompt;
    play({typeLine(QStringLiteral("SAVEAS")),
          [&] {
              prompt = commandLine().promptText();
              // The step succeeds only with the prompt of SAVEAS on show, so the checks below are
              // not made on an earlier prompt.
              return prompt.contains(QStringLiteral("Save drawing as"));
          },
          pressKey(Qt::Key_Escape), closeWindow()});
    EXPECT_TRUE(prompt.contains(QStringLiteral("[A/B]"))) << prompt.toStdString();
    // Keywords are offered as HTML links, so a prompt without an opening anchor tag offers none.
    EXPECT_FALSE(prompt.contains(QStringLiteral("<a "))) << prompt.toStdString();
}

TEST_F(DesktopWindowTest, PromptKeywordsAreLinksAndEscapeCancels)
{
    open(demoPlan());
    QString prompt;
    play({typeLine(QStringLiteral("LINE")),
          click({6000, 0, 0}),
          [&] {
              prompt = commandLine().promptText();
              return true;
          },
          click({12000, 0, 0}),
          [&] {
              // The keyword as the person clicks it.
              auto* label = commandLine().findChild<QLabel*>();
              // Sends the signal the label gives when a link is clicked, with the link's target as
              // the answer. The record and the history then hold "Undo" as if it had been typed;
              // Escape afterwards ends the LINE command that is still asking for a point.
              emit label->linkActivated(QStringLiteral("Undo"));
              return true;
          },
          pressKey(Qt::Key_Escape),
          closeWindow()});
    EXPECT_TRUE(prompt.contains(QStringLiteral("<a href=\"Undo\""))) << prompt.toStdString();
    EXPECT_TRUE(recorded(desktop(), L"Undo"));
    EXPECT_TRUE(recorded(desktop(), L"key Escape"));
    const QString history = commandLine().historyText();
    EXPECT_TRUE(history.contains(QStringLiteral("Specify next point or [Undo]: Undo"))) << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("*Cancel*"))) << history.toStdString();
}
