// The user's own folder in a shared one: made 0700, narrowed when it is
// wider, refused when something else is in its place or another user owns
// it (that case needs root to hand a folder to someone else).
#include "host/platform/PrivateFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

unsigned folderMode(const fs::path& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

constexpr uid_t kNobody = 65534;

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(PrivateFolderTest, MadeClosedToOthersOrRefusedWhenNotTheUsersOwn)
{
    const fs::path shared = fs::temp_directory_path() / ("cad-private-" + std::to_string(::getpid()));
    fs::remove_all(shared);
    fs::create_directories(shared / "elsewhere");
    const mode_t umask = ::umask(0);
    const struct {
        const char* what;
        std::function<void(const fs::path&)> prepare;
        bool had;
        const wchar_t* reason; // the end of the message
    } cases[] = {
        {"missing: made", [](const fs::path&) {}, true, L""},
        {"the user's own, open to all: narrowed", [](const fs::path& at) { ::mkdir(at.c_str(), 0777); }, true, L""},
        {"a link to a folder", [&](const fs::path& at) { fs::create_symlink(shared / "elsewhere", at); }, false,
         L"is not a folder of its own (a link or a file is in its place)"},
        {"a file", [](const fs::path& at) { std::ofstream(at) << "x"; }, false,
         L"is not a folder of its own (a link or a file is in its place)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = shared / "cadhost-autosave";
        fs::remove_all(folder);
        c.prepare(folder);
        std::wstring error;
        EXPECT_EQ(makePrivateFolder(folder, error), c.had);
        EXPECT_TRUE(error.ends_with(c.reason)) << std::string(error.begin(), error.end());
        if (c.had) {
            EXPECT_EQ(folderMode(folder), 0700u);
        }
    }
    EXPECT_EQ(folderMode(shared / "elsewhere"), 0777u & ~umask) << "the folder a link points to is left alone";
    ::umask(umask);

    if (::geteuid() == 0) {
        const fs::path theirs = shared / "theirs";
        ::mkdir(theirs.c_str(), 0700);
        ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
        std::wstring error;
        EXPECT_FALSE(makePrivateFolder(theirs, error));
        EXPECT_TRUE(error.ends_with(L"belongs to another user"));
    }
    fs::remove_all(shared);
}

// The clean-up goes through the folder that was checked: a link put at its
// name afterwards leads it nowhere else. Only temporaries of ended writers
// go, and only regular files.
TEST(PrivateFolderTest, StaleTemporariesAreRemovedFromTheFolderThatWasChecked)
{
    const fs::path shared = fs::temp_directory_path() / ("cad-private-clean-" + std::to_string(::getpid()));
    fs::remove_all(shared);
    fs::create_directories(shared / "docs");
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string gone = std::to_string(ended), running = std::to_string(::getpid());
    std::wstring error;
    auto folder = PrivateFolder::make(shared / "own", error);
    ASSERT_TRUE(folder) << std::string(error.begin(), error.end());
    const std::set<std::string> stale{"plan_1.sv$.tmp" + gone, "plan_1.sv$.tmp" + gone + ".3"};
    const std::set<std::string> kept{"plan_1.sv$",
                                     "plan_1.sv$.tmp" + running + ".0", // a write going on
                                     "plan_1.sv$.tmp0" + gone,          // not a writer's number
                                     "notes.tmp" + gone + ".x", "link.tmp" + gone};
    for (const std::string& name : stale)
        std::ofstream(shared / "own" / name) << "half";
    for (const std::string& name : kept)
        if (name.starts_with("link"))
            fs::create_symlink(shared / "docs" / "target", shared / "own" / name);
        else
            std::ofstream(shared / "own" / name) << "stays";
    // The look-alikes of the user's own documents, and the folder's name
    // taken by a link to them once the folder was checked.
    for (const std::string& name : stale)
        std::ofstream(shared / "docs" / name) << "the user's work";
    fs::rename(shared / "own", shared / "moved");
    fs::create_symlink(shared / "docs", shared / "own");

    folder->removeStaleTemporaries();
    EXPECT_EQ(namesIn(shared / "moved"), kept);
    EXPECT_EQ(namesIn(shared / "docs"), stale);
    fs::remove_all(shared);
}
