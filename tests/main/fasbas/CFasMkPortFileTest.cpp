// The FAS port file as the port dialog reads and writes it.
#include "main/fasbas/CFasMkPortFile.h"

#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives each test a port file in a temporary folder of its own and checks reading and writing
// against the file's raw bytes, so that encoding, line ends and key order count too. ReadRows puts
// the module's own row ahead of the names asked for, and replaces a missing or incomplete entry
// with zeros. WriteRows is the stricter side: it takes only texts that are counts, and returns the
// index of the row it refused, or nothing when all were written.
class CFasMkPortFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep test runs going on at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("fas-port-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "FAS模块端口配置.dat";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode keeps CR LF and the GBK bytes as given. The temporary stream closes at the end
    // of the statement, so the bytes are in the file before a test reads it.
    void WriteGbk(const std::string& gbkBytes) const { std::ofstream(file_, std::ios::binary) << gbkBytes; }
    std::string Bytes() const
    {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::wstring Path() const { return cad::fromFsPath(file_); }

    fs::path folder_, file_;
};

using PortCounts = CFasMkPortFile::Counts;

TEST_F(CFasMkPortFileTest, RowsShowThreeStoredTextsOrThreeZeros)
{
    // "模块" and "阀" in GBK.
    WriteGbk("[FasMkDeviceDiDo]\r\n\xC4\xA3\xBF\xE9=4,2,1\r\nA=2,1\r\nB=x,y,z\r\nC=1,,2\r\n\xB7\xA7=2,1,0\r\n");
    const std::vector<CFasMkPortFile::Row> rows = CFasMkPortFile::ReadRows(Path(), {L"A", L"B", L"C", L"阀", L"新"});
    const std::vector<std::pair<std::wstring, PortCounts>> expected{
        {L"模块", {L"4", L"2", L"1"}}, // the module's own row comes first
        {L"A", {L"0", L"0", L"0"}},    // two pieces
        {L"B", {L"x", L"y", L"z"}},    // shown as they stand
        {L"C", {L"0", L"0", L"0"}},    // an empty piece does not count
        {L"阀", {L"2", L"1", L"0"}},
        {L"新", {L"0", L"0", L"0"}}, // missing
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].first);
        EXPECT_EQ(rows[i].counts, expected[i].second) << i;
    }
}

TEST_F(CFasMkPortFileTest, AMissingFileIsCreatedEmptyAndReadsAsZeros)
{
    // Even with no names asked for, the module's own row is returned.
    const auto rows = CFasMkPortFile::ReadRows(Path(), {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].counts, (PortCounts{L"0", L"0", L"0"}));
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(CFasMkPortFileTest, WritingStopsAtTheFirstRowThatIsNoCountAndKeepsTheRowsAbove)
{
    struct Case {
        const char* name;
        PortCounts bad;
    };
    for (const Case& c : {Case{"a decimal", {L"1.5", L"0", L"0"}}, Case{"a negative", {L"0", L"-1", L"0"}},
                          Case{"an empty text", {L"0", L"0", L""}}, Case{"a blank", {L"1 ", L"0", L"0"}}}) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so the bytes compared below also show that WriteRows
        // creates the file and its section.
        fs::remove(file_);
        const std::vector<CFasMkPortFile::Row> rows{
            {L"模块", {L"4", L"2", L"1"}}, {L"阀", {L"2", L"1", L"0"}}, {L"坏", c.bad}, {L"后", {L"1", L"1", L"1"}}};
        // The index counts from 0: rows 0 and 1 are already in the file when row 2 is refused, and
        // the valid row 3 is not reached.
        EXPECT_EQ(CFasMkPortFile::WriteRows(Path(), rows), std::optional<std::size_t>(2));
        // GBK, CR LF, the section once; nothing of the refused row or after it.
        EXPECT_EQ(Bytes(), "[FasMkDeviceDiDo]\r\n\xC4\xA3\xBF\xE9=4,2,1\r\n\xB7\xA7=2,1,0\r\n");
    }
}

TEST_F(CFasMkPortFileTest, WrittenRowsReplaceTheirKeysAndLeaveTheRestOfTheFile)
{
    WriteGbk("[Other]\r\nK=V\r\n[FasMkDeviceDiDo]\r\nA=2,1\r\nKeep=9,9,9\r\n");
    // Key "a" finds the stored "A" ignoring case, and the line keeps its place and spelling. "B"
    // is new and goes to the end of the section.
    EXPECT_FALSE(CFasMkPortFile::WriteRows(Path(), {{L"a", {L"0", L"0", L"0"}}, {L"B", {L"3", L"0", L"1"}}}));
    EXPECT_EQ(Bytes(), "[Other]\r\nK=V\r\n[FasMkDeviceDiDo]\r\nA=0,0,0\r\nKeep=9,9,9\r\nB=3,0,1\r\n");
}
