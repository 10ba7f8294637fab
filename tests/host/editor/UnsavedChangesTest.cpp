/*
 * Checks how the host counts changes no save holds, when CLOSE and QUIT ask about them, and where
 * automatic saves put them. Most tests pass a script of commands and dialog answers to run(), then
 * look at DBMOD, the two transcripts or the files left in a scratch folder. The automatic-save
 * tests add a clock moved by hand: after() moves it, due() makes the check of a command prompt,
 * and keepUnsaved() stands for a session that ends unasked. Document manager, autosave and UI
 * driver are shared by the whole process, so the tear-downs put changed settings back.
 */
#include "EditorFixture.h"
#include "LockNotes.h"
#include "OwnTemporaryFolder.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/DxfHostData.h"
#include "host/database/RegAppTable.h"
#include "host/database/entities/Line.h"
#include "host/editor/Autosave.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DocManagerReactor.h"
#include "host/editor/DocumentChanges.h"
#include "host/editor/DrawingFiles.h"
#include "host/editor/DrawingLockNote.h"
#include "host/editor/DrawingRecovery.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/UncountedChanges.h"
#include "host/editor/UnsavedChanges.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/UiDriver.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// The second user of the tests that run as root.
constexpr uid_t kNobody = 65534;

// Goes through the system variable, so a test covers both the count of changes and the variable
// that shows it. It speaks for the current drawing; where a test holds several, it asks
// modifiedFlags() of the one it means.
int dbmod()
{
    TypedValue value;
    EXPECT_EQ(getVar(L"DBMOD", value), rt::normal);
    return value.asInt32();
}

// Entities in model space of a drawing file; -1 when it cannot be read.
int entitiesInFile(const std::wstring& path)
{
    // Reads into a database of its own, so the count comes from what is on disk and not from the
    // drawing that is open.
    Database db(false, true);
    std::wstring error;
    if (DrawingFiles::read(db, path, error) != Status::ok)
        return -1;
    // A drawing without a model space also gives -1, which keeps it apart from 0, a file that was
    // read well and holds no entities.
    auto* ms = BlockTableRecord::cast(db.modelSpaceId().object());
    return ms ? static_cast<int>(ms->entityIds().size()) : -1;
}

// Draws into model space of the drawing it is given, as a module setting up
// a drawing may.
void drawLine(Database* db)
{
    BlockTableRecord* ms = nullptr;
    // A failed ASSERT leaves this function but not its caller, so the test that called it goes on
    // with the failure recorded.
    ASSERT_EQ(openObject(ms, db->modelSpaceId(), OpenMode::forWrite), Status::ok);
    ObjectId id;
    auto* line = new Line(Point3d(0, 0, 0), Point3d(1, 1, 0));
    ms->appendEntity(id, line);
    // The line is closed and not deleted, since the database holds it once it is appended. Model
    // space is closed too, so that later steps can open it again.
    line->close();
    ms->close();
}

// A file that cannot be opened reads as an empty string, so a comparison with a known text also
// fails when the file is gone.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned modeOf(const fs::path& path)
{
    // lstat looks at a link itself and not at its target. If the call fails, the zeroed struct
    // gives mode 0, which matches none of the modes the tests expect.
    struct stat st {};
    ::lstat(path.c_str(), &st);
    // Drops the file type and keeps the permission bits: a plain file with st_mode 0100600 gives
    // 0600.
    return st.st_mode & 07777;
}

// The title stands between fixed words and the question mark, so it has to match whole: a question
// about plan.dxf does not count for plan. The transcript keeps growing, so tests clear it before
// the step whose question they look for.
bool asked(const std::wstring& title)
{
    const std::wstring question = L"是否将改动保存到 " + title + L"?";
    for (const auto& line : UiDriver::current().transcript())
        if (line.find(question) != std::wstring::npos)
            return true;
    return false;
}

// Draws while a document is still being opened: documentCreated runs before openDocument returns
// to the test. The manager is given a plain pointer, so the reactor has to be removed before it
// goes out of scope.
class SetUpWriter : public DocManagerReactor {
public:
    void documentCreated(Document* doc) override { drawLine(doc->database()); }
};

} // namespace

// A drawing of its own for each test, in a scratch folder that is also the
// temporary folder of automatic saves.
class UnsavedChangesTest : public EditorFixture {
protected:
    void SetUp() override
    {
        folder_ = locknotes::testFolder("unsaved-");
        // The temporary folder is switched before the base fixture starts, so what looks it up
        // from then on finds the scratch one.
        ownTmp_.emplace(folder_ / "tmp");
        EditorFixture::SetUp();
        BuiltinCommands::registerAll();
        UiDriver::current().clearTranscript();
    }
    void TearDown() override
    {
        // The host ends while the scratch folder still exists. The temporary folder is given back
        // before the folder that holds it is deleted.
        EditorFixture::TearDown();
        // One test turns asking off for the whole process; without this line the tests after it
        // would see no questions.
        UnsavedChanges::setAsking(true);
        ownTmp_.reset();
        fs::remove_all(folder_);
    }
    // Each line of the script is one answer. In "LINE\n0,0\n10,0\n\n" the command gets two points
    // and the empty line ends it. Lines that begin with [message] or [file] answer the dialogs
    // that come up on the way.
    void run(const std::wstring& script)
    {
        answers(script);
        CommandProcessor::instance().run();
    }
    std::wstring path(const std::string& name) const { return fromFsPath(folder_ / name); }

    fs::path folder_;

private:
    // Optional because its path depends on folder_, which is known first in SetUp, and because
    // TearDown has to end it before it deletes the folder.
    std::optional<OwnTemporaryFolder> ownTmp_;
};

TEST_F(UnsavedChangesTest, DbmodTellsWhetherTheDrawingHasChangesNoSaveHolds)
{
    EXPECT_EQ(dbmod(), 0);
    run(L"ZOOM\nW\n0,0\n100,100\n");
    EXPECT_EQ(dbmod(), 0) << "the view is the host's own record";
    run(L"LINE\n0,0\n10,0\n\n");
    EXPECT_EQ(dbmod(), DocumentChanges::kObjects);
    run(L"SAVE\n" + path("plan.dxf") + L"\n");
    EXPECT_EQ(dbmod(), 0);
    // TEXTSIZE belongs to the drawing, so setting it counts as a change, of another kind than a
    // drawn object. The comparison is for equality, so it also shows that the save before it left
    // no object flag behind. The transcript gives the value as 4.
    run(L"SETVAR\nTEXTSIZE\n5\nSETVAR\nDBMOD\n");
    EXPECT_EQ(dbmod(), DocumentChanges::kHeaderVariables);
    EXPECT_NE(transcript().find(L"DBMOD = 4 (read only)"), std::wstring::npos) << transcript();
    // DBMOD can be read but not set, so a script cannot make a changed drawing look saved.
    EXPECT_EQ(setVar(L"DBMOD", TypedValue(rtype::int16, 0)), rt::error);
    // A module saving the document's database saves the document.
    ASSERT_EQ(DocumentManager::instance().lockDocument(doc_), Status::ok);
    // This save runs outside a command, so the test takes the document lock itself. It has to
    // clear the header flag just as the SAVE command cleared the object flag.
    EXPECT_EQ(db()->saveAs(path("copy.dxf")), Status::ok);
    DocumentManager::instance().unlockDocument(doc_);
    EXPECT_EQ(dbmod(), 0);
}

// Two failed saves, seen from both sides: the first must not make a clean drawing look changed,
// the second must not make a changed one look saved.
TEST_F(UnsavedChangesTest, WhatTheFileWriterAddsAndFailedSavesChangeNothing)
{
    const auto hostAppRegistered = [this] {
        RegAppTable* apps = nullptr;
        EXPECT_EQ(db()->getRegAppTable(apps, OpenMode::forRead), Status::ok);
        const bool has = apps->has(DxfHostData::kAppName);
        apps->close();
        return has;
    };
    // The name must be absent at first, or finding it after the save would not show that the
    // writer added it.
    ASSERT_FALSE(hostAppRegistered());
    ASSERT_EQ(DocumentManager::instance().lockDocument(doc_), Status::ok);
    // The folder "missing" is never made, so the save fails, but after the writer has already put
    // its application name into the table. That entry is an edit of the database which DBMOD must
    // not count.
    EXPECT_NE(db()->saveAs(path("missing/plan.dxf")), Status::ok);
    DocumentManager::instance().unlockDocument(doc_);
    EXPECT_TRUE(hostAppRegistered()) << "the writer registered the host's application";
    EXPECT_EQ(dbmod(), 0);
    run(L"LINE\n0,0\n10,0\n\nSAVE\n" + path("missing/plan.dxf") + L"\n");
    EXPECT_EQ(dbmod(), DocumentChanges::kObjects);
}

TEST_F(UnsavedChangesTest, DrawingsOpenCleanWhateverModulesSetUpInThem)
{
    run(L"LINE\n0,0\n10,0\n\n");
    std::wstring error;
    // The copy gives the test a file with one line in it, while the drawing it came from keeps its
    // change flag.
    ASSERT_EQ(DrawingFiles::writeCopy(*db(), path("plan.dxf"), {}, error), Status::ok) << error;
    EXPECT_EQ(dbmod(), DocumentChanges::kObjects) << "a copy is no save";
    SetUpWriter writer;
    DocumentManager::instance().addReactor(&writer);
    Document* opened = nullptr;
    ASSERT_EQ(DocumentManager::instance().openDocument(path("plan.dxf"), &opened), Status::ok);
    DocumentManager::instance().removeReactor(&writer);
    // One line read from the file and one drawn by the reactor make 2, which proves that the
    // reactor did run before the flags are found to be 0.
    EXPECT_EQ(BlockTableRecord::cast(opened->database()->modelSpaceId().object())->entityIds().size(), 2u);
    EXPECT_EQ(opened->modifiedFlags(), 0);
    {
        // A module starting in the session.
        const UncountedChanges uncounted;
        // While the guard of this block lives, changes are not counted, so the line drawn here
        // leaves the flags at 0. The block ends before the checks, so counting is back on by then.
        DocumentManager::instance().lockDocument(opened);
        drawLine(opened->database());
        DocumentManager::instance().unlockDocument(opened);
    }
    EXPECT_EQ(opened->modifiedFlags(), 0);
    // The first drawing still has its own change: neither the guard nor opening another drawing
    // clears flags that were already set.
    EXPECT_EQ(doc_->modifiedFlags(), DocumentChanges::kObjects);
}

// Work a session kept as it ended, taken at the next open, is the drawing's
// unsaved change until it is saved: CLOSE and QUIT ask. Left where it is,
// the command line says where it stays and until when it is offered.
TEST_F(UnsavedChangesTest, RecoveredWorkOpensAsAChange)
{
    // The drawing file is saved empty and the line comes after it, so the line exists just in the
    // open drawing and in the copy made below.
    run(L"SAVE\n" + path("plan.dxf") + L"\nLINE\n0,0\n10,0\n\n");
    const fs::path kept = folder_ / "plan.sv$";
    // The mark says which drawing the copy belongs to and which session wrote it. The process id
    // is then replaced by one no process has, so the copy looks like the work of a session that
    // has ended, not of this one.
    DrawingRecovery::Mark ended{(folder_ / "plan.dxf").native(), DrawingLockNote::thisSession(), {}, false};
    ended.writer.pid = locknotes::kNoSuchProcess;
    std::wstring error;
    ASSERT_EQ(DrawingFiles::writeCopy(*db(), fromFsPath(kept), DrawingRecovery::markOf(ended), error), Status::ok)
        << error;
    // Both files were written moments apart. Moving the drawing back by a minute makes the kept
    // copy clearly the newer one, however coarse the file times are.
    fs::last_write_time(folder_ / "plan.dxf", fs::last_write_time(kept) - std::chrono::minutes(1));
    run(L"CLOSE\n[message] press no\n");
    const std::wstring staysSaid = L"The work kept in " + fromFsPath(kept) + L" stays there; it is offered again "
                                   L"whenever " + path("plan.dxf") + L" opens, until the drawing is saved.";
    // Leaving the work comes first, so the second round can find the copy still in place. That
    // also bears out the message that it is offered again.
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "left where it is");
        CommandLine::instance().clearTranscript();
        UiDriver::current().clearTranscript();
        run(L"OPEN\n" + path("plan.dxf") + L"\n[message kept-work] press " + (taken ? L"yes" : L"no") + L"\n");
        EXPECT_EQ(dbmod(), taken ? DocumentChanges::kObjects : 0);
        EXPECT_EQ(transcript().find(staysSaid) != std::wstring::npos, !taken) << toUtf8(transcript());
        // When the work was left alone, CLOSE gets no answer because it must not ask; asked() then
        // checks that it did not.
        run(L"CLOSE\n" + std::wstring(taken ? L"[message] press no\n" : L""));
        EXPECT_EQ(asked(L"plan.dxf"), taken);
    }
}

TEST_F(UnsavedChangesTest, CloseAsksAndDoesWhatTheAnswerSays)
{
    struct Case {
        const char* name;
        bool named;
        // The lines that follow CLOSE in the script. An empty text means that nobody answers the
        // question.
        std::wstring answers;
        bool closed;
        int linesInFile; // -1: no file
    };
    const std::wstring chosen = path("chosen.dxf");
    // A named drawing is saved empty before the line is drawn, so 1 in its file means that CLOSE
    // saved the line and 0 that the file was left alone. A new drawing has no file until one is
    // chosen, so a cancelled file dialog gives -1.
    const Case cases[] = {
        {"yes saves the drawing into its file, then closes it", true, L"[message] press yes\n", true, 1},
        {"no closes it, its file as it was", true, L"[message] press no\n", true, 0},
        {"cancel keeps it open with its changes", true, L"[message] press cancel\n", false, 0},
        {"unanswered, it stays open, its file as it was (never the default yes)", true, L"", false, 0},
        {"yes asks a new drawing for its file", false, L"[message] press yes\n[file] " + chosen + L"\n", true, 1},
        {"a cancelled file dialog keeps a new drawing open", false, L"[message] press yes\n[file] *cancel*\n", false,
         -1},
    };
    auto& docs = DocumentManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that keep their drawing open would leave it for the next one and make the count 2
        // instead of 1. The files go as well, so that no count comes from an earlier case.
        docs.closeAll();
        fs::remove(folder_ / "plan.dxf");
        fs::remove(folder_ / "chosen.dxf");
        docs.newDocument();
        if (c.named)
            run(L"SAVE\n" + path("plan.dxf") + L"\n");
        // Taken after the first save, which can change the title, and before CLOSE, after which
        // the document may be gone.
        const std::wstring title = docs.curDocument()->docTitle();
        UiDriver::current().clearTranscript();
        run(L"LINE\n0,0\n10,0\n\nCLOSE\n" + c.answers);
        EXPECT_TRUE(asked(title));
        EXPECT_EQ(docs.documentCount(), c.closed ? 0 : 1);
        if (!c.closed) {
            EXPECT_EQ(dbmod(), DocumentChanges::kObjects);
        }
        EXPECT_EQ(entitiesInFile(c.named ? path("plan.dxf") : chosen), c.linesInFile);
    }
}

TEST_F(UnsavedChangesTest, CloseOfADrawingWithoutChangesAsksNothing)
{
    run(L"ZOOM\nE\nCLOSE\n");
    EXPECT_EQ(DocumentManager::instance().documentCount(), 0);
    // The whole transcript has to be empty, so a dialog of another kind would fail the test too.
    EXPECT_TRUE(UiDriver::current().transcript().empty());
}

TEST_F(UnsavedChangesTest, QuitAsksForEachChangedDrawingAndCancelGoesOn)
{
    auto& docs = DocumentManager::instance();
    // Leaves two changed drawings: the first has a file that was saved before its line was drawn,
    // the second was never saved and is current.
    run(L"SAVE\n" + path("first.dxf") + L"\nLINE\n0,0\n10,0\n\nNEW\n\nLINE\n0,0\n5,5\n\n");
    Document* second = docs.curDocument();
    // The yes saves the first drawing, the cancel stops at the second. The circle is then drawn
    // into the second, so it holds 2 entities: its line and the circle.
    run(L"QUIT\n[message] press yes\n[message] press cancel\nCIRCLE\n0,0\n5\n");
    EXPECT_FALSE(CommandProcessor::instance().quitRequested());
    EXPECT_EQ(entitiesInFile(path("first.dxf")), 1);
    EXPECT_EQ(doc_->modifiedFlags(), 0);
    ASSERT_EQ(docs.documentCount(), 2);
    EXPECT_EQ(docs.curDocument(), second) << "the drawing asked about is shown";
    EXPECT_EQ(BlockTableRecord::cast(second->database()->modelSpaceId().object())->entityIds().size(), 2u)
        << "the session went on after cancel";
    UiDriver::current().clearTranscript();
    // The first drawing was saved by the stopped QUIT, so one question is left and one answer is
    // enough.
    run(L"QUIT\n[message] press no\nCIRCLE\n0,0\n5\n");
    EXPECT_TRUE(CommandProcessor::instance().quitRequested());
    EXPECT_FALSE(asked(L"first.dxf"));
    EXPECT_TRUE(asked(second->docTitle()));
    // Answering no discards nothing by itself: after QUIT the drawing is still there with its
    // change flag.
    EXPECT_EQ(second->modifiedFlags(), DocumentChanges::kObjects);
}

TEST_F(UnsavedChangesTest, ABatchRunThatSavesItsDrawingAsksNothing)
{
    // With asking off, CLOSE drops the changed drawing without a dialog.
    UnsavedChanges::setAsking(false);
    run(L"LINE\n0,0\n10,0\n\nCLOSE\n");
    EXPECT_EQ(DocumentManager::instance().documentCount(), 0);
    EXPECT_TRUE(UiDriver::current().transcript().empty());
}

// Automatic saves on a clock of the test's own.
class AutosaveTest : public UnsavedChangesTest {
protected:
    void SetUp() override
    {
        UnsavedChangesTest::SetUp();
        Autosave& autosave = Autosave::instance();
        // Clock and interval are set before start(), so that no save time is reckoned from the
        // real clock.
        autosave.setClock([this] { return now_; });
        autosave.setMinutes(10);
        autosave.start();
    }
    void TearDown() override
    {
        Autosave::instance().stop();
        // The clock function holds a pointer to this test object, so it must be dropped before the
        // object goes.
        Autosave::instance().setClock(nullptr);
        // Undoes a SAVETIME that a test has set, such as 600, which would otherwise carry over
        // into later tests.
        Autosave::instance().setMinutes(10);
        UnsavedChangesTest::TearDown();
    }
    // Moves the clock and nothing else; a save that falls due is written at the next prompt or
    // call of due().
    void after(int minutes) { now_ += std::chrono::minutes(minutes); }
    // The name carries the effective user id, so each user has a folder apart: user 1000 gets
    // cadhost-autosave-1000.
    fs::path ownFolder() const { return folder_ / "tmp" / ("cadhost-autosave-" + std::to_string(::geteuid())); }
    // Gives the number of drawings written: 0 when no save is due or nothing has changed since the
    // last one.
    int due() { return Autosave::instance().atCommandPrompt(); }
    // Names the file before it exists, and the answer can change: when the name turns out to be
    // taken, the save picks another. Tests therefore ask again after a save.
    fs::path fileOf(Document* doc) { return fsPath(Autosave::instance().fileOf(*doc)); }
    // What keepUnsaved reports, in order.
    std::vector<Autosave::Kept> keepUnsaved(bool* all = nullptr)
    {
        std::vector<Autosave::Kept> kept;
        // A drawing that could not be kept is reported as well, with an empty file name. The
        // result is false as soon as that happens.
        const bool allKept = Autosave::instance().keepUnsaved([&](const Autosave::Kept& k) { kept.push_back(k); });
        if (all)
            *all = allKept;
        return kept;
    }

    // Starts at the zero point of the clock; just the differences between times matter here.
    std::chrono::steady_clock::time_point now_{};
};

TEST_F(AutosaveTest, EverySaveTimeAChangedDrawingIsWrittenAsideAndStaysUnsaved)
{
    run(L"LINE\n0,0\n10,0\n\n");
    const fs::path file = fileOf(doc_);
    EXPECT_EQ(file.parent_path(), ownFolder());
    // Title and process id make the name: plan.dxf in process 4321 gives plan_4321.sv$.
    EXPECT_EQ(file.filename().string(),
              fsPath(doc_->docTitle()).stem().string() + "_" + std::to_string(::getpid()) + ".sv$");
    // Tries both sides of the limit: 9 minutes write nothing, and 9 + 1 = 10 reach the interval.
    after(9);
    EXPECT_EQ(due(), 0);
    EXPECT_FALSE(fs::exists(file));
    after(1);
    EXPECT_EQ(due(), 1);
    EXPECT_EQ(entitiesInFile(fromFsPath(file)), 1);
    EXPECT_EQ(dbmod(), DocumentChanges::kObjects);
    EXPECT_NE(transcript().find(L"Automatic save to " + fromFsPath(file)), std::wstring::npos);
    after(10);
    // The drawing is still unsaved, but its copy already holds everything, so it is not written
    // again. The circle below makes the next save due.
    EXPECT_EQ(due(), 0) << "nothing changed since";
    run(L"CIRCLE\n0,0\n5\n");
    after(10);
    EXPECT_EQ(due(), 1);
    EXPECT_EQ(entitiesInFile(fromFsPath(file)), 2);
}

TEST_F(AutosaveTest, NeverInTheMiddleOfACommand)
{
    // Starts as true, so the test also fails if the command never runs.
    bool writtenDuring = true;
    CommandStack::instance().addCommand(L"AUTOSAVETEST", L"DRAWANDWAIT", L"DRAWANDWAIT", cmdflag::modal, [&] {
        drawLine(workingDatabase());
        // 11 minutes are past the 10-minute interval, so the running command alone holds the save
        // back.
        after(11);
        writtenDuring = due() > 0 || fs::exists(fileOf(doc_));
    });
    run(L"DRAWANDWAIT\nREGEN\n");
    // The command refers to local variables of this test and must be gone before they are.
    CommandStack::instance().removeGroup(L"AUTOSAVETEST");
    EXPECT_FALSE(writtenDuring);
    EXPECT_EQ(entitiesInFile(fromFsPath(fileOf(doc_))), 1) << "written at the next command prompt";
}

TEST_F(AutosaveTest, SaveTimeZeroTurnsItOffAndValuesOutOfRangeAreRefused)
{
    run(L"SETVAR\nSAVETIME\n0\nLINE\n0,0\n10,0\n\n");
    // Far beyond any interval that can be set, so the 0 that follows comes from saving being off
    // and not from the time.
    after(1000);
    EXPECT_EQ(due(), 0);
    // The accepted range is 0 to 600: 601 and -1 are refused, 600 is taken. A refused value leaves
    // the old one, here 0.
    run(L"SETVAR\nSAVETIME\n601\n");
    EXPECT_NE(transcript().find(L"SAVETIME refuses 601; it stays 0."), std::wstring::npos) << transcript();
    EXPECT_EQ(setVar(L"SAVETIME", TypedValue(rtype::int16, -1)), rt::error);
    EXPECT_EQ(setVar(L"SAVETIME", TypedValue(rtype::int16, 600)), rt::normal);
    TypedValue value;
    ASSERT_EQ(getVar(L"SAVETIME", value), rt::normal);
    EXPECT_EQ(value.asInt(), 600);
}

TEST_F(AutosaveTest, TheFileGoesWhenItsDrawingIsSavedOrClosedAndStaysWhenKept)
{
    run(L"LINE\n0,0\n10,0\n\n");
    const fs::path file = fileOf(doc_);
    after(10);
    ASSERT_EQ(due(), 1);
    run(L"SAVE\n" + path("plan.dxf") + L"\n");
    EXPECT_EQ(due(), 0);
    EXPECT_FALSE(fs::exists(file)) << "the drawing file is newer";
    run(L"LINE\n0,0\n5,5\n\n");
    after(10);
    ASSERT_EQ(due(), 1);
    run(L"CLOSE\n[message] press no\n");
    EXPECT_FALSE(fs::exists(file));

    Document* next = DocumentManager::instance().newDocument();
    run(L"LINE\n0,0\n10,0\n\n");
    // The clock has not moved since the line was drawn: keeping work at the end of a session does
    // not wait for the save time.
    const auto kept = keepUnsaved();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fsPath(kept.front().file), fileOf(next));
    EXPECT_TRUE(kept.front().refusals.empty());
    // Closing a drawing removes its copy while automatic saves run, as seen above. Stopping them
    // first lets the kept file outlive closeAll.
    Autosave::instance().stop();
    DocumentManager::instance().closeAll();
    EXPECT_EQ(entitiesInFile(kept.front().file), 1);
}

TEST_F(AutosaveTest, DrawingsOfTheSameNameHaveFilesOfTheirOwn)
{
    std::wstring error;
    fs::create_directories(folder_ / "a");
    fs::create_directories(folder_ / "b");
    ASSERT_EQ(DrawingFiles::writeCopy(*db(), path("a/plan.dxf"), {}, error), Status::ok) << error;
    ASSERT_EQ(DrawingFiles::writeCopy(*db(), path("b/plan.dxf"), {}, error), Status::ok) << error;
    Document *first = nullptr, *second = nullptr;
    ASSERT_EQ(DocumentManager::instance().openDocument(path("a/plan.dxf"), &first), Status::ok);
    ASSERT_EQ(DocumentManager::instance().openDocument(path("b/plan.dxf"), &second), Status::ok);
    // Title stem and process id are the same for both, so the usual rule would give both the same
    // name in the same folder, and one copy would replace the other.
    EXPECT_NE(fileOf(first), fileOf(second));
    EXPECT_EQ(fileOf(first).parent_path(), fileOf(second).parent_path());
}

TEST_F(AutosaveTest, TheUsersOwnFolderHoldsTheFilesAndNoPlantedLinkRedirectsThem)
{
    const fs::path victim = folder_ / "victim.dxf";
    std::ofstream(victim) << "the user's other file";
    run(L"LINE\n0,0\n10,0\n\n");
    const fs::path file = fileOf(doc_);
    // Where automatic saves went before, and the file itself, as links.
    fs::create_symlink(victim, folder_ / "tmp" / file.filename());
    fs::create_directories(ownFolder());
    // The folder starts out open to everybody; the save has to narrow it to 0700, which is checked
    // at the end.
    fs::permissions(ownFolder(), fs::perms::all);
    fs::create_symlink(victim, file);
    after(10);
    ASSERT_EQ(due(), 1) << toUtf8(transcript());
    EXPECT_EQ(readText(victim), "the user's other file");
    // What stands at the name is no copy of this session's: it stays, and
    // the copy takes a name of its own.
    EXPECT_TRUE(fs::is_symlink(file));
    // Asked again because the name has moved on: the link still stands at the old one.
    const fs::path written = fileOf(doc_);
    EXPECT_EQ(written.parent_path(), ownFolder());
    EXPECT_FALSE(fs::is_symlink(written));
    EXPECT_EQ(entitiesInFile(fromFsPath(written)), 1);
    EXPECT_EQ(modeOf(written), 0600u);
    EXPECT_EQ(modeOf(ownFolder()), 0700u);
}

// A session in another process namespace (or after the ids came round)
// has this one's process id: its kept work at the name this session's copy
// would take is never written over, nor removed when this session ends.
TEST_F(AutosaveTest, AnotherSessionsCopyOfTheSameProcessIdStays)
{
    run(L"LINE\n0,0\n10,0\n\n");
    const fs::path theirs = fileOf(doc_);
    fs::create_directories(ownFolder());
    // Looks like a real kept copy: a DXF comment (group 999) with a mark that carries this host
    // and this process id. Name, host and process id together must still not be enough to take it
    // for this session's own.
    const std::string theirText = "999\ncadhost-kept " + toUtf8(DrawingLockNote::thisSession().host) + " " +
                                  std::to_string(::getpid()) + " 1 /elsewhere/" + theirs.stem().string() +
                                  ".dxf\n  0\nEOF\n";
    std::ofstream(theirs, std::ios::binary) << theirText;
    for (const bool periodic : {true, false}) {
        SCOPED_TRACE(periodic ? "an automatic save" : "kept as the session ends unasked");
        // Each round adds a line so that there is something new to write. With the first line that
        // makes 1 + 2 = 3 in the copy at the end.
        run(L"LINE\n0,0\n5,5\n\n");
        fs::path ours;
        if (periodic) {
            after(10);
            ASSERT_EQ(due(), 1) << toUtf8(transcript());
            ours = fileOf(doc_);
        } else {
            const auto kept = keepUnsaved();
            ASSERT_EQ(kept.size(), 1u);
            ours = fsPath(kept[0].file);
        }
        EXPECT_EQ(ours.parent_path(), ownFolder());
        EXPECT_NE(ours, theirs);
        EXPECT_EQ(readText(theirs), theirText);
        EXPECT_TRUE(DrawingRecovery::isThisSessions(ours));
        EXPECT_FALSE(DrawingRecovery::isThisSessions(theirs));
    }
    EXPECT_EQ(entitiesInFile(fromFsPath(fileOf(doc_))), 3);
}

TEST_F(AutosaveTest, TheCopyOfASessionThatEndsCleanlyGoesAndAnotherSessionsStays)
{
    run(L"LINE\n0,0\n10,0\n\n");
    after(10);
    ASSERT_EQ(due(), 1);
    const fs::path ours = fileOf(doc_);
    // Another session took the name meanwhile (one that does not ask before
    // it replaces): its work is not this session's to remove.
    const std::string theirs = "999\ncadhost-kept elsewhere 1 1 /elsewhere/plan.dxf\n  0\nEOF\n";
    // Replaces the content at the very path this session wrote to. The CLOSE below would normally
    // remove its copy, so it has to notice that the file is no longer its own.
    std::ofstream(ours, std::ios::binary) << theirs;
    run(L"CLOSE\n[message] press no\n");
    EXPECT_EQ(readText(ours), theirs);
}

// An entity no drawing file may hold (a number beyond what a drawing holds)
// makes a save fail as a whole; a copy that keeps the session's work leaves
// it out, keeps the rest and says what it left out.
TEST_F(AutosaveTest, AnEntityThatCannotBeWrittenIsLeftOutOfTheCopyAndSaid)
{
    run(L"LINE\n0,0\n10,0\n\n");
    ASSERT_EQ(DocumentManager::instance().lockDocument(doc_), Status::ok);
    BlockTableRecord* ms = nullptr;
    ASSERT_EQ(openObject(ms, db()->modelSpaceId(), OpenMode::forWrite), Status::ok);
    ObjectId broken;
    // Not a number as the X of the start point, which DXF holds in group 10; that is why the
    // message names this group.
    auto* line = new Line(Point3d(std::nan(""), 0, 0), Point3d(1, 1, 0));
    ms->appendEntity(broken, line);
    line->close();
    ms->close();
    DocumentManager::instance().unlockDocument(doc_);
    // Drawn after the broken line, so the copy has to carry on past the entity it leaves out.
    run(L"CIRCLE\n0,0\n5\n");
    // Ends in the middle of the message on purpose: the checks look for this beginning and leave
    // the rest open.
    const std::wstring said = L"leaves out what could not be written: the LINE " + broken.handle().toString() +
                              L" could not be written (group 10 would hold nan";

    run(L"SAVE\n" + path("plan.dxf") + L"\n");
    EXPECT_FALSE(fs::exists(folder_ / "plan.dxf")) << "a save fails as a whole";
    after(10);
    ASSERT_EQ(due(), 1) << toUtf8(transcript());
    const fs::path file = fileOf(doc_);
    // The drawing holds 3 entities, and one is left out.
    EXPECT_EQ(entitiesInFile(fromFsPath(file)), 2) << "the line and the circle";
    EXPECT_NE(transcript().find(fromFsPath(file) + L" " + said), std::wstring::npos) << toUtf8(transcript());

    // Nothing has changed since the automatic save, yet the drawing is reported: keepUnsaved
    // covers what no real save holds, not just what is new since the last copy.
    const auto kept = keepUnsaved();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fsPath(kept[0].file), file);
    EXPECT_TRUE(kept[0].leftOut.starts_with(said)) << toUtf8(kept[0].leftOut);
}

TEST_F(AutosaveTest, PeriodicSavesTheFolderRefusesGoAsideSaidOnceAndStayThere)
{
    const fs::path elsewhere = folder_ / "elsewhere";
    fs::create_directories(elsewhere);
    // The folder's name is taken by a link, so the automatic-save folder has to be refused, though
    // writing through the link would work.
    fs::create_symlink(elsewhere, ownFolder());
    run(L"LINE\n0,0\n10,0\n\n");
    after(10);
    ASSERT_EQ(due(), 1) << toUtf8(transcript());
    const fs::path aside = fileOf(doc_);
    // The place aside lies next to the refused folder and has its name with a dash and an ending
    // of its own.
    EXPECT_EQ(aside.parent_path().parent_path(), ownFolder().parent_path());
    EXPECT_TRUE(aside.parent_path().filename().string().starts_with(ownFolder().filename().string() + "-")) << aside;
    EXPECT_EQ(entitiesInFile(fromFsPath(aside)), 1);
    const std::wstring said = L"Automatic saves of " + doc_->docTitle() + L" go to " + fromFsPath(aside) +
                              L" from now on: " + fromFsPath(ownFolder()) + L" is not a folder of its own";
    EXPECT_NE(transcript().find(said), std::wstring::npos) << toUtf8(transcript());

    run(L"LINE\n0,0\n5,5\n\n");
    after(10);
    ASSERT_EQ(due(), 1);
    EXPECT_EQ(fileOf(doc_), aside);
    EXPECT_EQ(entitiesInFile(fromFsPath(aside)), 2);
    const std::wstring text = transcript();
    // The first and the last place where the text occurs are the same, so it occurs once.
    EXPECT_EQ(text.find(said), text.rfind(said)) << "said once";
    EXPECT_NE(text.find(L"Automatic save to " + fromFsPath(aside) + L" ..."), std::wstring::npos);

    // A session ending unasked finds the place aside at once.
    run(L"LINE\n0,0\n0,5\n\n");
    const auto kept = keepUnsaved();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fsPath(kept[0].file), aside);
    EXPECT_TRUE(kept[0].refusals.empty());
    // One line from each of the three scripts, all in the same file aside.
    EXPECT_EQ(entitiesInFile(kept[0].file), 3);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(AutosaveTest, WhatAKilledAutomaticSaveWasWritingGoesTheFilesStay)
{
    // A child that ends at once and is waited for gives a process id that did exist and is no
    // longer running. _exit leaves without the cleanup and buffer flushing the child copied from
    // the test program.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string killed = "plan_" + std::to_string(ended) + ".sv$";
    // Leftovers are cleaned up at start(), so saving is stopped, the files are laid out and then
    // it starts again.
    Autosave::instance().stop();
    fs::create_directories(ownFolder());
    std::ofstream(ownFolder() / killed) << "the last automatic save";
    // A temporary has the name of the copy plus .tmp, the process id and a number: for process
    // 4321, plan_4321.sv$.tmp4321.0.
    std::ofstream(ownFolder() / (killed + ".tmp" + std::to_string(ended) + ".0")) << "half";
    Autosave::instance().start();
    EXPECT_TRUE(fs::exists(ownFolder() / killed));
    // One entry is left and the copy is known to be there, so the half-written temporary is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(ownFolder()), fs::directory_iterator()), 1);
}

// Another user's link or folder at the name of the user's automatic-save
// folder: nothing in it, nor where the link points, is cleaned up, however
// much its files look like temporaries of ended automatic saves.
TEST_F(AutosaveTest, AFolderNotTheUsersOwnIsRefusedBeforeAnyCleanUp)
{
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string pid = std::to_string(ended);
    // All three end in .tmp and the id of an ended process, with or without a number, so the names
    // alone would mark them for removal.
    const std::vector<std::string> lookAlikes{"thesis.tmp" + pid, "report.docx.tmp" + pid + ".3",
                                              "plan_" + pid + ".sv$.tmp" + pid + ".0"};
    const struct {
        const char* what;
        std::function<fs::path(const fs::path& own)> plant; // the folder whose files must stay
        bool needsRoot;
    } cases[] = {
        {"a link to the user's documents",
         [&](const fs::path& own) {
             fs::create_directories(folder_ / "docs");
             fs::create_symlink(folder_ / "docs", own);
             return folder_ / "docs";
         },
         false},
        {"a folder of another user",
         [](const fs::path& own) {
             fs::create_directories(own);
             // Giving a folder to another user takes root, so this case is skipped for everyone
             // else.
             EXPECT_EQ(::chown(own.c_str(), kNobody, kNobody), 0);
             return own;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        Autosave::instance().stop();
        // Given a link, remove_all deletes the link and not the folder behind it, so the planted
        // files in docs are not touched by the test itself.
        fs::remove_all(ownFolder());
        const fs::path kept = c.plant(ownFolder());
        for (const std::string& name : lookAlikes)
            std::ofstream(kept / name) << "the user's work";
        Autosave::instance().start();
        for (const std::string& name : lookAlikes)
            EXPECT_TRUE(fs::exists(kept / name)) << name;
        fs::remove_all(ownFolder());
    }
}

// A session that ends unasked while the automatic-save folder refuses the
// changes keeps them in a place of the user's own, or names them as lost.
TEST_F(AutosaveTest, ChangesTheFolderRefusesGoToAFreshFolderOfTheUsersOwn)
{
    fs::create_directories(folder_ / "elsewhere");
    fs::create_symlink(folder_ / "elsewhere", ownFolder());
    run(L"LINE\n0,0\n10,0\n\n");
    Document* second = DocumentManager::instance().newDocument();
    run(L"LINE\n0,0\n5,5\n\nLINE\n0,0\n5,0\n\n");
    // Starts as the opposite of what is expected, so the true has to come from the call.
    bool all = false;
    const auto kept = keepUnsaved(&all);
    EXPECT_TRUE(all);
    ASSERT_EQ(kept.size(), 2u);
    const fs::path fresh = fsPath(kept[0].file).parent_path();
    EXPECT_EQ(fresh.parent_path(), ownFolder().parent_path());
    EXPECT_TRUE(fresh.filename().string().starts_with(ownFolder().filename().string() + "-")) << fresh;
    EXPECT_EQ(modeOf(fresh), 0700u);
    EXPECT_EQ(kept[1].drawing, second->docTitle());
    EXPECT_EQ(fsPath(kept[1].file).parent_path(), fresh) << "one fresh folder for the session";
    // The place changes but the file name does not: it is the one the copy would have had in the
    // automatic-save folder.
    EXPECT_EQ(fsPath(kept[0].file).filename(), fileOf(doc_).filename());
    // A drawing that was kept still tells which places refused it first, here the automatic-save
    // folder.
    ASSERT_EQ(kept[0].refusals.size(), 1u);
    EXPECT_TRUE(kept[0].refusals[0].ends_with(L" is not a folder of its own (a link or a file is in its place)"))
        << toUtf8(kept[0].refusals[0]);
    Autosave::instance().stop();
    DocumentManager::instance().closeAll();
    EXPECT_EQ(entitiesInFile(kept[0].file), 1);
    EXPECT_EQ(entitiesInFile(kept[1].file), 2);
    EXPECT_TRUE(fs::is_empty(folder_ / "elsewhere"));
}

TEST_F(AutosaveTest, WithNoTemporaryFolderTheChangesGoBesideTheDrawingAtAFreeName)
{
    run(L"SAVE\n" + path("plan.dxf") + L"\nLINE\n0,0\n10,0\n\n");
    // An earlier session's kept file, and a link another user planted.
    std::ofstream(folder_ / "plan.sv$") << "kept before";
    // The link points to a file that does not exist, so a check that follows links would call the
    // name free. It has to count as taken, or writing there would create victim.
    fs::create_symlink(folder_ / "victim", folder_ / "plan_2.sv$");
    // No folder can be made in /proc.
    ::setenv("TMPDIR", "/proc/self", 1);
    const auto kept = keepUnsaved();
    ASSERT_EQ(kept.size(), 1u);
    // plan.sv$ is a file and plan_2.sv$ a link, so plan_3.sv$ is the first free name.
    EXPECT_EQ(fsPath(kept[0].file), folder_ / "plan_3.sv$");
    EXPECT_EQ(kept[0].refusals.size(), 2u) << "the automatic-save folder, a fresh one";
    EXPECT_EQ(readText(folder_ / "plan.sv$"), "kept before");
    EXPECT_TRUE(fs::is_symlink(folder_ / "plan_2.sv$"));
    EXPECT_FALSE(fs::exists(folder_ / "victim"));
    EXPECT_EQ(modeOf(folder_ / "plan_3.sv$"), 0600u);
    EXPECT_EQ(entitiesInFile(kept[0].file), 1);
    EXPECT_EQ(entitiesInFile(path("plan.dxf")), 0) << "the drawing's own file as it was saved";
}

TEST_F(AutosaveTest, ANameBesideTheDrawingTakenWhileItIsWrittenMovesOnToTheNext)
{
    // Another session keeping the same drawing took NAME.sv$ between the
    // look for a free name and the write: that session's file stays.
    run(L"SAVE\n" + path("plan.dxf") + L"\n");
    ::setenv("TMPDIR", "/proc/self", 1);
    std::vector<fs::path> tried;
    // Writes nothing: it notes each path it is asked for and answers by folder and name, which
    // plays out a name being taken at the moment of writing.
    const auto writer = [&](const fs::path& file, bool newName, std::wstring& error) {
        tried.push_back(file);
        if (file.parent_path() != folder_) {
            error = L"not here";
            return AutosaveFallback::Written::failed;
        }
        EXPECT_TRUE(newName) << "a name beside the drawing is claimed, never replaced";
        // No plan.sv$ exists on disk, so the look for a free name offers it first. The answer
        // nameTaken then has to lead on to plan_2.sv$.
        return file.filename() == "plan.sv$" ? AutosaveFallback::Written::nameTaken : AutosaveFallback::Written::yes;
    };
    AutosaveFallback fallback;
    std::vector<std::wstring> refusals;
    // The fallback is called directly, past the automatic-save folder, so that folder adds no
    // refusal here and the count is 1 where the test before this one had 2.
    const std::wstring kept = fallback.keep(*doc_, "/proc/self/cadhost-autosave-0/plan_1.sv$", writer, refusals);
    EXPECT_EQ(fsPath(kept), folder_ / "plan_2.sv$");
    EXPECT_EQ(refusals.size(), 1u) << "the fresh folder only: a name taken is no refusal";
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.back(), folder_ / "plan_2.sv$");
}

TEST_F(AutosaveTest, ChangesKeptNowhereAreReportedLostWithEveryReason)
{
    // This drawing has never been saved, so it has no folder of its own that could take the copy,
    // and the last way out is closed as well.
    run(L"LINE\n0,0\n10,0\n\n");
    ::setenv("TMPDIR", "/proc/self", 1);
    bool all = true;
    const auto kept = keepUnsaved(&all);
    EXPECT_FALSE(all);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].drawing, doc_->docTitle());
    EXPECT_TRUE(kept[0].file.empty());
    // The reasons stand in the order the places were tried, so the third is the one about the
    // place beside the drawing.
    ASSERT_EQ(kept[0].refusals.size(), 3u) << "the automatic-save folder, a fresh one, beside the drawing";
    EXPECT_NE(kept[0].refusals[2].find(L"never saved"), std::wstring::npos) << toUtf8(kept[0].refusals[2]);
}
