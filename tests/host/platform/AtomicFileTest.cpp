// Whole-file replacement: modes and links survive, read-only files are
// refused by their mode bits (the tests also run as root, whom the kernel
// lets write anything), failures keep the previous file and name the
// system's reason, and temporaries of killed writers are cleaned up.
#include "host/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// Cuts each wide character down to one char, which is enough for the ASCII messages compared here.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next line runs. An existing file is truncated, and a link is written through.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string, so a comparison with "old" also fails
// when the file has vanished.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// stat follows links, so for a link this is the mode of the file behind it. If stat fails, the
// zeroed structure gives 0.
unsigned modeOf(const fs::path& file)
{
    struct stat st {};
    ::stat(file.c_str(), &st);
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky.
    return st.st_mode & 07777;
}

// The id of a process that has ended.
pid_t endedProcess()
{
    // The child leaves through _exit, which skips the exit handlers and stream buffers it
    // inherited from the test process. The parent then waits for it, since an ended child that
    // nobody has waited for still holds its process id.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace

// Gives each test an empty folder of its own and removes it afterwards. The process id in the name
// keeps test programs that run at the same time apart.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("cad-atomic-" + std::to_string(::getpid()));
        // An earlier run that was killed may have left a folder with the same process id.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Names in the folder that look like temporaries.
    std::vector<std::string> temporaries() const
    {
        // Looks at one level only; subfolders are not searched. Any name with .tmp in it counts,
        // whoever made it.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().native().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().native());
        return names;
    }

    // A folder everyone may share and the user's home beside it, made anew
    // for each case.
    std::pair<fs::path, fs::path> freshSharedAndHome() const
    {
        // This empties the whole test folder, so whatever a case needs there must be made after
        // the call.
        fs::remove_all(folder_);
        const fs::path shared = folder_ / "shared";
        const fs::path home = folder_ / "home";
        fs::create_directories(shared);
        fs::create_directories(home);
        return {shared, home};
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacementKeepsModeAndLinksAndRefusesReadOnlyFiles)
{
    // With 022 a new file asked for with 0666 comes out as 0644, whatever umask the test was
    // started with. The old value is put back at the end.
    const mode_t umask = ::umask(022);
    const struct {
        const char* what;
        std::optional<unsigned> previousMode; // none: no file there yet
        bool throughLink;
        // Whether the write should succeed. If not, both the text and the mode of the old file
        // must be unchanged.
        bool replaced;
        unsigned mode;
    } cases[] = {
        {"new file gets the umask's mode", std::nullopt, false, true, 0644},
        {"0640 stays 0640", 0640, false, true, 0640},
        {"0666 is not narrowed by the umask", 0666, false, true, 0666},
        {"link to a 0640 file", 0640, true, true, 0640},
        {"link to a file still to be made", std::nullopt, true, true, 0644},
        {"no write bit", 0444, false, false, 0444},
        {"no write bit behind a link", 0440, true, false, 0440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "real");
        const fs::path real = folder_ / "real" / "drawing.dxf";
        const fs::path given = c.throughLink ? folder_ / "link.dxf" : real;
        // The link's text is relative and is resolved from the link's own folder, so it leads to
        // real/drawing.dxf inside the test folder.
        if (c.throughLink)
            fs::create_symlink("real/drawing.dxf", given);
        if (c.previousMode) {
            // The mode is set after writing, because setting permissions explicitly is not subject
            // to the umask; 0666 really is 0666 before the replacement.
            writeText(real, "old");
            fs::permissions(real, static_cast<fs::perms>(*c.previousMode));
        }
        AtomicFile file(given);
        // The link is already resolved before any write, also when the file it points to does not
        // exist yet.
        EXPECT_EQ(file.target(), real);
        const bool written = file.write("new");
        EXPECT_EQ(written, c.replaced);
        EXPECT_EQ(file.errorMessage(), c.replaced ? L"" : L"file is read-only");
        // Each refused case has a previous file, so "old" is the right text whenever nothing was
        // replaced.
        EXPECT_EQ(readText(real), c.replaced ? "new" : "old");
        EXPECT_EQ(modeOf(real), c.mode);
        EXPECT_EQ(fs::is_symlink(given), c.throughLink) << "a link stays a link";
        EXPECT_TRUE(temporaries().empty());
    }
    ::umask(umask);
}

TEST_F(AtomicFileTest, FailuresKeepThePreviousFileAndGiveTheSystemsReason)
{
    const fs::path drawing = folder_ / "drawing.dxf";
    // An empty path marks the cases without a backup; the loop calls keepPreviousAs only for the
    // others.
    const fs::path noBackup;
    const struct {
        const char* what;
        fs::path path;
        fs::path backup;
        bool sizeLimited;
        const wchar_t* message;
    } cases[] = {
        {"folder that does not exist", folder_ / "no" / "drawing.dxf", noBackup, false,
         L"cannot write (No such file or directory)"},
        {"folder in the file's place", folder_ / "folder.dxf", noBackup, false, L"cannot write (Is a directory)"},
        {"links in a loop", folder_ / "loop.dxf", noBackup, false, L"cannot write (Too many levels of symbolic links)"},
        {"file larger than allowed", drawing, noBackup, true, L"cannot write (File too large)"},
        {"backup in a folder's place", drawing, folder_ / "drawing.bak", false,
         L"cannot keep the previous file as backup (Is a directory)"},
    };
    // This folder and drawing.bak hold something, so they cannot be removed the way an empty
    // folder could.
    fs::create_directories(folder_ / "folder.dxf" / "inside");
    // The two links point at each other, so following either one never reaches a file.
    fs::create_symlink("loop2.dxf", folder_ / "loop.dxf");
    fs::create_symlink("loop.dxf", folder_ / "loop2.dxf");
    fs::create_directories(folder_ / "drawing.bak" / "inside");
    // The text is checked after each case, also after those that aim at another path.
    writeText(drawing, "old");

    // A write past the size limit fails with EFBIG instead of a signal.
    struct sigaction ignore {}, previousAction {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit previousLimit {};
    ::getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit smallLimit = previousLimit;
    // Only the soft limit is lowered. A process may raise that again up to its hard limit without
    // special rights, so the old limit can be restored.
    smallLimit.rlim_cur = 1024;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AtomicFile file(c.path);
        if (!c.backup.empty())
            file.keepPreviousAs(c.backup);
        // The small limit holds just for the write and is lifted before the checks, so nothing
        // else the test program writes runs into it.
        if (c.sizeLimited)
            ::setrlimit(RLIMIT_FSIZE, &smallLimit);
        // 4096 bytes are four times the small limit of 1024. In the cases without the limit the
        // size plays no part, and the write fails for the reason in the table.
        const bool written = file.write(std::string(4096, 'x'));
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        EXPECT_FALSE(written);
        EXPECT_EQ(file.errorMessage(), c.message) << narrow(file.errorMessage());
        // In the backup case the new text could have been written in full, yet the drawing must
        // stay, because its previous version could not be kept.
        EXPECT_EQ(readText(drawing), "old");
        EXPECT_TRUE(temporaries().empty());
    }
    ::sigaction(SIGXFSZ, &previousAction, nullptr);
}

TEST_F(AtomicFileTest, PipesDevicesAndSocketsAreRefusedNeitherOpenedNorReplaced)
{
    // A pipe nobody reads: opening it for writing would wait for a reader
    // for good, and whoever then reads it would get the drawing.
    const fs::path pipe = folder_ / "pipe.dxf";
    // The pipe has write bits for everyone, so the refusal cannot be the one for read-only files.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    AtomicFile toPipe(pipe);
    EXPECT_FALSE(toPipe.write("drawing"));
    EXPECT_EQ(toPipe.errorMessage(), L"it is a named pipe, not a regular file");
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A device behind the user's own link: not written into, and (run as
    // root, whom the kernel would let) not replaced.
    fs::create_symlink("/dev/full", folder_ / "full.dxf");
    // Writing to /dev/full fails with "No space left on device". The message expected below is
    // another one, so the refusal must come from the kind of file and not from a failed write.
    AtomicFile toDevice(folder_ / "full.dxf");
    EXPECT_EQ(toDevice.target(), fs::path("/dev/full"));
    EXPECT_FALSE(toDevice.write("drawing"));
    EXPECT_EQ(toDevice.errorMessage(), L"it is a device, not a regular file");
    EXPECT_TRUE(fs::is_symlink(folder_ / "full.dxf"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A link that takes the name after it was named is not written through.
    AtomicFile late(folder_ / "late.dxf");
    // The object was made while the name was free, so it took the name itself as its target. The
    // link appears between that and the write.
    fs::create_symlink(pipe, folder_ / "late.dxf");
    EXPECT_FALSE(late.write("drawing"));
    // There is no loop here. This is the system's text for ELOOP, which open also reports for a
    // single link when told not to follow one.
    EXPECT_EQ(late.errorMessage(), L"cannot write (Too many levels of symbolic links)");
    EXPECT_TRUE(fs::is_symlink(folder_ / "late.dxf"));
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(AtomicFileTest, TemporariesOfEndedProcessesAreRemovedThoseOfRunningOnesKept)
{
    const std::string ended = std::to_string(endedProcess());
    // The parent serves as another writer that is still running. The test's own id would not do,
    // since that is the writer's own number.
    const std::string running = std::to_string(::getppid());
    // To be removed, a name must be the target's file name, with or without a leading dot, then
    // .tmp and the id of an ended process, and after that nothing or a dot with digits. The rows
    // that are kept each break one part: a running process, a trailing x, a bare dot, a leading
    // zero in the id, another file name, or no id at all.
    const struct {
        std::string name;
        bool kept;
    } entries[] = {
        {"drawing.dxf.tmp" + ended, false},
        {"drawing.dxf.tmp" + ended + ".0", false},
        {"drawing.dxf.tmp" + ended + ".17", false},
        {".drawing.dxf.tmp" + ended + ".0", false}, // as the archive and workbook writers named them
        {"drawing.dxf.tmp" + running, true},
        {"drawing.dxf.tmp" + running + ".0", true},
        {"drawing.dxf.tmp" + ended + "x", true},
        {"drawing.dxf.tmp" + ended + ".x", true},
        {"drawing.dxf.tmp" + ended + ".", true},
        {"drawing.dxf.tmp0" + ended, true},
        {"other.dxf.tmp" + ended, true},
        {"xdrawing.dxf.tmp" + ended, true},
        {"drawing.dxf.tmp", true},
    };
    for (const auto& e : entries)
        writeText(folder_ / e.name, "left over");
    fs::create_directories(folder_ / "sub");
    // drawing.dxf itself does not exist yet, so the link dangles until the write below makes the
    // file.
    fs::create_symlink("../drawing.dxf", folder_ / "sub" / "link.dxf");

    // Through a link, the temporaries beside the file pointed to are found.
    ASSERT_TRUE(AtomicFile(folder_ / "sub" / "link.dxf").write("new"));
    // No cleanup was asked for; the write alone has removed these names.
    for (const auto& e : entries)
        EXPECT_EQ(fs::exists(folder_ / e.name), e.kept) << e.name;
    EXPECT_EQ(readText(folder_ / "drawing.dxf"), "new");
}

TEST_F(AtomicFileTest, NamesPlantedWhereTemporariesCouldGoNeitherRedirectNorStopTheWrite)
{
    // Another user who foretold the temporary's name could plant a link
    // there to have a file of theirs written, or anything at all to have
    // every write fail ("File exists"). The first names a counter would
    // give, and the writer's own numbers, are taken.
    const fs::path victim = folder_ / "victim.txt";
    writeText(victim, "the other user's file");
    std::vector<std::string> planted;
    for (int n = 0; n < 20; ++n) {
        // Takes the endings .0 to .19 after the test's own process id, the even ones as links to
        // the victim and the odd ones as plain files. The process is running, so the cleanup of
        // ended writers leaves them alone.
        const std::string name = "drawing.dxf.tmp" + std::to_string(::getpid()) + "." + std::to_string(n);
        if (n % 2 == 0)
            fs::create_symlink(victim, folder_ / name);
        else
            writeText(folder_ / name, "planted");
        planted.push_back(name);
    }
    // Writes three times, each with a new object, so that one lucky free name is not enough to
    // pass.
    for (int write = 0; write < 3; ++write) {
        AtomicFile file(folder_ / "drawing.dxf");
        ASSERT_TRUE(file.write("drawing " + std::to_string(write))) << narrow(file.errorMessage());
    }
    EXPECT_EQ(readText(folder_ / "drawing.dxf"), "drawing 2");
    EXPECT_EQ(readText(victim), "the other user's file");
    EXPECT_FALSE(fs::is_symlink(folder_ / "drawing.dxf"));
    std::vector<std::string> left = temporaries();
    // A folder is listed in no fixed order, so both lists are sorted before they are compared. As
    // text, .10 comes before .2 in both.
    std::sort(left.begin(), left.end());
    std::sort(planted.begin(), planted.end());
    EXPECT_EQ(left, planted) << "the writer's own temporaries are gone, what it did not make stays";
}

TEST_F(AtomicFileTest, AFreeNameIsClaimedOnlyWhileNothingStandsAtIt)
{
    const fs::path free = folder_ / "plan.sv$";
    AtomicFile first(free, AtomicFile::Sharing::ownerOnly);
    // Without this call an owner-only file replaces what it finds at its name; with it, the write
    // succeeds only if the name is free.
    first.claimFreeName();
    ASSERT_TRUE(first.write("first session")) << narrow(first.errorMessage());
    EXPECT_FALSE(first.nameTaken());

    // Taken before the write began, and taken while it was written (the
    // other session was faster): either way the file there stays as it is.
    AtomicFile takenBefore(free, AtomicFile::Sharing::ownerOnly);
    takenBefore.claimFreeName();
    EXPECT_FALSE(takenBefore.write("second session"));
    // nameTaken tells a caller that the name was the obstacle, so that another one can be tried.
    EXPECT_TRUE(takenBefore.nameTaken());

    const fs::path later = folder_ / "plan_2.sv$";
    AtomicFile takenMeanwhile(later, AtomicFile::Sharing::ownerOnly);
    takenMeanwhile.claimFreeName();
    // The write is split into its steps here so that the name can be taken after begin and before
    // commit.
    ASSERT_TRUE(takenMeanwhile.begin());
    ASSERT_TRUE(takenMeanwhile.append("second session"));
    // The link dangles, but it still occupies the name. A check that followed links would find
    // nothing there and call the name free.
    fs::create_symlink(folder_ / "elsewhere", later);
    EXPECT_FALSE(takenMeanwhile.commit());
    EXPECT_TRUE(takenMeanwhile.nameTaken());
    EXPECT_EQ(takenMeanwhile.errorMessage(), L"cannot write (File exists)");

    EXPECT_EQ(readText(free), "first session");
    EXPECT_TRUE(fs::is_symlink(later));
    // Had the commit gone through the link, this file would now exist.
    EXPECT_FALSE(fs::exists(folder_ / "elsewhere"));
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(AtomicFileTest, PieceByPieceTheFileTakesItsPlaceOnlyWhenCommitted)
{
    const fs::path file = folder_ / "archive.bak";
    writeText(file, "old");
    {
        // The inner block ends the object's life without a commit, so its destructor has to remove
        // the temporary.
        AtomicFile abandoned(file);
        ASSERT_TRUE(abandoned.begin());
        ASSERT_TRUE(abandoned.append("half"));
    }
    EXPECT_EQ(readText(file), "old") << "never committed: discarded";
    EXPECT_TRUE(temporaries().empty());

    AtomicFile pieces(file);
    ASSERT_TRUE(pieces.begin());
    ASSERT_TRUE(pieces.append("one "));
    ASSERT_TRUE(pieces.append("two"));
    // Both pieces are in the temporary by now, while a reader of the real name still gets the
    // previous text.
    EXPECT_EQ(readText(file), "old");
    ASSERT_TRUE(pieces.commit());
    EXPECT_EQ(readText(file), "one two");
    EXPECT_TRUE(temporaries().empty());
    EXPECT_FALSE(pieces.append("more")) << "a committed file takes nothing more";

    // A library that opens its file by name reaches the temporary itself.
    AtomicFile byName(file);
    ASSERT_TRUE(byName.begin());
    // The stream closes at the end of this statement, so the text has left its buffer before
    // commit puts the file in place.
    std::ofstream(byName.openedPath(), std::ios::binary) << "written by name";
    EXPECT_EQ(readText(file), "one two");
    ASSERT_TRUE(byName.commit());
    EXPECT_EQ(readText(file), "written by name");
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(AtomicFileTest, AnOwnerOnlyFileIsPrivateAndReplacesWhatIsInItsPlace)
{
    // With a umask of 0 nothing is masked out, so the 0600 checked below must come from the writer
    // itself.
    const mode_t umask = ::umask(0);
    const fs::path victim = folder_ / "victim.txt";
    writeText(victim, "another file");
    fs::create_directories(folder_ / "own");
    const struct {
        const char* what;
        // Puts what the case needs at the given path before the write; the first case leaves the
        // path free.
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"nothing there", [](const fs::path&) {}},
        {"a link to another file", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"a dangling link", [&](const fs::path& at) { fs::create_symlink(folder_ / "new.txt", at); }},
        {"a 0644 file", [](const fs::path& at) { writeText(at, "old"); fs::permissions(at, fs::perms(0644)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder_ / "own" / "plan_1.sv$";
        // Clears the file of the case before. On a link this removes the link and not its target,
        // and a missing file is no error.
        fs::remove(file);
        c.plant(file);
        AtomicFile own(file, AtomicFile::Sharing::ownerOnly);
        ASSERT_TRUE(own.write("drawing")) << narrow(own.errorMessage());
        // Unlike the default sharing, which writes to the file behind a link, ownerOnly puts a new
        // file in place of the link itself.
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(readText(file), "drawing");
        // The 0644 file also ends up as 0600: the previous mode is not carried over here.
        EXPECT_EQ(modeOf(file), 0600u);
        EXPECT_EQ(readText(victim), "another file");
        // The dangling link pointed at this name, so the file would exist if the link had been
        // followed.
        EXPECT_FALSE(fs::exists(folder_ / "new.txt"));
    }
    ::umask(umask);
}

TEST_F(AtomicFileTest, ATemporaryNamesTheWriterWhoseEndLetsItGo)
{
    const pid_t ended = endedProcess();
    const std::string running = std::to_string(::getppid());
    const struct {
        std::string name;
        // The process id expected back, or 0 when the name gives no ended writer.
        int writer;
    } entries[] = {
        {"1F_4711.sv$.tmp" + std::to_string(ended) + ".0", ended},
        {"plan_99.sv$.tmp" + std::to_string(ended) + ".3", ended},
        {".plan.dxf.tmp" + std::to_string(ended), ended},
        {"plan_98.sv$.tmp" + running + ".0", 0}, // its write goes on
        {"plan_97.sv$", 0},
        {"plan.tmp0" + std::to_string(ended), 0}, // not a writer's number
        {"plan.tmp" + std::to_string(ended) + ".x", 0},
        {".tmp" + std::to_string(ended), 0},
    };
    // Only the names are judged; no such files exist. Any file name before .tmp will do, but there
    // must be one: .tmp followed directly by the id gives 0.
    for (const auto& e : entries)
        EXPECT_EQ(AtomicFile::endedWriterOf(e.name), e.writer) << e.name;
}

TEST_F(AtomicFileTest, ALinkInAFolderEveryoneMayWriteIsFollowedOnlyWhereTheKernelWouldFollowIt)
{
    // The kernel's guard of such folders (fs.protected_symlinks) follows a
    // link there only when it is the follower's own or the folder owner's.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give links and folders to a second user";
    const uid_t me = ::geteuid();
    // Any id other than the test's own would serve; it is used only to give links and folders
    // away.
    constexpr uid_t kOther = 65534;
    const std::string ended = std::to_string(endedProcess());
    // A link is refused only if all of this holds: its folder has the sticky bit, everyone may
    // write there, and the link belongs neither to the user nor to the folder's owner. The last
    // two rows each take away one folder condition, 0777 the sticky bit and 01755 the write right
    // of others, and the link is followed again.
    const struct {
        const char* what;
        unsigned folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool targetExists;
        bool throughOwnLink; // the user's link elsewhere points to the shared one
        bool followed;
    } cases[] = {
        {"the user's own link", 01777, me, me, true, false, true},
        {"another user's link", 01777, me, kOther, true, false, false},
        {"another user's link to a file still to be made", 01777, me, kOther, false, false, false},
        {"another user's link reached through the user's own", 01777, me, kOther, true, true, false},
        {"the folder owner's link", 01777, kOther, kOther, true, false, true},
        {"another user's link without the sticky bit", 0777, me, kOther, true, false, true},
        {"another user's link in a folder only its owner may write", 01755, me, kOther, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [shared, home] = freshSharedAndHome();
        const fs::path notes = home / "notes.txt";
        // A leftover of an ended writer beside the file behind the link. Whether it survives shows
        // whether the link was followed for the cleanup too.
        const fs::path stale = home / ("notes.txt.tmp" + ended);
        if (c.targetExists)
            writeText(notes, "the user's notes");
        writeText(stale, "left over");
        const fs::path link = shared / "plan.dxf";
        fs::create_symlink(notes, link);
        // lchown changes the link itself; chown would follow it and change the notes instead.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        // In the indirect case the first link lies in the user's home and may be followed, but it
        // leads to the other user's link, where the rule must apply again.
        const fs::path given = c.throughOwnLink ? home / "shortcut.dxf" : link;
        if (c.throughOwnLink)
            fs::create_symlink(link, given);

        AtomicFile file(given);
        EXPECT_EQ(file.write("drawing"), c.followed);
        if (c.followed) {
            // The target is the file at the end of the links, also when two of them had to be
            // followed.
            EXPECT_EQ(file.target(), notes);
            EXPECT_EQ(file.errorMessage(), L"");
            EXPECT_EQ(readText(notes), "drawing");
            EXPECT_FALSE(fs::exists(stale)) << "the temporaries beside the file replaced are cleaned";
        } else {
            // The message names the link that was refused, which in the indirect case is not the
            // path the caller gave.
            const std::wstring linkText(link.native().begin(), link.native().end());
            EXPECT_EQ(file.errorMessage(), L"the link " + linkText +
                                               L" belongs to another user in a folder everyone may write; "
                                               L"it is not followed");
            // For the link to a missing file, the refusal must not have created that file.
            EXPECT_EQ(fs::exists(notes), c.targetExists);
            if (c.targetExists) {
                EXPECT_EQ(readText(notes), "the user's notes");
            }
            EXPECT_TRUE(fs::exists(stale)) << "nothing is cleaned beside a file the link would reach";
            // Called directly, the cleanup has to keep to the same rule as the write.
            AtomicFile::removeStaleTemporaries(given);
            EXPECT_TRUE(fs::exists(stale));
        }
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
        // The pattern includes this process's id because the leftover of the ended writer may
        // still be there.
        for (const fs::path& folder : {shared, home})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_EQ(entry.path().filename().native().find(".tmp" + std::to_string(::getpid())),
                          std::string::npos);
    }
}

TEST_F(AtomicFileTest, EveryLinkOnThePathFollowsTheRuleNotOnlyTheLastName)
{
    // Another user makes "team" in a shared folder a link to the user's
    // home: shared/team/notes.dxf would name the user's own notes.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give links to a second user";
    const uid_t me = ::geteuid();
    constexpr uid_t kOther = 65534;
    const struct {
        const char* what;
        uid_t linkOwner;
        bool throughOwnLink; // the user's link elsewhere leads into the shared folder
        // ownerOnly replaces a link at the last name instead of following it, but the folders
        // before that name still have to be passed through, so the rule holds for them as well.
        AtomicFile::Sharing sharing;
        bool followed;
    } cases[] = {
        {"another user's folder link", kOther, false, AtomicFile::Sharing::asBefore, false},
        {"another user's folder link reached through the user's own", kOther, true, AtomicFile::Sharing::asBefore,
         false},
        {"a file of the user's own only, beside another user's folder link", kOther, false,
         AtomicFile::Sharing::ownerOnly, false},
        {"the user's own folder link", me, false, AtomicFile::Sharing::asBefore, true},
        {"the user's own folder link, reached through another of the user's", me, true,
         AtomicFile::Sharing::asBefore, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [shared, home] = freshSharedAndHome();
        // The test made this folder and so owns it. A link owned by kOther therefore belongs
        // neither to the user nor to the folder's owner.
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        const fs::path notes = home / "notes.dxf";
        writeText(notes, "the user's notes");
        const fs::path team = shared / "team";
        // The link stands for a folder in the middle of the path. The last name, notes.dxf, is a
        // regular file, so a check of that name alone would find nothing to refuse.
        fs::create_symlink(home, team);
        ASSERT_EQ(::lchown(team.c_str(), c.linkOwner, c.linkOwner), 0);
        fs::path given = team / "notes.dxf";
        // The user's shortcut lies outside the shared folder and leads into it, so the path passes
        // two links: shortcut, then team.
        if (c.throughOwnLink) {
            fs::create_symlink(shared, folder_ / "shortcut");
            given = folder_ / "shortcut" / "team" / "notes.dxf";
        }

        AtomicFile file(given, c.sharing);
        EXPECT_EQ(file.write("drawing"), c.followed) << narrow(file.errorMessage());
        EXPECT_EQ(readText(notes), c.followed ? "drawing" : "the user's notes");
        if (!c.followed) {
            // The message gives the link as shared/team, also when the path went through shortcut.
            const std::wstring link(team.native().begin(), team.native().end());
            EXPECT_EQ(file.errorMessage(), L"the link " + link +
                                               L" belongs to another user in a folder everyone may write; "
                                               L"it is not followed");
        }
        // Followed or refused, the folder link itself must not have been replaced by a file.
        EXPECT_TRUE(fs::is_symlink(team));
        // No leftovers are planted in this test, so any name with .tmp in either folder is a
        // failure, whatever its number.
        for (const fs::path& folder : {shared, home})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_EQ(entry.path().filename().native().find(".tmp"), std::string::npos) << entry.path();
    }
}
