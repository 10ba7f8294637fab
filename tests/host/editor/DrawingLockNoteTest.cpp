/*
 * Checks how a session claims a drawing by leaving a note file beside it, and when it must
 * refrain. The tests plant files at the note's name, call take, and then compare three results:
 * the returned object, the holder it reports and the reason it gives for being blocked. The
 * returned object owns the note, so resetting it is how a test ends a session. One test uses the
 * step hook to run a second take inside the first, and another forks a child to act as a different
 * user. All of them work in a folder made in SetUp and deleted in TearDown.
 */
#include "LockNotes.h"

#include "host/editor/DrawingLockNote.h"
#include "host/platform/CodePage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

using namespace cad;
namespace fs = std::filesystem;

class DrawingLockNoteTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = locknotes::testFolder("locknote-"); }
    void TearDown() override { fs::remove_all(folder_); }

    // No test writes plan.dxf itself. take gets only the path, and the note's place is worked out
    // from that.
    fs::path drawing() const { return folder_ / "plan.dxf"; }
    fs::path notePath() const { return folder_ / "plan.dwl"; }

    fs::path folder_;
};

TEST_F(DrawingLockNoteTest, TheNoteNamesThisSessionAndGoesWithIt)
{
    using namespace locknotes;
    std::optional<DrawingLockNote::Holder> heldBy;
    auto taken = DrawingLockNote::take(drawing(), heldBy);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(heldBy);
    // The order of these reads is the note's layout: user, host, time opened, process id, process
    // start. getline would leave a carriage return in the host, so the comparison below also
    // requires plain newlines.
    std::istringstream lines(fileText(notePath()));
    std::string user, host, opened, pid, started;
    std::getline(lines, user);
    std::getline(lines, host);
    std::getline(lines, opened);
    std::getline(lines, pid);
    std::getline(lines, started);
    EXPECT_FALSE(user.empty());
    EXPECT_EQ(host, thisHost());
    // The time differs on every run, so only its length is compared, 19 characters as in the
    // sample.
    EXPECT_EQ(opened.size(), std::string("2024-05-01 10:22:33").size()) << opened;
    EXPECT_EQ(pid, std::to_string(::getpid()));
    // The start goes with the process id because ids are reused; the two together tell this
    // process from a later one with the same number.
    EXPECT_EQ(started, startOf(::getpid()));

    // A second taker (another document of this very process) finds it held.
    EXPECT_EQ(DrawingLockNote::take(drawing(), heldBy), nullptr);
    ASSERT_TRUE(heldBy);
    EXPECT_EQ(heldBy->pid, ::getpid());
    EXPECT_EQ(toUtf8(heldBy->describe()),
              user + " on " + thisHost() + ", process " + pid + ", since " + opened);
    EXPECT_FALSE(heldBy->hasEnded());

    // Destroying the object is what removes the note; no separate release call is made.
    taken.reset();
    EXPECT_FALSE(fs::exists(notePath()));
}

TEST_F(DrawingLockNoteTest, WhatIsAtTheNotesNameDecides)
{
    using namespace locknotes;
    // The inner lambda copies the text, because it is stored in the table and runs long after
    // noteSaying has returned.
    const auto noteSaying = [](std::string text) { return [text](const fs::path& p) { writeText(p, text); }; };
    // taken and held are never both true. When both are false, something other than a note has the
    // name, and blocked must say what.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        bool taken;
        bool held;
        // What the taker is told when it can leave no note ("" for nothing).
        std::string blocked;
    };
    const std::string note = (folder_ / "plan.dwl").string();
    // The parent process in the second case is alive, but its start is not the "1" in the note, so
    // a live process id alone does not keep a note valid.
    const Case cases[] = {
        {"a note of an ended session is replaced", noteSaying(noteOf(thisHost(), kNoSuchProcess, "1")), true, false,
         ""},
        {"a note whose id a later process took is replaced", noteSaying(noteOf(thisHost(), ::getppid(), "1")), true,
         false, ""},
        {"a live session's note stays", noteSaying(liveNote()), false, true, ""},
        {"a note of another host cannot be checked and stays", noteSaying(noteOf("elsewhere", kNoSuchProcess, "1")),
         false, true, ""},
        {"another program's note (user, host, time) stays", noteSaying("bob\r\nws7\r\n2024-05-01 10:22:33\r\n"), false,
         true, ""},
        {"a link is not followed and stays",
         [](const fs::path& p) {
             // The link is relative, so it resolves to target.txt in the same folder. The text
             // there shows later whether anything was written through the link.
             writeText(p.parent_path() / "target.txt", "precious");
             fs::create_symlink("target.txt", p);
         },
         false, false, "the note's name " + note + " holds a link, not a note"},
        {"a folder stays", [](const fs::path& p) { fs::create_directory(p); }, false, false,
         "the note's name " + note + " holds a folder, not a note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so neither a note that was taken nor a planted
        // link or folder reaches the next case.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.plant(notePath());
        // is_regular_file follows links, so for the link case this holds the target's text, while
        // a folder gives an empty string.
        const std::string before = fs::is_regular_file(notePath()) ? fileText(notePath()) : "";
        std::optional<DrawingLockNote::Holder> heldBy;
        // Starts out non-empty so that the cases expecting "" prove that take clears the text
        // rather than leaving it alone.
        std::wstring blocked = L"not cleared";
        const auto taken = DrawingLockNote::take(drawing(), heldBy, &blocked);
        EXPECT_EQ(taken != nullptr, c.taken);
        EXPECT_EQ(heldBy.has_value(), c.held);
        EXPECT_EQ(toUtf8(blocked), c.blocked);
        const std::string ours = locknotes::ownPidLine();
        if (c.taken)
            EXPECT_NE(fileText(notePath()).find(ours), std::string::npos);
        else
            EXPECT_EQ(fs::is_regular_file(notePath()) ? fileText(notePath()) : "", before);
        if (fs::exists(folder_ / "target.txt")) {
            EXPECT_EQ(fileText(folder_ / "target.txt"), "precious");
        }
    }
}

// Another session takes the same stale note over between two steps of this
// one's: exactly one of the two takes the note, and the other is told that
// the drawing is held. Once the second found the first's fresh note at the
// name and went on silently, or removed it.
TEST_F(DrawingLockNoteTest, TwoTakersOfOneStaleNoteNeverBothGoOnUntold)
{
    using namespace locknotes;
    for (const DrawingLockNote::Step between : {DrawingLockNote::Step::judged, DrawingLockNote::Step::removing}) {
        SCOPED_TRACE(between == DrawingLockNote::Step::judged ? "after judging it" : "just before removing it");
        writeText(notePath(), noteOf(thisHost(), kNoSuchProcess, "1"));
        std::unique_ptr<DrawingLockNote> other;
        std::optional<DrawingLockNote::Holder> otherHeldBy;
        bool ran = false;
        // The hook runs inside the outer take at the chosen step. ran is set before the nested
        // take, because that call can reach the same step and would otherwise start yet another
        // one.
        DrawingLockNote::setStepHook([&](DrawingLockNote::Step step) {
            if (step != between || ran)
                return;
            ran = true;
            other = DrawingLockNote::take(drawing(), otherHeldBy);
        });
        std::optional<DrawingLockNote::Holder> heldBy;
        auto taken = DrawingLockNote::take(drawing(), heldBy);
        // The hook captures locals of this loop by reference, so it is removed before an assertion
        // can leave the function.
        DrawingLockNote::setStepHook(nullptr);
        ASSERT_TRUE(ran);
        // Comparing the two booleans for inequality is an exclusive or: it fails if both took the
        // note and also if neither did.
        ASSERT_NE(taken != nullptr, other != nullptr) << "exactly one takes the note";
        EXPECT_TRUE(taken ? otherHeldBy.has_value() : heldBy.has_value()) << "the other is told";
        // Both takers run in this process, so the process id line shows that a fresh note is
        // there, not which of the two wrote it.
        EXPECT_NE(fileText(notePath()).find(locknotes::ownPidLine()), std::string::npos);
        taken.reset();
        other.reset();
        EXPECT_FALSE(fs::exists(notePath())) << "the taker's note goes with it";
    }
}

// uid 65534 left a note that looks stale in a folder everyone may write,
// with the sticky bit: another user (uid 65533) may not remove it, and is
// told so. The second user is a child process of this test that gives up
// root; its findings come back as its exit status.
TEST_F(DrawingLockNoteTest, AnotherUsersStaleNoteInAStickyFolderIsSaidToBlock)
{
    using namespace locknotes;
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two other users";
    // With the sticky bit, only the file's owner, the folder's owner or root may remove an entry,
    // although everyone may write to the folder.
    fs::permissions(folder_, fs::perms::all | fs::perms::sticky_bit);
    writeText(notePath(), noteOf(thisHost(), kNoSuchProcess, "1"));
    ASSERT_EQ(::chown(notePath().c_str(), 65534, 65534), 0);
    const std::string expected = notePath().string() + " is the note of an ended session (bob on " + thisHost() +
                                 ", process " + std::to_string(kNoSuchProcess) +
                                 ", since 2024-05-01 10:22:33) and cannot be removed (Operation not permitted)";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, since a process that has given up root may no longer change
        // its group.
        if (::setresgid(65533, 65533, 65533) != 0 || ::setresuid(65533, 65533, 65533) != 0)
            ::_exit(9);
        std::optional<DrawingLockNote::Holder> heldBy;
        std::wstring blocked;
        // The child leaves through _exit so that it never runs the fixture's TearDown, which would
        // delete the folder the parent still checks.
        const auto taken = DrawingLockNote::take(drawing(), heldBy, &blocked);
        ::_exit(taken ? 1 : heldBy ? 2 : toUtf8(blocked) != expected ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 9)
        GTEST_SKIP() << "cannot become another user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: taken, 2: said to be held, 3: not told why";
    EXPECT_EQ(fileText(notePath()), noteOf(thisHost(), kNoSuchProcess, "1"));
}

TEST_F(DrawingLockNoteTest, ANoteOfAnotherProgramIsShownAsItSaysWithoutControlCharacters)
{
    using namespace locknotes;
    // The escape and bell characters are dropped while the printable "]0;owned" between them
    // stays. With only three lines there is no process id, so the description has no process part.
    writeText(notePath(), "bob\x1b]0;owned\x07\nws7\n2024-05-01 10:22:33\n");
    std::optional<DrawingLockNote::Holder> heldBy;
    EXPECT_EQ(DrawingLockNote::take(drawing(), heldBy), nullptr);
    ASSERT_TRUE(heldBy);
    EXPECT_EQ(heldBy->describe(), L"bob]0;owned on ws7, since 2024-05-01 10:22:33");
}

TEST_F(DrawingLockNoteTest, OnlyTheNoteMadeIsRemoved)
{
    using namespace locknotes;
    std::optional<DrawingLockNote::Holder> heldBy;
    auto taken = DrawingLockNote::take(drawing(), heldBy);
    ASSERT_NE(taken, nullptr);
    // Someone took the name meanwhile (a session that found the note stale).
    writeText(folder_ / "other.dwl", "theirs");
    // The rename puts a different file at the same name, so the object must recognise that the
    // file there is no longer the one it made.
    fs::rename(folder_ / "other.dwl", notePath());
    taken.reset();
    EXPECT_EQ(fileText(notePath()), "theirs");
}

TEST_F(DrawingLockNoteTest, AFolderThatTakesNoFileGetsNoNote)
{
    using namespace locknotes;
    // Not even root may make a file in /proc; a folder that is missing is like it.
    for (const fs::path& unwritable : {fs::path("/proc/plan.dxf"), folder_ / "missing" / "plan.dxf"}) {
        SCOPED_TRACE(unwritable);
        // Must stay empty: a null result without a holder tells the caller that no note could be
        // made, not that someone has the drawing.
        std::optional<DrawingLockNote::Holder> heldBy;
        EXPECT_EQ(DrawingLockNote::take(unwritable, heldBy), nullptr);
        EXPECT_FALSE(heldBy);
    }
}

TEST_F(DrawingLockNoteTest, TheNoteIsTheDrawingsNameWithTheLockExtension)
{
    using namespace locknotes;
    EXPECT_EQ(DrawingLockNote::pathOf("/w/plan.dxf"), fs::path("/w/plan.dwl"));
    // The dot in the folder's name is not taken for an extension; a name without one gets .dwl
    // appended.
    EXPECT_EQ(DrawingLockNote::pathOf("/w/a.b/plan"), fs::path("/w/a.b/plan.dwl"));
    EXPECT_EQ(DrawingLockNote::pathOf("/w/plan.DWL"), fs::path()) << "a drawing is never its own note";
}
