// Files that say what the host runs are taken only when no one but the
// user (or root) can change them: not another user's, not open to others'
// writes, nor in a folder others may write unless the sticky bit guards it.
// Cases with a second user need root to hand files over.
#include "host/platform/TrustedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// Needs only to differ from the user who runs the tests; files are handed to it in the cases that
// need root.
constexpr uid_t kSecondUser = 65534;

// Widens byte by byte, which gives the right text for ASCII paths, such as the names made here.
std::wstring pathText(const fs::path& path) { return std::wstring(path.native().begin(), path.native().end()); }

} // namespace

TEST(TrustedFileTest, OnlyFilesNoOneElseCanChangeAreTrusted)
{
    const fs::path base = fs::temp_directory_path() / ("cad-trusted-" + std::to_string(::getpid()));
    const fs::path folder = base / "folder";
    const fs::path file = folder / "acad.rx";
    // The ASSERT leaves just this lambda, not the test: a failed call is reported and the case
    // goes on.
    const auto chmod = [](const fs::path& at, unsigned mode) { ASSERT_EQ(::chmod(at.c_str(), mode), 0); };
    // lchown changes a link itself and not what it points to, which the case of another user's
    // folder link depends on.
    const auto chown = [](const fs::path& at, uid_t user, gid_t group) { ASSERT_EQ(::lchown(at.c_str(), user, group), 0); };
    // Each case starts from the same accepted layout and changes one thing in prepare. The reason
    // is compared word for word, so a refusal on other grounds fails too.
    const struct {
        const char* what;
        bool needsRoot;
        std::function<void()> prepare;
        std::wstring reason; // empty: trusted
    } cases[] = {
        {"the user's own file", false, [] {}, L""},
        {"a file everyone may write", false, [&] { chmod(file, 0666); }, L"others may write it"},
        {"a file in a folder everyone may write", false, [&] { chmod(folder, 0777); },
         L"others may write the folder " + pathText(folder)},
        {"a file in a folder open to all with the sticky bit", false, [&] { chmod(folder, 01777); }, L""},
        {"a link to a file everyone may write", false,
         [&] {
             // The name asked for becomes a link and the open mode is on its target, so the
             // refusal must come from the file reached.
             fs::rename(file, folder / "real.rx");
             chmod(folder / "real.rx", 0666);
             fs::create_symlink("real.rx", file);
         },
         L"others may write it"},
        {"a file that is not there", false, [&] { fs::remove(file); },
         L"cannot look at it (No such file or directory)"},
        {"another user's file", true, [&] { chown(file, kSecondUser, kSecondUser); }, L"it belongs to another user"},
        {"a file that a group of others may write", true,
         [&] {
             // The owner stays the user who runs the test; it is the foreign group together with
             // the group write bit of 0664 that must cause the refusal.
             chown(file, ::geteuid(), kSecondUser);
             chmod(file, 0664);
         },
         L"others may write it"},
        {"the user's file behind another user's folder link in a folder open to all", true,
         [&] {
             // The real folder and file still belong to the user. Only the link on the way there
             // is foreign, and it lies in a base folder that everyone may write, so the sticky bit
             // alone does not make it acceptable.
             fs::rename(folder, base / "real");
             chmod(base, 01777);
             fs::create_symlink("real", folder);
             chown(folder, kSecondUser, kSecondUser);
         },
         L"the link " + pathText(folder) + L" belongs to another user in a folder everyone may write; it is not followed"},
        {"the user's file in another user's folder open to all", true,
         [&] {
             // The sticky bit keeps others from replacing the file, but not the folder's owner, so
             // this folder is refused where the user's own with mode 01777 is accepted.
             chown(folder, kSecondUser, kSecondUser);
             chmod(folder, 01777);
         },
         L"the folder " + pathText(folder) + L" belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without root these cases are passed over silently; the others still run.
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        // Built anew for every case, since the one before may have renamed, removed or handed over
        // parts of it.
        fs::remove_all(base);
        fs::create_directories(folder);
        std::ofstream(file) << "Module.so\n";
        // Modes are set explicitly because those of new files and folders depend on the umask:
        // with 0002 the file would start as 0664 and not 0644.
        chmod(base, 0755);
        chmod(folder, 0755);
        chmod(file, 0644);
        c.prepare();
        std::wstring reason;
        // The result and the reason must agree: a trusted file leaves the reason empty, a refused
        // one fills it.
        EXPECT_EQ(isTrustedFile(file, reason), c.reason.empty());
        EXPECT_EQ(reason, c.reason);
    }
    fs::remove_all(base);
}

TEST(TrustedFileTest, WhatIsReadIsTheFileCheckedWhateverTakesItsNameMeanwhile)
{
    const fs::path base = fs::temp_directory_path() / ("cad-trusted-read-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::ofstream(base / "acad.rx") << "Genuine.so\n";
    std::ofstream(base / "other.rx") << "Planted.so\n";
    std::wstring reason;
    // The checks are made here, while acad.rx is still the genuine file; the object is kept across
    // the swap below.
    const std::optional<TrustedFile> list = TrustedFile::open(base / "acad.rx", reason);
    ASSERT_TRUE(list) << std::string(reason.begin(), reason.end());
    EXPECT_EQ(list->path(), fs::canonical(base / "acad.rx"));
    // The rename puts another file under the checked name. The read must still give the first
    // file's bytes, so it cannot open the name a second time.
    fs::rename(base / "other.rx", base / "acad.rx");
    std::string bytes;
    ASSERT_TRUE(list->read(bytes, 1024));
    EXPECT_EQ(bytes, "Genuine.so\n");
    // The content has 11 bytes, more than the 4 allowed, so the read fails instead of giving a
    // shortened text.
    EXPECT_FALSE(list->read(bytes, 4)) << "a file longer than asked is not read";

    // A pipe is no file to take, and looking at it does not wait for its writer.
    ASSERT_EQ(::mkfifo((base / "pipe.rx").c_str(), 0600), 0);
    // A plain open of a pipe for reading blocks until a writer comes, and here none does, so a
    // waiting open would hang the test.
    EXPECT_FALSE(TrustedFile::open(base / "pipe.rx", reason));
    EXPECT_EQ(reason, L"it is not a regular file");
    fs::remove_all(base);
}

TEST(TrustedFileTest, ItsPathPassesNoFolderAgainAfterADotDot)
{
    // base/shared/att/../Good.so: att may be another user's folder, which
    // they swap for a link to their own once it was walked through.
    const fs::path base = fs::temp_directory_path() / ("cad-trusted-up-" + std::to_string(::getpid()));
    const fs::path shared = base / "shared";
    fs::remove_all(base);
    fs::create_directories(shared / "att");
    fs::create_directories(base / "evil" / "sub");
    std::ofstream(shared / "Good.so") << "genuine";
    std::ofstream(base / "evil" / "Good.so") << "planted";
    std::ofstream(base / "evil" / "Mine.so") << "planted";
    // A relative link, so it leads to the Good.so beside it; the evil folder has a Mine.so of its
    // own to be told apart by content.
    fs::create_symlink("Good.so", shared / "Mine.so");
    // Opens by name, as a later user of the path would, and so follows whatever the name leads to
    // at that moment.
    const auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const struct {
        fs::path given;
        fs::path path; // what path() answers
    } cases[] = {
        {shared / "att" / ".." / "Good.so", shared / "Good.so"},
        // A link after the last ".." stays: it names the folder asked for.
        {shared / "att" / ".." / "Mine.so", shared / "Mine.so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.string());
        // The round before left att as a link. remove_all removes the link itself and leaves its
        // target, and a real folder takes its place.
        fs::remove_all(shared / "att");
        fs::create_directory(shared / "att");
        std::wstring reason;
        const std::optional<TrustedFile> module = TrustedFile::open(c.given, reason);
        ASSERT_TRUE(module) << std::string(reason.begin(), reason.end());
        // The answer no longer contains "att/..", so what becomes of att after the check cannot
        // change where it leads.
        EXPECT_EQ(module->path(), c.path);
        fs::remove(shared / "att");
        // Now att leads to evil/sub, whose ".." is evil, so shared/att/../Good.so reaches the
        // planted file.
        fs::create_directory_symlink(base / "evil" / "sub", shared / "att");
        // Proves that the swap works; without it the next check could pass for no reason.
        EXPECT_EQ(read(c.given), "planted") << "the path as given now leads elsewhere";
        EXPECT_EQ(read(module->path()), "genuine");
    }
    fs::remove_all(base);
}
