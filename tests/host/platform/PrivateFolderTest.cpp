// The user's own folder in a shared one: made 0700, narrowed when it is
// wider, refused when something else is in its place or another user owns
// it (that case needs root to hand a folder to someone else).
#include "host/platform/PrivateFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>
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
