/*
 * Checks the mapping between a file's permission bits and the attribute flags, on a real folder
 * under the temp directory, and then that the last error is kept per thread. The attribute test is
 * one chain of steps: what is set is read back through the attributes or the permission bits, and
 * later steps build on earlier ones, so their order matters.
 */
#include "host/platform/FileAttributes.h"
#include "host/platform/LastError.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(FileAttributesTest, ReadOnlyIsHavingNoWriteBit)
{
    const fs::path folder = fs::temp_directory_path() / ("cad-attributes-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "目录");
    std::ofstream(folder / "a.txt") << "x";
    const std::wstring file = cad::fromFsPath(folder / "a.txt");
    const std::wstring sub = cad::fromFsPath(folder / "目录");

    EXPECT_EQ(cad::fileAttributes(file), cad::FileAttribute::normal);
    EXPECT_EQ(cad::fileAttributes(sub), cad::FileAttribute::directory);
    EXPECT_EQ(cad::fileAttributes(cad::fromFsPath(folder / "missing")), cad::FileAttribute::invalid);

    // Group or others may still write: not read-only.
    fs::permissions(folder / "a.txt", fs::perms::owner_read | fs::perms::group_write);
    EXPECT_EQ(cad::fileAttributes(file), cad::FileAttribute::normal);

    // Normal given along with readOnly changes nothing: the file then reads back as readOnly
    // alone.
    EXPECT_TRUE(cad::setFileAttributes(file, cad::FileAttribute::readOnly | cad::FileAttribute::normal));
    EXPECT_EQ(cad::fileAttributes(file), cad::FileAttribute::readOnly);
    EXPECT_TRUE(cad::setFileAttributes(sub, cad::FileAttribute::readOnly));
    EXPECT_EQ(cad::fileAttributes(sub), cad::FileAttribute::readOnly | cad::FileAttribute::directory);

    EXPECT_TRUE(cad::setFileAttributes(file, cad::FileAttribute::normal));
    EXPECT_EQ(fs::status(folder / "a.txt").permissions() & fs::perms::owner_write, fs::perms::owner_write);
    EXPECT_FALSE(cad::setFileAttributes(cad::fromFsPath(folder / "missing"), 0));

    fs::permissions(folder / "目录", fs::perms::owner_all);
    fs::remove_all(folder);
}

TEST(LastErrorTest, EachThreadHasItsOwn)
{
    cad::setLastError(0x10000000);
    // Starts at 1 so that the 0 expected below can only come from the other thread's own, still
    // unset value. The join comes before the checks, so the other thread's 5 was stored by then
    // and must not show here.
    std::uint32_t seenByOther = 1;
    std::thread([&seenByOther] {
        seenByOther = cad::lastError();
        cad::setLastError(5);
    }).join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(cad::lastError(), 0x10000000u);
}
