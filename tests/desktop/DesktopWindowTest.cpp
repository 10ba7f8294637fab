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
#include "host/editor/DocumentManager.h"
#include "host/platform/CodePage.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include <algorithm>

using namespace cad;

namespace {

// How many pixels of a picture have the colour.
int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The entities of model space by class name, in drawing order.
std::vector<Entity*> entitiesOf(Database& db, const wchar_t* className)
{
    std::vector<Entity*> found;
    for (ObjectId id : BlockTableRecord::cast(db.modelSpaceId().object())->entityIds())
        if (auto* e = Entity::cast(id.object()); e && e->isA()->name() == className)
            found.push_back(e);
    return found;
}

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
    const int ground = pixelsOf(picture, qRgb(0x21, 0x28, 0x30));
    EXPECT_GT(ground, picture.width() * picture.height() / 2) << "a dark model space";
    EXPECT_GT(pixelsOf(picture, qRgb(0, 255, 255)), 2000) << "the cyan cable tray";
    EXPECT_GT(pixelsOf(picture, qRgb(255, 255, 0)), 200) << "the yellow room labels";
    EXPECT_GT(pixelsOf(picture, qRgb(0, 255, 0)), 50) << "the green cameras";
}

TEST_F(DesktopWindowTest, MouseAndKeysDrawEraseAndEditAsTheScriptDoes)
{
    const std::vector<std::wstring> modules{module("VrelCommonLib_x64"), module("VrelCommonDB_x64")};
    for (const auto& m : modules)
        load(m);
    open(demoPlan());
    play({
        // A line by two clicks, snapped to the ends of the partition and
        // the outline's corner; Enter on the empty command line ends it.
        typeLine(QStringLiteral("LINE")),
        click({12000, 5000, 0}),
        click({18000, 9000, 0}),
        pressKey(Qt::Key_Return),
        // Selected by a window dragged left to right around it, erased.
        typeLine(QStringLiteral("ERASE")),
        drag({11900, 4900, 0}, {18100, 9100, 0}),
        pressKey(Qt::Key_Return),
        // The leader module's command, and its editor by a double click.
        typeLine(QStringLiteral("CommonDBTest")),
        click({6000, 9000, 0}),
        click({12000, 5000, 0}),
        doubleClick({9000, 7000, 0}),
        inDialog(200,
                 [](DialogWindow& window) {
                     auto* top = window.findChild<QLineEdit*>(QStringLiteral("control200"));
                     top->setFocus();
                     top->selectAll();
                     typeText(top, QStringLiteral("改了"));
                     auto* mark = window.findChild<QComboBox*>(QStringLiteral("control203"));
                     emit mark->activated(2);
                     QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("control1")), Qt::LeftButton);
                 }),
        closeWindow(),
    });

    EXPECT_TRUE(entitiesOf(drawing(), L"Line").size() >= 2);
    for (Entity* e : entitiesOf(drawing(), L"Line"))
        EXPECT_FALSE(static_cast<Line*>(e)->endPoint().isEqualTo({18000, 9000, 0})) << "the drawn line was erased";
    const auto leaders = entitiesOf(drawing(), L"OstrelLeader");
    ASSERT_EQ(leaders.size(), 1u);
    const std::wstring leader = leaders.front()->objectId().handle().toString();
    for (const std::wstring& line : std::vector<std::wstring>{L"LINE", L"12000,5000", L"18000,9000", L"key Return", L"dblclick #" + leader,
                                    L"[dialog 200]", L"set 200 = 改了", L"select 203 = 十字", L"press 1", L"[end]"})
        EXPECT_TRUE(recorded(desktop(), line)) << toUtf8(line);

    // The same input through the scripted driver gives the same drawing.
    const auto gui = save("gui.dxf");
    const std::wstring script = L"LINE\n12000,5000\n18000,9000\n\nERASE\nw 11900,4900 18100,9100\n\n"
                                L"CommonDBTest\n6000,9000\n12000,5000\ndblclick #" + leader +
                                L"\n[dialog 200]\nset 200 = 改了\nselect 203 = 十字\npress ok\n[end]\n";
    const auto scripted = runScripted(script, demoPlan(), modules, "scripted.dxf");
    EXPECT_EQ(fileText(gui), fileText(scripted));
}
