/*
 * Checks how sessions that share a drawing file learn of each other and avoid overwriting each
 * other's work. A session leaves a lock note (.dwl) beside its drawing; the tests play a second
 * session, bob's, by writing such a note or by changing the file on disk. Scripts drive OPEN,
 * SAVE, QSAVE and CLOSE. The outcome is read from the message boxes shown, the command line
 * transcript, standard error, the list of failed saves and the files themselves.
 * DrawingInUse::setAsking chooses between asking a person and carrying on as a script.
 */
#include "EditorFixture.h"
#include "LockNotes.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/Document.h"
#include "host/editor/DrawingFiles.h"
#include "host/editor/DrawingInUse.h"
#include "host/editor/commands/FileCommands.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/UiDriver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// Reads the file into a database of its own, so the result is what is on disk and not what the
// open document holds. It counts model space entities of whatever kind, so a circle counts as one
// too. A file that cannot be read gives -1, which keeps it apart from an empty drawing's 0.
int linesIn(const fs::path& drawing)
{
    Database db(false, true);
    std::wstring error;
    if (DrawingFiles::read(db, fromFsPath(drawing), error) != Status::ok)
        return -1;
    auto* ms = BlockTableRecord::cast(db.modelSpaceId().object());
    return ms ? static_cast<int>(ms->entityIds().size()) : -1;
}

} // namespace

// A drawing with one line, plan.dxf, in a folder of the test's own.
class DrawingInUseTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // The folder comes first because plan() builds its path from it, and the script below
        // saves there.
        folder_ = locknotes::testFolder("inuse-");
        EditorFixture::SetUp();
        BuiltinCommands::registerAll();
        // The empty line after the second point ends LINE, so plan.dxf is saved with exactly one
        // entity and then closed.
        run(L"LINE\n0,0\n10,0\n\nSAVE\n" + plan() + L"\nCLOSE\n");
        // Both transcripts are emptied so that the tests see only the boxes and prompts they cause
        // themselves.
        UiDriver::current().clearTranscript();
        CommandLine::instance().clearTranscript();
    }
    void TearDown() override
    {
        EditorFixture::TearDown();
        // The setting belongs to the class and not to a document, so it would carry over into the
        // next test. The folder is removed last, once the fixture has finished with the files in
        // it.
        DrawingInUse::setAsking(false);
        fs::remove_all(folder_);
    }
    // Runs the script to its end but leaves the documents open, so a later call continues with the
    // same current drawing.
    void run(const std::wstring& script)
    {
        answers(script);
        CommandProcessor::instance().run();
    }
    std::wstring path(const std::string& name) const { return fromFsPath(folder_ / name); }
    std::wstring plan() const { return path("plan.dxf"); }
    fs::path note(const std::string& name = "plan.dwl") const { return folder_ / name; }
    Document& current() const { return *DocumentManager::instance().curDocument(); }
    // Asked with that text, of that kind (MessageBox::ask) when one is given.
    bool asked(const std::wstring& question, const std::wstring& kind = L"") const
    {
        // Builds the complete transcript line, for example "message box (warning) [in-use]: "
        // followed by the question. The whole line has to match, so a change in the wording or the
        // kind makes this false.
        const std::wstring shown =
            L"message box (warning)" + (kind.empty() ? L"" : L" [" + kind + L"]") + L": " + question;
        const auto& lines = UiDriver::current().transcript();
        return std::find(lines.begin(), lines.end(), shown) != lines.end();
    }
    bool ownsNote(const std::string& name) const
    {
        // Looks for this process's own line in the note, which tells a note left by this session
        // from bob's.
        return locknotes::fileText(note(name)).find(locknotes::ownPidLine()) != std::string::npos;
    }

    fs::path folder_;
};

TEST_F(DrawingInUseTest, ASecondSessionIsToldAtOpenAndGoesOnAsAnswered)
{
    using namespace locknotes;
    // The process number expected for bob is that of the test's parent, so it names a process
    // other than this one.
    const std::wstring question = L"图形 " + plan() + L" 已被 bob 在 " + fromUtf8(thisHost()) + L" 上打开(进程 " +
                                  std::to_wstring(::getppid()) + L",2024-05-01 10:22:33 起)。\n是否以只读方式打开?";
    // One way of meeting bob's note: person goes to setAsking, and answer is added to the script
    // after the file name. The other two are expectations: whether the drawing opens read-only,
    // and by how many the driver's failures grow.
    struct Case {
        const char* name;
        bool person;
        std::wstring answer;
        bool readOnly;
        int refused;
    };
    const Case cases[] = {
        {"a script goes on, saying so on standard error", false, L"", false, 0},
        {"yes opens it read-only", true, L"[message in-use] press yes\n", true, 0},
        // The question may have come in place of another (the offer of kept
        // work): a plain answer is refused, and 否 taken, as at any box a
        // script does not answer, whatever the line said: the drawing opens
        // as a script run without a person opens it.
        {"a plain answer", true, L"[message] press yes\n", false, 1},
        {"an answer for the other question", true, L"[message kept-work] press yes\n", false, 1},
        {"named by a piece of its text", true, L"[message 以只读方式打开] press no\n", false, 0},
        {"no opens it to be changed", true, L"[message in-use] press no\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its drawing open. Closing it first lets the count of one below
        // prove that this case's OPEN succeeded.
        DocumentManager::instance().closeAll();
        UiDriver::current().clearTranscript();
        // The driver's failure count runs on from case to case, so the difference is what gets
        // compared.
        const int failuresBefore = UiDriver::current().failures();
        // Written after closeAll and just before OPEN, so the note that OPEN finds is bob's.
        writeText(note(), liveNote());
        DrawingInUse::setAsking(c.person);
        ::testing::internal::CaptureStderr();
        run(L"OPEN\n" + plan() + L"\n" + c.answer);
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(DocumentManager::instance().documentCount(), 1);
        EXPECT_EQ(current().isReadOnly(), c.readOnly);
        // The box appears exactly when a person can be asked. The standard error check below is
        // its opposite, so a case gets one of the two and not both.
        EXPECT_EQ(asked(question, L"in-use"), c.person);
        EXPECT_EQ(UiDriver::current().failures() - failuresBefore, c.refused);
        const std::string told = "cadhost: " + toUtf8(plan()) + " is open in another session (bob on " + thisHost() +
                                 ", process " + std::to_string(::getppid()) +
                                 ", since 2024-05-01 10:22:33); the script goes on\n";
        // Compares two truth values: the text must be there for a script and must be absent for a
        // person.
        EXPECT_EQ(err.find(told) != std::string::npos, !c.person) << err;
        EXPECT_EQ(fileText(note()), liveNote()) << "the other session's note stays";
    }
    // Once the other session let the drawing go, a save takes the note.
    fs::remove(note());
    // The last case answered no, so the drawing still open may be changed and QSAVE can write to
    // its own file.
    run(L"QSAVE\n");
    EXPECT_TRUE(ownsNote("plan.dwl"));
}

TEST_F(DrawingInUseTest, ADrawingOpenedReadOnlyIsSavedUnderAnotherNameOnly)
{
    using namespace locknotes;
    writeText(note(), liveNote());
    DrawingInUse::setAsking(true);
    // Yes opens the drawing read-only, and LINE still adds a second line in memory. QSAVE then
    // asks for a name instead of writing, and the empty line accepts the name it offers, which is
    // the read-only file itself, so the save is refused.
    run(L"OPEN\n" + plan() + L"\n[message in-use] press yes\nLINE\n0,0\n0,10\n\nQSAVE\n\n");
    const std::wstring refused = plan() + L": the drawing is open read-only; save it under another name";
    EXPECT_NE(transcript().find(L"Save drawing as <" + plan() + L">: "), std::wstring::npos) << transcript();
    EXPECT_NE(transcript().find(L"Cannot save " + refused), std::wstring::npos) << transcript();
    ASSERT_FALSE(FileCommands::failedSaves().empty());
    EXPECT_EQ(FileCommands::failedSaves().back(), refused);
    // The refused save wrote nothing: the file has its one line while the open document has two.
    EXPECT_EQ(linesIn(plan()), 1);

    // Another name is accepted and gets both lines. From here the drawing belongs to mine.dxf,
    // which is why it is no longer read-only and has a note of its own.
    run(L"SAVE\n" + path("mine.dxf") + L"\n");
    EXPECT_EQ(linesIn(path("mine.dxf")), 2);
    EXPECT_FALSE(current().isReadOnly()) << "the drawing is now the file it was saved to";
    EXPECT_TRUE(ownsNote("mine.dwl"));
    run(L"CLOSE\n");
    EXPECT_FALSE(fs::exists(note("mine.dwl")));
    // Closing removed this session's note for mine.dxf and left bob's note for plan.dxf as it was.
    EXPECT_EQ(fileText(note()), liveNote());
}

TEST_F(DrawingInUseTest, TheNoteFollowsTheDrawingAndGoesWithIt)
{
    using namespace locknotes;
    run(L"OPEN\n" + plan() + L"\n");
    EXPECT_TRUE(ownsNote("plan.dwl"));
    // Saving under a new name moves the note: the one beside the old file goes and one appears
    // beside the new file.
    run(L"SAVE\n" + path("moved.dxf") + L"\n");
    EXPECT_FALSE(fs::exists(note()));
    EXPECT_TRUE(ownsNote("moved.dwl"));
    // moved.dxf stays open while the new drawing is made and saved, so closeAll has two notes to
    // take away.
    run(L"NEW\n\nSAVE\n" + path("new.dxf") + L"\n");
    EXPECT_TRUE(ownsNote("new.dwl"));
    DocumentManager::instance().closeAll();
    EXPECT_FALSE(fs::exists(note("moved.dwl")));
    EXPECT_FALSE(fs::exists(note("new.dwl")));
}

TEST_F(DrawingInUseTest, ASaveAsksBeforeReplacingAFileChangedOnDisk)
{
    using namespace locknotes;
    // The same refusal is worded twice, in Chinese for the message box and in English for the
    // command line and the list of failed saves.
    const std::wstring changed = plan() + L" 在打开或上次保存之后已被改动。\n";
    const std::wstring refused = plan() + L": it changed on disk since it was opened or last saved";
    const fs::path file = fsPath(plan());
    // Puts a different file in place of the drawing by renaming, unlike the case that appends to
    // the existing file. A check has to notice both kinds of change.
    const auto saveOfTheirs = [&] {
        writeText(folder_ / "theirs.tmp", "theirs");
        fs::rename(folder_ / "theirs.tmp", file);
    };
    // bob's session, whose note stands beside the drawing.
    const std::wstring bob = L"bob 在 " + fromUtf8(thisHost()) + L" 上打开(进程 " + std::to_wstring(::getppid()) +
                             L",2024-05-01 10:22:33 起)";
    const std::wstring bobInEnglish = L"bob on " + fromUtf8(thisHost()) + L", process " +
                                      std::to_wstring(::getppid()) + L", since 2024-05-01 10:22:33";
    struct Case {
        const char* name;
        // Called between OPEN and QSAVE, so the file changes behind the open document's back.
        std::function<void()> change;
        // bob holds the drawing, which this session opened all the same.
        bool bobsNote;
    };
    const Case cases[] = {
        {"another session saved it (a new file renamed into place)", saveOfTheirs, false},
        {"another program wrote into it",
         [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "theirs"; }, false},
        {"the session whose note stands beside it saved it", saveOfTheirs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentManager::instance().closeAll();
        // Counted anew because a case ends by saving one more line: the cases start from 1, 2 and
        // 3 lines and end with 2, 3 and 4.
        const int lines = linesIn(file);
        if (c.bobsNote)
            writeText(note(), liveNote());
        // When bob's note is there, the sentence naming him goes between the statement that the
        // file changed and the question whether to replace it.
        const std::wstring question = changed + (c.bobsNote ? L"它已被 " + bob + L"。\n" : L"") + L"要替换它吗?";
        run(L"OPEN\n" + plan() + L"\nLINE\n0,0\n0,10\n\n");
        c.change();
        // Taken after the change, so the later comparison shows that the refused save left the
        // other program's bytes alone.
        const std::string theirs = fileText(file);
        UiDriver::current().clearTranscript();
        // Unanswered, the question keeps their file.
        run(L"QSAVE\n");
        EXPECT_TRUE(asked(question));
        const std::wstring why =
            refused + (c.bobsNote ? L", and is open in another session (" + bobInEnglish + L")" : L"");
        EXPECT_NE(transcript().find(L"Cannot save " + why), std::wstring::npos) << transcript();
        ASSERT_FALSE(FileCommands::failedSaves().empty());
        EXPECT_EQ(FileCommands::failedSaves().back(), why);
        EXPECT_EQ(fileText(file), theirs);
        // The refused work must still count as unsaved, or the document would look saved when its
        // changes are not on disk.
        EXPECT_TRUE(current().isModified());

        // With yes the drawing is written over the changed file: the lines it was opened with plus
        // the one drawn here.
        run(L"QSAVE\n[message] press yes\n");
        EXPECT_EQ(linesIn(file), lines + 1);
        EXPECT_FALSE(current().isModified());
        if (c.bobsNote)
            fs::remove(note());
    }
}

TEST_F(DrawingInUseTest, ASessionsOwnWritesAndAFileGoneAskNothing)
{
    using namespace locknotes;
    // The second QSAVE meets a file that the first one wrote. It asks nothing, so a save has to
    // renew what the session remembers of the file.
    run(L"OPEN\n" + plan() + L"\nLINE\n0,0\n0,10\n\nQSAVE\nLINE\n0,0\n5,5\n\nQSAVE\n");
    // A module saving the document's database to the drawing's file (by
    // the name the system writes).
    Document& doc = current();
    ASSERT_EQ(DocumentManager::instance().lockDocument(&doc), Status::ok);
    // The save goes through the database and not through a command, yet the QSAVE after it must
    // still take the file for this session's own.
    ASSERT_EQ(doc.database()->saveAs(path("plan.dwg")), Status::ok);
    DocumentManager::instance().unlockDocument(&doc);
    run(L"LINE\n0,0\n7,7\n\nQSAVE\n");
    // With the file gone there is nothing of anyone's to replace, so QSAVE writes it again without
    // a question.
    fs::remove(fsPath(plan()));
    run(L"LINE\n0,0\n9,9\n\nQSAVE\n");
    // The streamed message is evaluated only when the check fails, that is when the transcript has
    // entries, so front() is not called on an empty list.
    EXPECT_TRUE(UiDriver::current().transcript().empty()) << toUtf8(UiDriver::current().transcript().front());
    // One line from SetUp and four drawn here: two before the database save, one after it and one
    // after the file was removed.
    EXPECT_EQ(linesIn(fsPath(plan())), 5);
}

// SAVE onto a file that is not the drawing's own asks as the save dialog
// does, naming the live session whose note stands beside it; unanswered,
// the file stays. A file this session saved the drawing to, as it left it,
// is replaced without a question.
TEST_F(DrawingInUseTest, ASaveOntoAnotherFileAsksAsTheSaveDialogDoes)
{
    using namespace locknotes;
    const std::wstring other = path("other.dxf");
    const std::wstring held = L"它已被 bob 在 " + fromUtf8(thisHost()) + L" 上打开(进程 " +
                              std::to_wstring(::getppid()) + L",2024-05-01 10:22:33 起)。\n";
    const std::wstring heldReason = L", open in another session (bob on " + fromUtf8(thisHost()) + L", process " +
                                    std::to_wstring(::getppid()) + L", since 2024-05-01 10:22:33),";
    // The question is the text expected in the box, and refused is the reason expected in the list
    // of failed saves. With a note beside the file, both name bob.
    struct Case {
        const char* name;
        bool noteBeside;
        std::wstring question;
        std::wstring refused;
    };
    const Case cases[] = {
        {"another drawing", false, other + L" 已存在。\n要替换它吗?", other + L": the file exists and was not replaced"},
        {"another session's drawing", true, other + L" 已存在。\n" + held + L"要替换它吗?",
         other + L": the file exists" + heldReason + L" and was not replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentManager::instance().closeAll();
        // Overwriting is allowed because the first case leaves its own other.dxf behind. The copy
        // puts the one-line drawing back for the next case.
        fs::copy_file(fsPath(plan()), fsPath(other), fs::copy_options::overwrite_existing);
        if (c.noteBeside)
            writeText(note("other.dwl"), liveNote());
        const std::string theirs = fileText(fsPath(other));
        UiDriver::current().clearTranscript();
        // A new drawing with one circle is saved onto the existing file, and the script gives no
        // answer to the question.
        run(L"NEW\n\nCIRCLE\n0,0\n5\nSAVE\n" + other + L"\n");
        EXPECT_TRUE(asked(c.question)) << toUtf8(transcript());
        ASSERT_FALSE(FileCommands::failedSaves().empty());
        EXPECT_EQ(FileCommands::failedSaves().back(), c.refused);
        EXPECT_EQ(fileText(fsPath(other)), theirs);
        // A refused SAVE must not give the drawing the name it failed to write.
        EXPECT_FALSE(current().isNamedDrawing());

        run(L"SAVE\n" + other + L"\n[message] press yes\n");
        EXPECT_EQ(linesIn(fsPath(other)), 1) << "the circle replaced the line";
        EXPECT_EQ(current().fileName(), other);
        // Clears whichever note is there, so the next part does not start with one left over from
        // this case.
        fs::remove(note("other.dwl"));
    }

    // Saved under two names in turn: the first, still as this session left
    // it, takes the drawing again unasked; once written by another, it asks.
    DocumentManager::instance().closeAll();
    // Without the file, the first SAVE below meets nothing to replace and makes other.dxf this
    // session's own.
    fs::remove(fsPath(other));
    UiDriver::current().clearTranscript();
    // The names go other, second, other, and then second again in the next run. Both returns meet
    // a file that this session wrote and nobody has changed since, so no box may appear.
    run(L"NEW\n\nCIRCLE\n0,0\n5\nSAVE\n" + other + L"\nSAVE\n" + path("second.dxf") + L"\nSAVE\n" + other + L"\n");
    run(L"SAVE\n" + path("second.dxf") + L"\n");
    EXPECT_TRUE(UiDriver::current().transcript().empty()) << toUtf8(UiDriver::current().transcript().front());
    EXPECT_EQ(current().fileName(), path("second.dxf"));
    // The temporary stream closes at the end of the statement, so the added bytes are on disk
    // before SAVE looks at the file.
    std::ofstream(fsPath(other), std::ios::binary | std::ios::app) << "theirs";
    run(L"SAVE\n" + other + L"\n");
    EXPECT_TRUE(asked(other + L" 已存在。\n要替换它吗?"));
    // The unanswered question refused the save, so the drawing keeps the name of its last
    // successful one.
    EXPECT_EQ(current().fileName(), path("second.dxf"));
}

// What stands at the note's name is neither a live session's note nor
// removable: a person is told that other sessions will not learn of this
// one, a script says so on standard error; the drawing opens all the same.
TEST_F(DrawingInUseTest, ANoteThatCannotBeLeftIsSaid)
{
    using namespace locknotes;
    // A folder at the note's name cannot be opened and written as a file, so leaving a note is
    // bound to fail.
    fs::create_directory(note());
    const std::wstring why = L"the note's name " + fromFsPath(note()) + L" holds a folder, not a note";
    // The same OPEN runs in both modes, and the reason must come out in one place: a message box
    // for a person, standard error for a script.
    for (const bool person : {false, true}) {
        SCOPED_TRACE(person ? "a person" : "a script");
        DocumentManager::instance().closeAll();
        UiDriver::current().clearTranscript();
        DrawingInUse::setAsking(person);
        ::testing::internal::CaptureStderr();
        run(L"OPEN\n" + plan() + L"\n");
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The failed note does not stop the opening, although the script has no answer for the
        // box.
        ASSERT_EQ(DocumentManager::instance().documentCount(), 1);
        // One language in each sentence: the reason is a sentence of its own.
        EXPECT_EQ(asked(L"图形 " + plan() + L" 旁无法留下锁定说明。\nThe note's name " + fromFsPath(note()) +
                        L" holds a folder, not a note.\n其他任务打开此图形时不会得知它已在这里打开。"),
                  person);
        // Here the reason stands in brackets within the sentence, in its lower-case form without a
        // full stop; the box gives it as a sentence of its own.
        const std::string said = "cadhost: " + toUtf8(plan()) + ": no lock note can be left beside it (" +
                                 toUtf8(why) + "); other sessions that open it are not told of this one\n";
        EXPECT_EQ(err.find(said) != std::string::npos, !person) << err;
    }
}
