/*
 * Plays lists of user steps against the main window and checks when closing a window or a tab asks
 * about unsaved drawings, and what each answer does. Closing the window does not settle the
 * drawings by itself, so the tests reopen the desktop and call UnsavedChanges::settleAll
 * themselves, with the answering steps played alongside. Questions are captured into strings and
 * compared afterwards, together with the documents left open. The tests work on plan.dxf in the
 * work folder, a copy of the demo plan.
 */
#include "DesktopFixture.h"

#include "host/desktop/Desktop.h"
#include "host/desktop/MainWindow.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingLockNote.h"
#include "host/editor/DrawingRecovery.h"
#include "host/editor/LockNotes.h"
#include "host/editor/UnsavedChanges.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QTabBar>

#include <chrono>

using namespace cad;
namespace fs = std::filesystem;

class DesktopCloseTest : public DesktopFixture {
protected:
    // A drawing of the test's own (an answer may save it).
    void openPlan()
    {
        fs::copy_file(demoPlan(), work() / "plan.dxf", fs::copy_options::overwrite_existing);
        open(work() / "plan.dxf");
    }
    Step closeTab(int index)
    {
        // The index is looked up when the step is played, not when it is created, so it refers to
        // the tabs as they stand by then.
        return [this, index] {
            QTabBar& bar = desktop().window().documentTabs();
            // Which side carries the close button depends on the Qt style, so both are tried.
            QWidget* button = bar.tabButton(index, QTabBar::RightSide);
            if (!button)
                button = bar.tabButton(index, QTabBar::LeftSide);
            EXPECT_NE(button, nullptr) << "tab " << index << " has no close button";
            if (auto* b = qobject_cast<QAbstractButton*>(button))
                b->click();
            return true;
        };
    }
    Step drawLine()
    {
        // Return after the second point ends the LINE command, leaving the drawing with one
        // unsaved change.
        return [this] {
            return typeLine(QStringLiteral("LINE"))() && typeLine(QStringLiteral("0,0"))() &&
                   typeLine(QStringLiteral("100,100"))() && pressKey(Qt::Key_Return)();
        };
    }
};

TEST_F(DesktopCloseTest, ClosingTheWindowWaitsForTheAnswerAboutUnsavedDrawings)
{
    openPlan();
    play({drawLine(), closeWindow()});
    EXPECT_TRUE(desktop().isClosed());
    EXPECT_TRUE(desktop().window().isVisible()) << "the window stays while the host asks";
    // What the program does once the window closed: ask, and go on when the
    // person keeps the drawing.
    desktop().reopen();
    QString question;
    // Starts as true, so the false expected below can only come from settleAll. The second round
    // starts from that false and expects true.
    bool settled = true;
    // 取消 is Cancel: settling stops, and the drawing stays open and modified.
    play({answer(QStringLiteral("取消"), &question)}, [&] { settled = UnsavedChanges::settleAll(); });
    EXPECT_FALSE(settled);
    EXPECT_EQ(question, QStringLiteral("是否将改动保存到 plan.dxf?"));
    ASSERT_EQ(DocumentManager::instance().documentCount(), 1);
    EXPECT_TRUE(DocumentManager::instance().curDocument()->isModified());
    // Taken before the Yes answer, so that a changed time shows that the file was written.
    const auto before = fs::last_write_time(work() / "plan.dxf");
    play({answer(QStringLiteral("是(&Y)"))}, [&] { settled = UnsavedChanges::settleAll(); });
    EXPECT_TRUE(settled);
    EXPECT_FALSE(DocumentManager::instance().curDocument()->isModified());
    EXPECT_NE(fs::last_write_time(work() / "plan.dxf"), before);
}

// Work a session kept as it ended, taken back as the drawing opens, is a
// change of the drawing's until it is saved: closing the window asks.
TEST_F(DesktopCloseTest, WorkTakenBackAtOpenIsAChangeClosingTheWindowAsksAbout)
{
    const fs::path plan = work() / "plan.dxf";
    fs::copy_file(demoPlan(), plan, fs::copy_options::overwrite_existing);
    const fs::path kept = work() / "plan.sv$";
    DrawingRecovery::Mark ended{plan.native(), DrawingLockNote::thisSession(), {}, false};
    // Replaces this session's process id with one that no process has, so the mark reads as left
    // by a session that has ended.
    ended.writer.pid = locknotes::kNoSuchProcess;
    locknotes::writeText(kept, "999\n" + DrawingRecovery::markOf(ended) + "\n" + fileText(plan));
    // Makes the plan one minute older than the kept file, so that the kept work is the newer of
    // the two.
    fs::last_write_time(plan, fs::last_write_time(kept) - std::chrono::minutes(1));
    QString offered;
    play({typeLine(QStringLiteral("OPEN")), typeLine(QString::fromStdString(plan.string())),
          answer(QStringLiteral("是(&Y)"), &offered), closeWindow()});
    EXPECT_TRUE(offered.contains(QString::fromStdString(kept.string()))) << offered.toStdString();
    ASSERT_NE(DocumentManager::instance().curDocument(), nullptr);
    // Nothing was drawn in this test, so the modified state comes from taking the kept work back.
    EXPECT_TRUE(DocumentManager::instance().curDocument()->isModified());
    desktop().reopen();
    QString question;
    bool settled = true;
    play({answer(QStringLiteral("取消"), &question)}, [&] { settled = UnsavedChanges::settleAll(); });
    EXPECT_FALSE(settled);
    EXPECT_EQ(question, QStringLiteral("是否将改动保存到 plan.dxf?"));
}

TEST_F(DesktopCloseTest, ClosingATabClosesItsDrawingAskingOnlyAboutUnsavedChanges)
{
    openPlan();
    int tabsAfterFirst = 0;
    QString question;
    // The plan is tab 0 and the new drawing tab 1, where the line is drawn. Once the plan has
    // closed, Drawing1 moves to index 0, so the next two closeTab(0) steps both aim at it: Cancel
    // keeps it open, then 否 (No) closes it without saving.
    play({typeLine(QStringLiteral("NEW")), pressKey(Qt::Key_Return), drawLine(),
          closeTab(0), // the plan, unchanged: it closes at once
          [&] {
              tabsAfterFirst = desktop().window().documentTabs().count();
              return true;
          },
          closeTab(0), answer(QStringLiteral("取消"), &question), closeTab(0), answer(QStringLiteral("否(&N)")),
          closeWindow()});
    EXPECT_EQ(tabsAfterFirst, 1);
    EXPECT_EQ(question, QStringLiteral("是否将改动保存到 Drawing1.dwg?"));
    EXPECT_EQ(DocumentManager::instance().documentCount(), 0);
}
