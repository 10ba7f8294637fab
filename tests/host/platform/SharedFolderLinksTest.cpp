// Links on a path are followed as the kernel follows them during its walk:
// in the middle of a path as at its end, ".." from where a link led, a
// file still to be made behind a link, loops given up. The rule for
// another user's links in folders everyone may write is tested with the
// writers and readers that use it (AtomicFileTest, TrustedFileTest).
#include "host/platform/SharedFolderLinks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

TEST(SharedFolderLinksTest, EveryLinkOnThePathIsFollowedAsTheKernelFollowsIt)
{
    const fs::path base = fs::canonical(fs::temp_directory_path()) / ("cad-links-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "real" / "deep");
    std::ofstream(base / "real" / "deep" / "plan.dxf") << "plan";
    fs::create_symlink("real/deep", base / "short");       // relative, to a folder
    fs::create_symlink(base / "real", base / "absolute");  // absolute
    fs::create_symlink("../short", base / "real" / "up");  // through another link
    fs::create_symlink("plan.dxf", base / "real" / "deep" / "same.dxf");
    fs::create_symlink("missing.dxf", base / "real" / "deep" / "dangling.dxf");
    fs::create_symlink("loop2", base / "loop1");
    fs::create_symlink("loop1", base / "loop2");
    const struct {
        const char* what;
        fs::path given;
        fs::path reached; // empty: refused
    } cases[] = {
        {"no link", base / "real" / "deep" / "plan.dxf", base / "real" / "deep" / "plan.dxf"},
        {"a link in the middle", base / "short" / "plan.dxf", base / "real" / "deep" / "plan.dxf"},
        {"an absolute link in the middle", base / "absolute" / "deep" / "plan.dxf", base / "real" / "deep" / "plan.dxf"},
        {"a link to a link", base / "real" / "up" / "plan.dxf", base / "real" / "deep" / "plan.dxf"},
        {"links in the middle and at the end", base / "short" / "same.dxf", base / "real" / "deep" / "plan.dxf"},
        {"\"..\" after a link leaves where it led", base / "short" / ".." / "deep" / "plan.dxf",
         base / "real" / "deep" / "plan.dxf"},
        {"a file still to be made", base / "short" / "new.dxf", base / "real" / "deep" / "new.dxf"},
        {"a file still to be made behind a dangling link", base / "short" / "dangling.dxf",
         base / "real" / "deep" / "missing.dxf"},
        {"\".\" and doubled separators", base / "." / "short" / "" / "plan.dxf", base / "real" / "deep" / "plan.dxf"},
        {"links in a loop", base / "loop1" / "plan.dxf", fs::path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SharedFolderLinks::Followed followed = SharedFolderLinks::follow(c.given);
        EXPECT_EQ(followed.path, c.reached);
        EXPECT_EQ(followed.error, c.reached.empty() ? ELOOP : 0);
        EXPECT_EQ(followed.refusal.empty(), !c.reached.empty());
    }

    // A relative path starts at the working folder; the folder's own walk
    // leaves the last name as it is.
    const fs::path working = fs::current_path();
    fs::current_path(base);
    EXPECT_EQ(SharedFolderLinks::follow("short/plan.dxf").path, base / "real" / "deep" / "plan.dxf");
    EXPECT_EQ(SharedFolderLinks::followFolder("short/same.dxf").path, base / "real" / "deep" / "same.dxf");
    fs::current_path(working);
    fs::remove_all(base);
}
