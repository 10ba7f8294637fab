#include "DesktopFixture.h"

#include "host/editor/LockNotes.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingInUse.h"
#include "host/platform/CodePage.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

// A drawing another session has open: the window asks whether to open it
// read-only, and asks again before a save replaces a file that changed on
// disk meanwhile.
class DesktopSharedDrawingTest : public DesktopFixture {
protected:
    void TearDown() override
    {
        DrawingInUse::setAsking(false);
        DesktopFixture::TearDown();
    }
};

TEST_F(DesktopSharedDrawingTest, TheWindowAsksAtOpenAndBeforeReplacingAFileChangedOnDisk)
{
    const fs::path plan = work() / "plan.dxf";
    fs::copy_file(demoPlan(), plan);
    using locknotes::writeText;
    writeText(work() / "plan.dwl", locknotes::liveNote());
    DrawingInUse::setAsking(true);
    const QString path = QString::fromStdString(plan.string());
    QString atOpen, atSave;
    play({typeLine(QStringLiteral("OPEN")), typeLine(path), answer(QStringLiteral("否(&N)"), &atOpen),
          typeLine(QStringLiteral("LINE")), typeLine(QStringLiteral("0,0")), typeLine(QStringLiteral("100,100")),
          pressKey(Qt::Key_Return),
          [&] {
              // The other session saves.
              writeText(work() / "theirs.tmp", "theirs");
              fs::rename(work() / "theirs.tmp", plan);
              return true;
          },
          typeLine(QStringLiteral("QSAVE")), answer(QStringLiteral("否(&N)"), &atSave), closeWindow()});
    const QString held = QStringLiteral("图形 %1 已被 bob 在 %2 上打开(进程 %3,2024-05-01 10:22:33 起)。\n是否以只读方式打开?");
    EXPECT_EQ(atOpen, held.arg(path, QString::fromStdString(locknotes::thisHost()), QString::number(::getppid())));
    // bob's note still stands beside it: the question names the session that changed it.
    const QString bob = QStringLiteral("bob 在 %1 上打开(进程 %2,2024-05-01 10:22:33 起)")
                            .arg(QString::fromStdString(locknotes::thisHost()), QString::number(::getppid()));
    EXPECT_EQ(atSave, path + QStringLiteral(" 在打开或上次保存之后已被改动。\n它已被 %1。\n要替换它吗?").arg(bob));
    Document* doc = DocumentManager::instance().curDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->isReadOnly());
    EXPECT_TRUE(doc->isModified());
    EXPECT_EQ(locknotes::fileText(plan), "theirs");
    // Replayed as a script, the answer at open names the question it was
    // given to; the one before the save needs no name.
    EXPECT_TRUE(wasRecorded(L"[message in-use] press no"));
    EXPECT_TRUE(wasRecorded(L"[message] press no"));
}

// Another user's note names them as they wrote it: a name that looks like
// markup (a heading in red, an image beside the drawing) is shown in
// the question as it is written.
TEST_F(DesktopSharedDrawingTest, AnotherUsersNoteShowsAsWrittenNeverAsMarkup)
{
    const fs::path plan = work() / "plan.dxf";
    fs::copy_file(demoPlan(), plan);
    const std::string name = "<h1><font color=red>DISK FAILURE</font></h1><img src=plan.png>";
    std::string note = locknotes::liveNote();
    note.replace(0, note.find('\n'), name);
    locknotes::writeText(work() / "plan.dwl", note);
    DrawingInUse::setAsking(true);
    Qt::TextFormat format = Qt::AutoText;
    QString question;
    play({typeLine(QStringLiteral("OPEN")), typeLine(QString::fromStdString(plan.string())),
          [&] {
              auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
              if (box)
                  format = box->textFormat();
              return box != nullptr;
          },
          answer(QStringLiteral("否(&N)"), &question), closeWindow()});
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_NE(question.toStdString().find("已被 " + name + " 在 "), std::string::npos) << question.toStdString();
}
