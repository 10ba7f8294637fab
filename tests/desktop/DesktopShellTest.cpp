#include "DesktopFixture.h"

#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/desktop/MainWindow.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/WindowMessage.h"
#include "host/ui/ApplicationFrame.h"

#include <QtGui/QGlyphRun>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <algorithm>

using namespace cad;

// The window around the drawing: its title, its fonts, and the keys it
// turns into commands and key events.
class DesktopShellTest : public DesktopFixture {};

namespace {

// A module's filter of the window's messages, as the device insertion jig
// registers it: the letter R is answered at once as "R" and Enter.
bool answerRAtOnce(WindowMessage* message)
{
    if (message->message != WindowMessage::character || (message->wParam != L'r' && message->wParam != L'R'))
        return false;
    DocumentManager& docs = DocumentManager::instance();
    docs.sendStringToExecute(docs.curDocument(), L"R\r", false, true, true);
    return true;
}

} // namespace

// While a module filters the window's messages, a single key pressed in
// the drawing reaches the filter at once (no Enter); a key it leaves alone
// is typed on the command line.
TEST_F(DesktopShellTest, SingleKeysReachTheModulesMessageFiltersFirst)
{
    open(demoPlan());
    std::vector<std::wstring> answers;
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTKEYS", L"DTKEYS", 0, [&] {
        registerFilterWinMsg(answerRAtOnce);
        for (;;) {
            Point3d p;
            initGet(0, L"R");
            const int rc = getPoint(nullptr, L"\nPoint or [R]: ", p);
            if (rc != rt::keyword)
                break;
            std::wstring keyword;
            getInput(keyword);
            answers.push_back(keyword);
        }
        removeFilterWinMsg(answerRAtOnce);
    });
    QString typed;
    play({typeLine(QStringLiteral("DTKEYS")),
          [&] {
              QTest::keyClick(&canvas(), Qt::Key_R);
              return true;
          },
          [&] {
              QTest::keyClick(&canvas(), Qt::Key_X);
              return true;
          },
          [&] {
              typed = commandLine().input().text();
              return true;
          },
          pressKey(Qt::Key_Escape),
          closeWindow()});
    CommandStack::instance().removeGroup(L"DESKTOPTEST");
    EXPECT_EQ(answers, std::vector<std::wstring>{L"R"});
    EXPECT_EQ(typed, QStringLiteral("x"));
    EXPECT_TRUE(wasRecorded(L"key R")) << "replayed as the key it was";
    EXPECT_FALSE(wasRecorded(L"key X"));
}

TEST_F(DesktopShellTest, CtrlZAndCtrlYTypeTheUndoAndRedoCommands)
{
    open(demoPlan());
    play({[&] {
              QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
              return true;
          },
          [&] {
              QTest::keyClick(&commandLine().input(), Qt::Key_Y, Qt::ControlModifier);
              return true;
          },
          closeWindow()});
    const auto& lines = desktop().input().recorded();
    const auto undo = std::find(lines.begin(), lines.end(), L"_U");
    ASSERT_NE(undo, lines.end());
    EXPECT_NE(std::find(undo, lines.end(), L"_REDO"), lines.end());
    EXPECT_TRUE(commandLine().historyText().contains(QStringLiteral("Command: _U"))) << "typed as a command";
}

TEST_F(DesktopShellTest, AModulesTitleIsTheWindowsTitle)
{
    open(demoPlan());
    QString own, module;
    play({[&] {
              own = desktop().window().windowTitle();
              ApplicationFrame::instance().setTitle(L"澜图工坊2015");
              return true;
          },
          [&] {
              module = desktop().window().windowTitle();
              ApplicationFrame::instance().setTitle(L"");
              return true;
          },
          closeWindow()});
    EXPECT_EQ(own, QStringLiteral("cadhost - demo.dxf"));
    EXPECT_EQ(module, QStringLiteral("澜图工坊2015"));
}

// Units and signs of the drawings' texts show in every widget of the
// window and the dialogs; what the CJK font lacks comes from the fallback
// font.
TEST_F(DesktopShellTest, SignsTheCjkFontLacksComeFromTheFallbackFont)
{
    open(demoPlan());
    QFont font;
    play({[&] {
              font = commandLine().input().font();
              return true;
          },
          closeWindow()});
    const auto familyFor = [&](QChar c) {
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        EXPECT_EQ(runs.size(), 1) << static_cast<int>(c.unicode());
        if (runs.empty())
            return QString();
        EXPECT_TRUE(runs.front().rawFont().supportsCharacter(c)) << static_cast<int>(c.unicode());
        EXPECT_NE(runs.front().glyphIndexes().value(0), 0u) << static_cast<int>(c.unicode());
        return runs.front().rawFont().familyName();
    };
    for (const QChar c : QStringLiteral("℃Φ±²弱"))
        EXPECT_EQ(familyFor(c), QStringLiteral("WenQuanYi Micro Hei")) << static_cast<int>(c.unicode());
    EXPECT_EQ(familyFor(QChar(0x2300)), QStringLiteral("DejaVu Sans")) << "the diameter sign";
}
