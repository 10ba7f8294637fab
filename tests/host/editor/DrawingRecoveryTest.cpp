/*
 * Checks how unsaved work left by an ended session is tied to its drawing and found again. A kept
 * copy carries a mark line naming the host, process, process start and drawing path, with optional
 * words for the session, the file version it was made from and read-only use. The tests write such
 * copies with keep, set their times relative to the drawing's, and ask newestFor which one it
 * offers. Others cover writing and reading the mark, the question put to the user, and file
 * ownership. Times and versions decide most cases, so the fixture fixes the drawing's write time
 * first.
 */
#include "LockNotes.h"
#include "OwnTemporaryFolder.h"
#include "fuzz/FuzzCorpus.h"
#include "fuzz/LockNoteCheck.h"

#include "host/database/Database.h"
#include "host/editor/Autosave.h"
#include "host/editor/Document.h"
#include "host/editor/DrawingRecovery.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace cad;
namespace fs = std::filesystem;

// "一层 a%b.dxf" in a folder of the test's own, last written a minute ago;
// the temporary folder, and the automatic-save folder in it, are the test's
// own too (never the user's, whose kept work would go with the test's).
class DrawingRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = locknotes::testFolder("recovery-");
        // Set up before any test asks for Autosave::folder(), so that the folder it names lies
        // inside the test's own.
        ownTmp_.emplace(folder_ / "tmp");
        fs::create_directories(folder_ / "drawings");
        locknotes::writeText(drawing(), "the drawing");
        // A minute back leaves room for copies dated 30 or 40 seconds after the drawing that are
        // still not in the future.
        written_ = fs::file_time_type::clock::now() - std::chrono::minutes(1);
        fs::last_write_time(drawing(), written_);
    }
    void TearDown() override
    {
        // Ended before the deletion, while the folder it refers to still exists.
        ownTmp_.reset();
        fs::remove_all(folder_);
    }

    fs::path drawing() const { return folder_ / "drawings" / "一层 a%b.dxf"; }
    // The path as a mark names it: UTF-8 bytes outside printable ASCII,
    // blanks and '%' as %XX.
    std::string markedPath() const
    {
        // The three bytes E4 B8 80 are the first character and E5 B1 82 the second; %20 is the
        // blank and %25 the percent sign. The folder part is added unescaped, so it must itself
        // need no escaping.
        return (folder_ / "drawings").string() + "/%E4%B8%80%E5%B1%82%20a%25b.dxf";
    }
    // A sibling of the automatic-save folder, not a folder inside it, so it has to be cleared
    // separately between cases.
    static fs::path fresh() { return Autosave::folder().string() + "-Ab3xY9"; }
    // A copy kept by a session that has ended, marked for the path, written
    // the given seconds after the drawing; more: the words after the path.
    void keep(const fs::path& file, const std::string& markedDrawing, int secondsLater,
              const std::string& more = "") const
    {
        // The 999 line is a DXF comment, which lets the mark sit at the head of a drawing file
        // without being part of the drawing.
        fs::create_directories(file.parent_path());
        locknotes::writeText(file, "999\ncadhost-kept " + locknotes::thisHost() + " " +
                                       std::to_string(locknotes::kNoSuchProcess) + " 1 " + markedDrawing + more +
                                       "\n  0\nEOF\n");
        // Set after writing, since writing the text would move the time to now.
        fs::last_write_time(file, written_ + std::chrono::seconds(secondsLater));
    }
    // The drawing's file as it is now, as a kept copy records it.
    std::string version() const { return DrawingFileStamp::of(drawing())->version(); }

    fs::path folder_;
    fs::file_time_type written_;

private:
    std::optional<OwnTemporaryFolder> ownTmp_;
};

TEST_F(DrawingRecoveryTest, AMarkNamesTheDrawingThisSessionAndWhatTheCopyWasMadeFrom)
{
    using namespace locknotes;
    Document doc(std::make_unique<Database>(true, true), fromFsPath(drawing()), true);
    // The stamp given here is the source of the mark's from= word, which is compared with the
    // file's version below.
    doc.setDiskStamp(DrawingFileStamp::of(drawing()));
    doc.setReadOnly(true);
    const std::string mark = DrawingRecovery::markOf(doc);
    const std::string session = " session=";
    const std::string head = "cadhost-kept " + thisHost() + " " + std::to_string(::getpid()) + " " +
                             startOf(::getpid()) + " " + markedPath() + session;
    ASSERT_EQ(mark.substr(0, head.size()), head);
    // A random name of 16 hex digits, then the file's version and the read-only session.
    const std::string tail = " from=" + version() + " read-only";
    // Checked as a fatal assertion because the substr further down needs the mark to reach past
    // the 16 digits.
    ASSERT_EQ(mark.size(), head.size() + 16 + tail.size());
    // The first character that is no hex digit must be the blank opening the tail, exactly 16
    // places after the head.
    EXPECT_EQ(mark.find_first_not_of("0123456789abcdef", head.size()), head.size() + 16);
    EXPECT_EQ(mark.substr(head.size() + 16), tail);
    EXPECT_EQ(DrawingRecovery::markOf(doc), mark) << "one session, one name";

    // Read back as written; a mark of an earlier host says nothing of either.
    const auto read = DrawingRecovery::markIn("999\n" + mark + "\n");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->writer.isThisSession());
    ASSERT_TRUE(read->madeFrom);
    // A version read back from a mark matches the file through sameVersion only; full equality
    // with a stamp taken from disk must fail.
    EXPECT_TRUE(read->madeFrom->sameVersion(*DrawingFileStamp::of(drawing())));
    EXPECT_NE(*read->madeFrom, *DrawingFileStamp::of(drawing())) << "a version is no stamp of a file";
    EXPECT_TRUE(read->readOnly);
    const auto earlier = DrawingRecovery::markIn("999\ncadhost-kept ws12 4711 1234567 /w/plan.dxf\n");
    ASSERT_TRUE(earlier);
    EXPECT_FALSE(earlier->madeFrom);
    EXPECT_FALSE(earlier->readOnly);
    EXPECT_TRUE(earlier->writer.session.empty());
    EXPECT_TRUE(DrawingRecovery::markIn("999\ncadhost-kept ws12 4711 1234567 /w/plan.dxf later-word\n"))
        << "words a later host adds are passed over";
    // An unknown word is passed over, but a known word with a malformed value makes the whole mark
    // unreadable.
    for (const char* bad : {"from=12:34", "from=1:2:3.1000000000", "from=x", "session=XYZ", "session="})
        EXPECT_FALSE(DrawingRecovery::markIn(std::string("999\ncadhost-kept ws12 4711 1234567 /w/plan.dxf ") + bad +
                                             "\n"))
            << bad;
}

TEST_F(DrawingRecoveryTest, TheNewestFileKeepingWorkOnTheDrawingIsFound)
{
    using namespace locknotes;
    const fs::path inFolder = Autosave::folder() / "一层 a%b_4711.sv$";
    // Each case starts from a cleared state, plants its files, and names the one that newestFor
    // should return.
    struct Case {
        const char* name;
        std::function<void()> plant;
        // The file found; empty for none.
        fs::path found;
        // Found as made from an older version of the drawing.
        bool older = false;
    };
    const fs::path besideIt = folder_ / "drawings" / "一层 a%b.sv$";
    const Case cases[] = {
        {"in the automatic-save folder", [&] { keep(inFolder, markedPath(), 30); }, inFolder},
        {"in a fresh folder made beside it",
         [&] {
             keep(fresh() / "一层 a%b_4711.sv$", markedPath(), 30);
             // The folder is reported after keep has created it and put the copy inside.
             DrawingRecovery::noteFreshFolder(fresh());
         },
         fresh() / "一层 a%b_4711.sv$"},
        {"beside the drawing", [&] { keep(folder_ / "drawings" / "一层 a%b_2.sv$", markedPath(), 30); },
         folder_ / "drawings" / "一层 a%b_2.sv$"},
        {"the newest of two",
         [&] {
             keep(inFolder, markedPath(), 30);
             keep(folder_ / "drawings" / "一层 a%b.sv$", markedPath(), 40);
         },
         folder_ / "drawings" / "一层 a%b.sv$"},
        {"older than the drawing", [&] { keep(inFolder, markedPath(), -5); }, {}},
        {"of a drawing of that name in another folder",
         [&] { keep(inFolder, folder_.string() + "/%E4%B8%80%E5%B1%82%20a%25b.dxf", 30); }, {}},
        {"of a session that runs (this one)",
         [&] {
             keep(inFolder, markedPath(), 30);
             // The document is gone again before the search runs, so it is the living process
             // named in the mark, not an open document, that rules the file out.
             const Document doc(std::make_unique<Database>(true, true), fromFsPath(drawing()), true);
             writeText(inFolder, "999\n" + DrawingRecovery::markOf(doc) + "\n  0\nEOF\n");
             fs::last_write_time(inFolder, written_ + std::chrono::seconds(30));
         },
         {}},
        {"without a mark",
         [&] {
             keep(inFolder, markedPath(), 30);
             // The same name and time as the copy found in the first case, so the missing mark is
             // the only reason to pass it over.
             writeText(inFolder, "  0\nSECTION\n");
             fs::last_write_time(inFolder, written_ + std::chrono::seconds(30));
         },
         {}},
        {"made from the version the file holds", [&] { keep(inFolder, markedPath(), 30, " from=" + version()); },
         inFolder},
        {"made from an older version (another session saved the drawing since)",
         [&] { keep(inFolder, markedPath(), 30, " from=1:2:3.4 read-only"); }, inFolder, true},
        {"made from the version the file holds, before a newer one made from an older version",
         [&] {
             keep(inFolder, markedPath(), 30, " from=" + version());
             // Ten seconds newer than the other copy, yet it loses: work made from the version now
             // on disk goes before work made from an older one, whatever the times.
             keep(besideIt, markedPath(), 40, " from=1:2:3.4");
         },
         inFolder},
        {"a link to a kept file",
         [&] {
             keep(folder_ / "elsewhere.txt", markedPath(), 30);
             // keep wrote its file elsewhere this time, so the automatic-save folder removed by
             // the loop has to be made before the link.
             fs::create_directories(Autosave::folder());
             fs::create_symlink(folder_ / "elsewhere.txt", inFolder);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears all three places a copy may lie but leaves the drawing untouched, since its time
        // and version are what the copies are measured against.
        fs::remove_all(Autosave::folder());
        fs::remove_all(fresh());
        for (const auto& entry : fs::directory_iterator(folder_ / "drawings"))
            if (entry.path() != drawing())
                fs::remove(entry.path());
        c.plant();
        const auto kept = DrawingRecovery::newestFor(fromFsPath(drawing()));
        // No result is turned into an empty path, so the cases that expect nothing use the same
        // comparison.
        EXPECT_EQ(kept ? kept->file : fs::path(), c.found);
        EXPECT_EQ(kept && kept->older, c.older);
    }
}

// Work made from an older version is offered for what it is, under a name
// of its own that an answer for the drawing's newer work does not take.
TEST_F(DrawingRecoveryTest, WorkMadeFromAnOlderVersionIsAskedAboutAsSuch)
{
    const fs::path file = Autosave::folder() / "一层 a%b_4711.sv$";
    // The version 1:2:3.4 is not the drawing's, so the copy counts as older although it was
    // written 30 seconds later.
    keep(file, markedPath(), 30, " from=1:2:3.4 read-only");
    const auto kept = DrawingRecovery::newestFor(fromFsPath(drawing()));
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->madeFrom);
    EXPECT_EQ(kept->madeFrom->version(), "1:2:3.4");
    EXPECT_TRUE(kept->readOnly);
    const std::wstring drawingPath = fromFsPath(drawing());
    // The text has to mention both that the drawing was saved since and that the session had it
    // read-only; answering no opens the drawing itself.
    EXPECT_EQ(DrawingRecovery::question(drawingPath, *kept),
              L"图形 " + drawingPath + L" 有一份基于它的旧版本的未保存改动:\n" + fromFsPath(file) + L"(" + kept->written +
                  L" 写入)。\n这份改动做出之后, 图形文件已被另行保存: 打开它就没有那之后保存的工作。\n"
                  L"留下它的任务以只读方式打开了这个图形。\n是否仍打开这份旧版本上的改动?(否:打开图形文件本身)");
    EXPECT_EQ(DrawingRecovery::kindOf(*kept), L"old-kept-work");
    // The same file with the flags cleared must get a different kind, so an answer remembered for
    // one is not applied to the other.
    DrawingRecovery::Kept newer = *kept;
    newer.older = false;
    newer.readOnly = false;
    EXPECT_EQ(DrawingRecovery::kindOf(newer), L"kept-work");
}

TEST_F(DrawingRecoveryTest, AnotherUsersFileIsNoWorkOfTheUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    const fs::path beside = folder_ / "drawings" / "一层 a%b.sv$";
    keep(beside, markedPath(), 30);
    // Found while the user still owns it, so the later miss can only come from the change of
    // owner; chown leaves the write time as it was.
    ASSERT_TRUE(DrawingRecovery::newestFor(fromFsPath(drawing())));
    ASSERT_EQ(::chown(beside.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(DrawingRecovery::newestFor(fromFsPath(drawing())));
}

TEST(LockNoteFuzzRegressionTest, FoundNotesAndMarksHold)
{
    // noteFault is passed as the check to run on the inputs of the named corpus.
    fuzzcorpus::expectEveryInputHolds("locknote-fuzz", locknotefuzz::noteFault);
}
