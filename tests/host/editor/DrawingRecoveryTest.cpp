#include "LockNotes.h"
#include "fuzz/FuzzCorpus.h"
#include "fuzz/LockNoteCheck.h"

#include "host/editor/Autosave.h"
#include "host/editor/DrawingRecovery.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

using namespace cad;
namespace fs = std::filesystem;

// "一层 a%b.dxf" in a folder of the test's own, last written a minute ago;
// the automatic-save folder is in the test's own temporary folder.
class DrawingRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = locknotes::testFolder("recovery-");
        fs::create_directories(folder_ / "drawings");
        locknotes::writeText(drawing(), "the drawing");
        written_ = fs::file_time_type::clock::now() - std::chrono::minutes(1);
        fs::last_write_time(drawing(), written_);
    }
    void TearDown() override
    {
        fs::remove_all(folder_);
        fs::remove_all(Autosave::folder());
        fs::remove_all(fresh());
    }

    fs::path drawing() const { return folder_ / "drawings" / "一层 a%b.dxf"; }
    // The path as a mark names it: UTF-8 bytes outside printable ASCII,
    // blanks and '%' as %XX.
    std::string markedPath() const
    {
        return (folder_ / "drawings").string() + "/%E4%B8%80%E5%B1%82%20a%25b.dxf";
    }
    static fs::path fresh() { return Autosave::folder().string() + "-Ab3xY9"; }
    // A copy kept by a session that has ended, marked for the path, written
    // the given seconds after the drawing.
    void keep(const fs::path& file, const std::string& markedDrawing, int secondsLater) const
    {
        fs::create_directories(file.parent_path());
        locknotes::writeText(file, "999\ncadhost-kept " + locknotes::thisHost() + " " +
                                       std::to_string(locknotes::kNoSuchProcess) + " 1 " + markedDrawing +
                                       "\n  0\nEOF\n");
        fs::last_write_time(file, written_ + std::chrono::seconds(secondsLater));
    }

    fs::path folder_;
    fs::file_time_type written_;
};

TEST_F(DrawingRecoveryTest, AMarkNamesTheDrawingAndThisSession)
{
    using namespace locknotes;
    EXPECT_EQ(DrawingRecovery::markOf(fromFsPath(drawing())),
              "cadhost-kept " + thisHost() + " " + std::to_string(::getpid()) + " " + startOf(::getpid()) + " " +
                  markedPath());
}

TEST_F(DrawingRecoveryTest, TheNewestFileKeepingWorkOnTheDrawingIsFound)
{
    using namespace locknotes;
    const fs::path inFolder = Autosave::folder() / "一层 a%b_4711.sv$";
    struct Case {
        const char* name;
        std::function<void()> plant;
        // The file found; empty for none.
        fs::path found;
    };
    const Case cases[] = {
        {"in the automatic-save folder", [&] { keep(inFolder, markedPath(), 30); }, inFolder},
        {"in a fresh folder made beside it",
         [&] {
             keep(fresh() / "一层 a%b_4711.sv$", markedPath(), 30);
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
             writeText(inFolder, "999\n" + DrawingRecovery::markOf(fromFsPath(drawing())) + "\n  0\nEOF\n");
             fs::last_write_time(inFolder, written_ + std::chrono::seconds(30));
         },
         {}},
        {"without a mark",
         [&] {
             keep(inFolder, markedPath(), 30);
             writeText(inFolder, "  0\nSECTION\n");
             fs::last_write_time(inFolder, written_ + std::chrono::seconds(30));
         },
         {}},
        {"a link to a kept file",
         [&] {
             keep(folder_ / "elsewhere.txt", markedPath(), 30);
             fs::create_directories(Autosave::folder());
             fs::create_symlink(folder_ / "elsewhere.txt", inFolder);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Autosave::folder());
        fs::remove_all(fresh());
        for (const auto& entry : fs::directory_iterator(folder_ / "drawings"))
            if (entry.path() != drawing())
                fs::remove(entry.path());
        c.plant();
        const auto kept = DrawingRecovery::newestFor(fromFsPath(drawing()));
        EXPECT_EQ(kept ? kept->file : fs::path(), c.found);
    }
}

TEST_F(DrawingRecoveryTest, AnotherUsersFileIsNoWorkOfTheUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    const fs::path beside = folder_ / "drawings" / "一层 a%b.sv$";
    keep(beside, markedPath(), 30);
    ASSERT_TRUE(DrawingRecovery::newestFor(fromFsPath(drawing())));
    ASSERT_EQ(::chown(beside.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(DrawingRecovery::newestFor(fromFsPath(drawing())));
}

TEST(LockNoteFuzzRegressionTest, FoundNotesAndMarksHold)
{
    fuzzcorpus::expectEveryInputHolds("locknote-fuzz", locknotefuzz::noteFault);
}
