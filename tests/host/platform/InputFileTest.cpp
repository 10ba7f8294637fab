// Files a person or another file names are read only when they are regular
// files: a named pipe is refused without waiting for its writer, a device
// without reading it, and a file is read up to the size it had when opened.
#include "host/platform/InputFile.h"

#include "host/platform/CommandLineOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("cad-input-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setCommandLineSink([this](const std::wstring& text) { printed_ += text; });
    }
    void TearDown() override
    {
        setCommandLineSink(nullptr);
        fs::remove_all(folder_);
    }

    fs::path folder_;
    std::wstring printed_;
};

void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string readByName(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring wide(const fs::path& path) { return std::wstring(path.native().begin(), path.native().end()); }

} // namespace

TEST_F(InputFileTest, OnlyARegularFileIsOpenedAndWhatIsNoneIsNamedAtOnce)
{
    const fs::path name = folder_ / "table.csv";
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::wstring error; // empty: opened
        bool missing;
    } cases[] = {
        {"a regular file", [&] { write(name, "a,b\n"); }, L"", false},
        {"a named pipe no one writes", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
         L"it is a named pipe, not a regular file", false},
        {"a link to a device without end", [&] { fs::create_symlink("/dev/zero", name); },
         L"it is a device, not a regular file", false},
        {"a folder", [&] { fs::create_directory(name); }, L"it is a folder, not a regular file", false},
        {"nothing", [] {}, L"No such file or directory", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(name);
        printed_.clear();
        c.prepare();
        std::string bytes;
        InputFile file(name);
        EXPECT_EQ(file.isOpen(), c.error.empty());
        EXPECT_EQ(file.errorMessage(), c.error);
        EXPECT_EQ(file.missing(), c.missing);
        EXPECT_EQ(file.readAll(bytes, 100), c.error.empty());
        EXPECT_EQ(bytes, c.error.empty() ? "a,b\n" : "");
        // Only what is there but no file is named on the command line.
        const bool named = !c.error.empty() && !c.missing;
        EXPECT_EQ(printed_, named ? L"\nCannot read " + wide(name) + L": " + c.error + L"\n" : L"");
        printed_.clear();
        EXPECT_EQ(InputFile(name, InputFile::Refusal::silent).errorMessage(), c.error);
        EXPECT_EQ(printed_, L"");
    }
}

TEST_F(InputFileTest, TheFileOpenedIsReadUpToTheSizeItHadWhateverHappensAtItsName)
{
    const fs::path name = folder_ / "backup.bak";
    write(name, "0123456789");
    InputFile file(name);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 10u);
    // It grows, and its name goes to a named pipe.
    std::ofstream(name, std::ios::binary | std::ios::app) << "more";
    fs::rename(name, folder_ / "moved.bak");
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);

    std::string bytes;
    EXPECT_FALSE(file.readAll(bytes, 9));
    ASSERT_TRUE(file.readAll(bytes, 10));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_EQ(readByName(file.openedPath()), "0123456789more") << "a library opening it by name reads the file opened";

    char piece[4] = {};
    ASSERT_TRUE(file.readFully(piece, 4));
    EXPECT_EQ(std::string(piece, 4), "0123");
    EXPECT_EQ(file.readAt(8, piece, 4), 2) << "never past the size it had";
    EXPECT_EQ(file.read(piece, 4), 4);
    EXPECT_FALSE(file.readFully(piece, 4)) << "two bytes are left of its size";
}

// Another user's sparse file claims gigabytes on no disk space: a reader that
// holds the whole file refuses one past the limit of its kind before reading
// a byte, naming the file and the limit.
TEST_F(InputFileTest, AFileLargerThanItsKindMayBeIsRefusedUnreadWithItsLimit)
{
    const fs::path name = folder_ / "table.csv";
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    const struct {
        const char* what;
        std::uint64_t size;
        std::uint64_t limit;
        std::wstring error; // empty: read
    } cases[] = {
        {"a sparse file of 4 GiB under a limit of 32 MiB", std::uint64_t{4} << 30, 32 * kMiB,
         L"it holds 4294967296 bytes, more than the 32 MiB such a file may hold"},
        {"one byte past a limit that is no whole MiB", 1001, 1000,
         L"it holds 1001 bytes, more than the 1000 bytes such a file may hold"},
        {"a file of exactly its limit", kMiB, kMiB, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(name);
        std::ofstream(name, std::ios::binary).close();
        fs::resize_file(name, c.size);
        const std::wstring printed = c.error.empty() ? L"" : L"\nCannot read " + wide(name) + L": " + c.error + L"\n";

        printed_.clear();
        std::string bytes = "old";
        EXPECT_EQ(readInputFile(name, bytes, c.limit), c.error.empty());
        EXPECT_EQ(bytes.size(), c.error.empty() ? c.size : 0u);
        EXPECT_EQ(printed_, printed);

        printed_.clear();
        InputFile silent(name, InputFile::Refusal::silent);
        EXPECT_EQ(silent.withinLimit(c.limit), c.error.empty());
        EXPECT_EQ(silent.errorMessage(), c.error);
        EXPECT_EQ(printed_, L"") << "the caller words a silent refusal";
    }
}
