/*
 * Checks how a topology map is written to its binary file and read back. The tests save a map,
 * compare or patch the raw bytes, and load the result into another map, so they pin down the
 * layout itself as well as the values. Each test works in its own temporary folder and starts with
 * an empty message transcript, which the damage tests read to see what the user was told. A
 * refused load must leave the map as it was, and a refused save the old file.
 */
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapFileMessage.h"

#include "TopologyTestGraphs.h"

#include "fuzz/FuzzCorpus.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so two missing files would compare equal.
// The tests therefore assert the save first, or that the bytes aren't empty.
std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const fs::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next line loads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Copies the value in the machine's own byte order. memcpy is used because offsets such as 43
// aren't aligned for the type. Nothing checks the range: offset plus the size of T must lie within
// the bytes, and T must be given explicitly so that a literal gets the width of the field.
template <class T> void PutAt(std::string& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

class CTopologyMapFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder carries the test's name so that tests don't share files. A parameterised test
        // has a slash in its name, which makes a nested folder; create_directories makes the
        // levels in between.
        folder_ = fs::path(::testing::TempDir()) / ("topology-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The transcript belongs to the current driver and outlives a test, so lines from an
        // earlier one would otherwise count here.
        cad::UiDriver::current().clearTranscript();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring PathOf(const char* name) const { return (folder_ / name).wstring(); }

    // True when a line of the transcript contains the text, so a message may have other words
    // around it.
    bool Said(const std::wstring& message) const
    {
        const auto& lines = cad::UiDriver::current().transcript();
        return std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) { return line.find(message) != std::wstring::npos; });
    }

    // Nodes, edges with keys, an entity record, two routes, a mapping and
    // drawing names: every group of the file holds something.
    static void FillSample(CTopologyMap& map)
    {
        PrepareTopologyGrid(map, 300, 200);
        const int a = AddTopologyNode(map, 0.1, 0.2, 0.3, 1);
        // Values without a short decimal form, and a tiny negative one, show any loss of precision
        // on the way through the file.
        const int b = AddTopologyNode(map, 123.456789012345, 7.0 / 3.0, -1e-9);
        const int c = AddTopologyNode(map, 299.99, 199.99, 4.5);
        const int ab = map.AddEdgeBetween(a, b);
        map.AddEdgeBetween(b, c);
        CEntityData entity;
        // The handle fills all 64 bits, so a field cut to 32 would show.
        entity.m_handle = cad::Handle(0x1234567890ABCDEFull);
        entity.m_drawing = 2;
        entity.m_edges = {ab};
        entity.m_nodes = {a, b};
        map.AddEntity(entity);
        std::wstring error;
        double length = 0;
        map.CalculateNodeRoute(L"3F-4A", a, c, {}, false, error, length);
        // One character beyond the 16-bit range, which the file holds as two UTF-16 units. The
        // route runs from c to b, so the edge b-c carries both keys and the edge a-b only the
        // first.
        map.CalculateNodeRoute(L"设备-" + std::wstring(1, static_cast<wchar_t>(0x1F600)), c, b, {}, false, error, length);
        CDrawingMapping mapping;
        mapping.m_drawingMinX = 1000;
        mapping.m_drawingMaxY = 32000;
        mapping.m_topologyMaxX = 5000.25;
        mapping.m_scale = 100;
        map.AddMapping(mapping);
        map.SetDrawingFiles({L"plan.dwg", L"二层.dwg"});
    }

    fs::path folder_;
};

// The 88 bytes are 8 for the mark and version, 16 for four counts, 48 for the six doubles of the
// grid, 8 for its rows and columns, and 8 that follow them.
TEST_F(CTopologyMapFileTest, AnEmptyMapWrites88BytesAndReadsBackEmpty)
{
    CTopologyMap map;
    ASSERT_TRUE(map.SaveToFile(PathOf("empty.tpg")));
    const std::string bytes = ReadFileBytes(folder_ / "empty.tpg");
    EXPECT_EQ(bytes.size(), 88u);
    // The length is given because the text holds zero bytes; without it the string would end after
    // "tpg". The version 1 follows as four bytes, lowest first.
    EXPECT_EQ(bytes.substr(0, 8), std::string("tpg\0\1\0\0\0", 8));
    CTopologyMap loaded;
    // The map is filled before loading, so the checks show that a load replaces the old contents.
    FillSample(loaded);
    ASSERT_EQ(loaded.LoadFromFile(PathOf("empty.tpg")), CTopologyMap::FileRead::read);
    EXPECT_TRUE(loaded.GetNodes().empty());
    EXPECT_TRUE(loaded.GetDrawingFiles().empty());
    EXPECT_FALSE(loaded.HasLinkRoute(L"3F-4A"));
}

TEST_F(CTopologyMapFileTest, ARoundTripKeepsEveryBit)
{
    CTopologyMap map;
    FillSample(map);
    ASSERT_TRUE(map.SaveToFile(PathOf("a.tpg")));
    CTopologyMap loaded;
    ASSERT_EQ(loaded.LoadFromFile(PathOf("a.tpg")), CTopologyMap::FileRead::read);
    ASSERT_TRUE(loaded.SaveToFile(PathOf("b.tpg")));
    // Comparing the two files covers each field that is written, including those not looked at
    // singly below.
    EXPECT_EQ(ReadFileBytes(folder_ / "a.tpg"), ReadFileBytes(folder_ / "b.tpg"));
    EXPECT_EQ(loaded.GetNodes()[1].m_y, 7.0 / 3.0);
    EXPECT_EQ(loaded.GetEntities()[0].m_handle.value(), 0x1234567890ABCDEFull);
    EXPECT_EQ(loaded.GetDrawingFiles()[1], L"二层.dwg");
    EXPECT_EQ(loaded.GetMappings()[0].m_topologyMaxX, 5000.25);
    // Edge 1 is b-c, over which both routes run; the key filed last is the wide one.
    EXPECT_EQ(loaded.GetEdges()[1].m_routeKeys.back(), L"设备-" + std::wstring(1, static_cast<wchar_t>(0x1F600)));
    EXPECT_EQ(loaded.GetLinkCableLength(L"3F-4A"), map.GetLinkCableLength(L"3F-4A"));
    // The loaded grid finds the nodes.
    EXPECT_EQ(loaded.FindNodeAt(299.99, 199.99, 4.5), 2);
}

// The stamp tells routes apart, not the names of the drawings they were
// saved beside: a save under another name renames those.
TEST_F(CTopologyMapFileTest, TheStampIsOfTheGraphAndRoutesNotOfTheDrawingNames)
{
    CTopologyMap map;
    FillSample(map);
    std::string stamp;
    // The call returns the file's bytes and fills in the stamp. SaveToFile writes the same bytes,
    // and a map loaded from them reports the same stamp.
    const std::string bytes = map.ToFileBytes(stamp);
    ASSERT_TRUE(map.SaveToFile(PathOf("a.tpg")));
    EXPECT_EQ(ReadFileBytes(folder_ / "a.tpg"), bytes);
    CTopologyMap loaded;
    ASSERT_EQ(loaded.LoadFromFile(PathOf("a.tpg")), CTopologyMap::FileRead::read);
    EXPECT_EQ(loaded.GetReadStamp(), stamp);

    std::string renamedStamp;
    ASSERT_TRUE(map.RenameDrawingFile(L"plan.dwg", L"/elsewhere/floor2.dxf"));
    EXPECT_NE(map.ToFileBytes(renamedStamp), bytes);
    EXPECT_EQ(renamedStamp, stamp);

    std::wstring error;
    double length = 0;
    std::string rerouted;
    // The same key now ends at node 1 instead of node 2, so the names and the graph are as before
    // and only the route has changed.
    map.CalculateNodeRoute(L"3F-4A", 0, 1, {}, false, error, length);
    map.ToFileBytes(rerouted);
    EXPECT_NE(rerouted, stamp);
}

// The file kept in the tests' data was written by the route store that
// filed each key on the edges as it went; any store must write its bytes.
TEST_F(CTopologyMapFileTest, StoredRoutesWriteTheBytesOfTheKeptFile)
{
    const std::string kept = ReadFileBytes(fuzzcorpus::folder("topology-routes.tpg"));
    // A missing file would read as empty, so this tells it apart from a mismatch.
    ASSERT_FALSE(kept.empty());
    CTopologyMap map;
    StoreSampleRoutes(map);
    ASSERT_TRUE(map.SaveToFile(PathOf("routes.tpg")));
    EXPECT_EQ(ReadFileBytes(folder_ / "routes.tpg"), kept);
    // Read back and written again, it keeps them.
    CTopologyMap loaded;
    ASSERT_EQ(loaded.LoadFromFile(PathOf("routes.tpg")), CTopologyMap::FileRead::read);
    ASSERT_TRUE(loaded.SaveToFile(PathOf("again.tpg")));
    EXPECT_EQ(ReadFileBytes(folder_ / "again.tpg"), kept);
}

TEST_F(CTopologyMapFileTest, AWideKeyTakesItsUtf16UnitsAndATerminator)
{
    CTopologyMap map;
    PrepareTopologyGrid(map, 10, 10);
    map.AddEdgeBetween(AddTopologyNode(map, 0, 0), AddTopologyNode(map, 1, 0));
    ASSERT_TRUE(map.SaveToFile(PathOf("bare.tpg")));
    std::wstring error;
    double length = 0;
    map.CalculateNodeRoute(std::wstring(1, static_cast<wchar_t>(0x1F600)) + L"AB", 0, 1, {}, false, error, length);
    // With the routes cleared, the two files differ by a single written key, so the growth
    // measures just that key.
    map.ClearLinkRoutes();
    ASSERT_TRUE(map.SaveToFile(PathOf("keyed.tpg")));
    // Three characters, four UTF-16 units: 4 + 2 × (4 + 1) bytes.
    EXPECT_EQ(ReadFileBytes(folder_ / "keyed.tpg").size() - ReadFileBytes(folder_ / "bare.tpg").size(), 14u);
}

// One way to spoil the sample's bytes and the message it must lead to. The damage is a plain
// function pointer, so the lambdas given for it can't capture anything.
struct DamageCase {
    const char* name;
    void (*damage)(std::string& bytes);
    const wchar_t* message;
};

// Takes the folder, sample and transcript helpers from the file fixture and adds the parameter.
class CTopologyMapDamageTest : public CTopologyMapFileTest, public ::testing::WithParamInterface<DamageCase> {};

// Offsets into the sample's file: 8 the node count, 12 node 0's x, 43 node
// 0's first edge index.
TEST_P(CTopologyMapDamageTest, ADamagedFileIsRefusedAndTheMapKept)
{
    CTopologyMap sample;
    FillSample(sample);
    ASSERT_TRUE(sample.SaveToFile(PathOf("sample.tpg")));
    std::string bytes = ReadFileBytes(folder_ / "sample.tpg");
    GetParam().damage(bytes);
    WriteFileBytes(folder_ / "damaged.tpg", bytes);

    // The target map holds one node of its own. It is saved before and after the refused load, and
    // equal files show that nothing of the damaged one got in.
    CTopologyMap map;
    PrepareTopologyGrid(map, 50, 50);
    AddTopologyNode(map, 5, 5);
    ASSERT_TRUE(map.SaveToFile(PathOf("before.tpg")));
    // The map says nothing itself; the caller words its answer.
    const CTopologyMap::FileRead result = map.LoadFromFile(PathOf("damaged.tpg"));
    EXPECT_NE(result, CTopologyMap::FileRead::read);
    EXPECT_TRUE(cad::UiDriver::current().transcript().empty());
    // Report puts the message for the result in the transcript and returns false for a refusal.
    // The check before it shows the load itself stayed silent.
    EXPECT_FALSE(CTopologyMapFileMessage::Report(result));
    EXPECT_TRUE(Said(GetParam().message));
    ASSERT_TRUE(map.SaveToFile(PathOf("after.tpg")));
    EXPECT_EQ(ReadFileBytes(folder_ / "after.tpg"), ReadFileBytes(folder_ / "before.tpg"));
    // The node is still found by its position, so the grid has been kept along with the lists.
    EXPECT_EQ(map.FindNodeAt(5, 5, 0), 0);
}

const wchar_t* const kNotATopologyFile = L"不是有效的拓扑关系文件!";

// The sample has two edges, 0 and 1, so index 9 is outside the list. Moving node 0 from x 0.1 to
// 150 leaves each number valid by itself, but the node no longer lies in the cell that lists it. A
// single byte too few or too many is refused as well, and only a different version gets a message
// of its own.
INSTANTIATE_TEST_SUITE_P(Damage, CTopologyMapDamageTest,
    ::testing::Values(
        DamageCase{"FourthByteNotZero", [](std::string& b) { b[3] = 'x'; }, kNotATopologyFile},
        DamageCase{"OtherVersion", [](std::string& b) { PutAt<std::int32_t>(b, 4, 2); }, L"文件的版本与当前程序需要的版本不一致!"},
        DamageCase{"ShorterThanItsHeader", [](std::string& b) { b.resize(3); }, kNotATopologyFile},
        DamageCase{"CutShort", [](std::string& b) { b.resize(b.size() - 1); }, kNotATopologyFile},
        DamageCase{"TrailingBytes", [](std::string& b) { b += "x"; }, kNotATopologyFile},
        DamageCase{"CountBeyondTheBytesLeft", [](std::string& b) { PutAt<std::int32_t>(b, 8, 0x7FFFFFFF); }, kNotATopologyFile},
        DamageCase{"NegativeCount", [](std::string& b) { PutAt<std::int32_t>(b, 8, -1); }, kNotATopologyFile},
        DamageCase{"EdgeIndexOutsideItsList", [](std::string& b) { PutAt<std::int32_t>(b, 43, 9); }, kNotATopologyFile},
        DamageCase{"NodeMovedOutOfItsCell", [](std::string& b) { PutAt<double>(b, 12, 150.0); }, kNotATopologyFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CTopologyMapFileTest, AGridOverAMillionCellsOrUnlikeItsCountsIsRefused)
{
    CTopologyMap map;
    ASSERT_TRUE(map.SaveToFile(PathOf("empty.tpg")));
    const std::string empty = ReadFileBytes(folder_ / "empty.tpg");
    // The grid group of an empty file starts after four zero counts, at 24.
    const auto withGrid = [&](double maxX, double maxY, std::int32_t rows, std::int32_t columns) {
        std::string bytes = empty;
        for (std::size_t i = 0; i < 6; ++i)
            PutAt<double>(bytes, 24 + 8 * i, std::vector<double>{0, 0, maxX, maxY, 50, 10}[i]);
        PutAt<std::int32_t>(bytes, 72, rows);
        PutAt<std::int32_t>(bytes, 76, columns);
        std::string cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 4, '\0');
        bytes.insert(80, cells);
        WriteFileBytes(folder_ / "grid.tpg", bytes);
        return map.LoadFromFile(PathOf("grid.tpg")) == CTopologyMap::FileRead::read;
    };
    // With cells of 50, an extent of 100 by 50 gives 2 columns and 1 row, so the counts agree with
    // the extents.
    EXPECT_TRUE(withGrid(100, 50, 1, 2));
    EXPECT_EQ(map.GetColumnCount(), 2);
    // Two rows don't fit a height of 50, although the file holds the right number of cells for 2
    // by 2.
    EXPECT_FALSE(withGrid(100, 50, 2, 2));
    // 100000 / 50 is 2000 columns and 50050 / 50 is 1001 rows. The counts agree, so the file is
    // refused for its 2002000 cells alone.
    EXPECT_FALSE(withGrid(100000, 50050, 1001, 2000));
}

// Written by hand from the layout (tests/data/topology-fuzz/small.tpg): two
// nodes, one edge carrying a route, one mapping, one drawing name.
TEST_F(CTopologyMapFileTest, AFileWrittenFromTheLayoutReads)
{
    CTopologyMap map;
    ASSERT_EQ(map.LoadFromFile((fuzzcorpus::folder("topology-fuzz") / "small.tpg").wstring()), CTopologyMap::FileRead::read);
    EXPECT_EQ(map.GetNodes().size(), 2u);
    EXPECT_EQ(map.GetNodes()[0].m_flag, 1);
    EXPECT_EQ(map.GetLinkCableLength(L"3F-4A"), 5);
    std::vector<std::wstring> keys;
    EXPECT_TRUE(map.GetEdgeLinkKeys(1, 0, keys));
    EXPECT_EQ(keys, std::vector<std::wstring>{L"3F-4A"});
    EXPECT_EQ(map.GetMappings()[0].m_scale, 100);
    EXPECT_EQ(map.GetDrawingFiles(), std::vector<std::wstring>{L"plan.dwg"});
    EXPECT_EQ(map.FindNodeAt(3, 4, 0), 1);
}

// Report returns false as it does for a damaged file, but adds no message, so a caller must go by
// the return value.
TEST_F(CTopologyMapFileTest, AMissingFileIsQuietlyRefused)
{
    CTopologyMap map;
    EXPECT_FALSE(CTopologyMapFileMessage::Report(map.LoadFromFile(PathOf("none.tpg"))));
    EXPECT_TRUE(cad::UiDriver::current().transcript().empty());
}

TEST_F(CTopologyMapFileTest, AFailedWriteKeepsTheOldFile)
{
    CTopologyMap map;
    ASSERT_TRUE(map.SaveToFile(PathOf("kept.tpg")));
    // Without write permission the next save must fail and leave the old contents.
    fs::permissions(folder_ / "kept.tpg", fs::perms::owner_read | fs::perms::group_read);
    // The map is filled only after the first save, so a write that got through would change the
    // size from the 88 bytes of an empty map.
    FillSample(map);
    EXPECT_FALSE(map.SaveToFile(PathOf("kept.tpg")));
    EXPECT_EQ(ReadFileBytes(folder_ / "kept.tpg").size(), 88u);
    // Saving doesn't create missing folders; it fails and leaves nothing behind.
    EXPECT_FALSE(map.SaveToFile(PathOf("no-folder/a.tpg")));
    EXPECT_FALSE(fs::exists(folder_ / "no-folder"));
}

}  // namespace
