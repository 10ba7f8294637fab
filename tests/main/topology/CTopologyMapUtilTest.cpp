/*
 * Checks how the module's topology is tied to the current drawing: where its file lies, when it is
 * written, loaded or refused, and how link lengths are read from it. The tests share three pieces
 * of state: the single CTopologyMap instance, the session's CDrawingFilesKeeper, and the stamp
 * stored in the drawing's database. A test first names the drawing with setFileName, because
 * loading, saving and creating work out the file from that name. Local maps serve to prepare files
 * and to read them back without touching the module's map.
 */
#include "main/topology/CTopologyMapUtil.h"

#include "main/topology/CDrawingFileStamp.h"
#include "main/topology/CDrawingFilesKeeper.h"
#include "main/topology/CTopologyMap.h"

#include "main/topology/TopologyTestGraphs.h"
#include "appcommon/WiringTestSupport.h"

#include "common/drawing/CEntityUtil.h"
#include "host/platform/Refusals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TopologyPathCase {
    const char* name;
    const wchar_t* drawing;
    const wchar_t* topology;  // nullptr: none
};

class CTopologyMapUtilPathTest : public ::testing::TestWithParam<TopologyPathCase> {};

// The path starts with old text, so a found path must replace it and not add to it. A result of
// false leaves the content unchecked.
TEST_P(CTopologyMapUtilPathTest, TheTopologyLiesBesideTheDrawing)
{
    std::wstring path = L"left over";
    const bool found = CTopologyMapUtil::GetTopologyFilePathOf(GetParam().drawing, path);
    EXPECT_EQ(found, GetParam().topology != nullptr);
    if (found) {
        EXPECT_EQ(path, GetParam().topology);
    }
}

// A path needs a folder part: a bare name has none, and a separator at index 0 does not count as
// one. Both kinds of separator are accepted, and the extension is replaced whether it is dwg or
// dxf.
INSTANTIATE_TEST_SUITE_P(Drawings, CTopologyMapUtilPathTest,
    ::testing::Values(
        TopologyPathCase{"BackslashFolder", L"D:\\Plans\\a.dwg", L"D:\\Plans\\a.tpg"},
        TopologyPathCase{"SlashFolder", L"/home/u/plan.dxf", L"/home/u/plan.tpg"},
        TopologyPathCase{"ChineseName", L"/p/一层.dwg", L"/p/一层.tpg"},
        TopologyPathCase{"UnsavedDrawing", L"Drawing1.dwg", nullptr},
        TopologyPathCase{"SeparatorOnlyFirst", L"\\a.dwg", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads in binary so that files can be compared byte for byte. A file that is missing reads as an
// empty string.
std::string TopologyFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The module's topology between two drawings A and B of a folder of the test's own.
class CTopologyMapUtilTest : public WiringTest {
protected:
    // The module's map outlives each test, so its graph, file name and loaded state are reset
    // here. The process id in the folder name keeps test processes running at the same time apart.
    void SetUp() override
    {
        WiringTest::SetUp();
        folder_ = fs::temp_directory_path() / ("main-topology-util-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetTopologyFile(L"");
        CTopologyMap::GetInstance().SetLoaded(false);
    }
    void TearDown() override
    {
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        // What the session kept of the files of this folder goes with it.
        for (const char* name : {"a.tpg", "b.tpg"})
            CDrawingFilesKeeper::Instance().Forget(Drawing(name));
        fs::remove_all(folder_);
        WiringTest::TearDown();
    }
    // Looks for the message anywhere inside a line of the user interface transcript, so the text
    // around it does not matter.
    static bool Said(const std::wstring& message)
    {
        const auto& lines = cad::UiDriver::current().transcript();
        return std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) { return line.find(message) != std::wstring::npos; });
    }
    std::wstring Drawing(const char* name) const { return (folder_ / name).wstring(); }
    // A topology file of one node at x.
    void WriteTopology(const char* name, double x) const
    {
        CTopologyMap map;
        PrepareTopologyGrid(map, 100, 100);
        AddTopologyNode(map, x, 0);
        ASSERT_TRUE(map.SaveToFile((folder_ / name).wstring()));
    }
    // The module's map as a computation leaves it for the current drawing:
    // n nodes, built for the drawing's routes file.
    static void Compute(const std::wstring& routesFile, int n)
    {
        CTopologyMap& topology = CTopologyMap::GetInstance();
        topology.ClearGraph();
        PrepareTopologyGrid(topology, 100, 100);
        for (int i = 0; i < n; ++i)
            AddTopologyNode(topology, i, 0);
        topology.SetTopologyFile(routesFile);
        topology.SetLoaded(true);
    }
    // Returns 0 for a file that is missing or cannot be read, so a positive count also proves that
    // the file was read.
    static std::size_t NodesIn(const fs::path& file)
    {
        CTopologyMap reread;
        return reread.LoadFromFile(file.wstring()) == CTopologyMap::FileRead::read ? reread.GetNodes().size() : 0;
    }
    fs::path folder_;
};

// Routes written for another state of the drawing (before a crash, or
// copied from another drawing) are no routes of this one.
TEST_F(CTopologyMapUtilTest, RoutesThatDoNotFitTheDrawingsStampLoadAsNone)
{
    WriteTopology("a.tpg", 1);
    doc_->setFileName(Drawing("a.dxf"), true);
    ASSERT_TRUE(CTopologyMapUtil::LoadTopology()) << "a drawing without a stamp takes any routes";
    // The stamp that came with the file is remembered now, so the drawing can be given it back at
    // the end.
    const std::string fitting = CTopologyMap::GetInstance().GetReadStamp();
    // The drawing now holds a stamp other than the one in the file, which is otherwise unchanged;
    // the next load is refused for that reason alone.
    CDrawingFileStamp::Write(db(), CTopologyMapUtil::RoutesFiles(), "0123456789abcdef-88");
    EXPECT_FALSE(CTopologyMapUtil::LoadTopology());
    EXPECT_TRUE(printed(L"拓扑关系文件" + Drawing("a.tpg") + L"不是当前图形的"));
    // The refused load also takes back the loaded state that the successful load above had set.
    EXPECT_FALSE(CTopologyMap::GetInstance().IsLoaded());
    CDrawingFileStamp::Write(db(), CTopologyMapUtil::RoutesFiles(), fitting);
    EXPECT_TRUE(CTopologyMapUtil::LoadTopology());
}

// The file follows the drawing's stamp as an undo and a redo move it, and
// gets back what stood before the session wrote it: here, no file.
TEST_F(CTopologyMapUtilTest, TheRoutesFileFollowsTheDrawingsStampAndGoesBackToWhatStoodBefore)
{
    doc_->setFileName(Drawing("a.dxf"), true);
    const fs::path routes = folder_ / "a.tpg";
    Compute(routes.wstring(), 1);
    CTopologyMapUtil::SaveTopology();
    // SaveTopology stamps the drawing as well as writing the file. This stamp names the state with
    // one node and is used below to return to it.
    const std::string first = CDrawingFileStamp::Read(db(), CTopologyMapUtil::RoutesFiles());
    EXPECT_FALSE(first.empty());
    Compute(routes.wstring(), 2);
    CTopologyMapUtil::SaveTopology();
    EXPECT_EQ(NodesIn(routes), 2u);
    // Setting the earlier stamp stands for an undo. The next LoadTopology then puts the version
    // with one node back on disk, over the one with two.
    CDrawingFileStamp::Write(db(), CTopologyMapUtil::RoutesFiles(), first);
    ASSERT_TRUE(CTopologyMapUtil::LoadTopology());
    EXPECT_EQ(NodesIn(routes), 1u);
    CDrawingFileStamp::Write(db(), CTopologyMapUtil::RoutesFiles(), "");
    EXPECT_FALSE(CTopologyMapUtil::LoadTopology());
    // Loading removed the file, because none stood there before the first save of this test.
    EXPECT_FALSE(fs::exists(routes));

    // Written over a file that stood there, the file is given back byte for byte.
    WriteTopology("a.tpg", 7);
    const std::string before = TopologyFileBytes(routes);
    // The keeper still holds its record from the first half, in which no file stood here.
    // Forgetting it makes the next save record the file with the node at x = 7 as what stood
    // before.
    CDrawingFilesKeeper::Instance().Forget(routes.wstring());
    Compute(routes.wstring(), 3);
    CTopologyMapUtil::SaveTopology();
    EXPECT_EQ(NodesIn(routes), 3u);
    ASSERT_TRUE(CDrawingFilesKeeper::Instance().PutBack(routes.wstring()));
    EXPECT_EQ(TopologyFileBytes(routes), before);
    // Putting the file back ends the keeper's hold on it, so a later save would start a new
    // record.
    EXPECT_FALSE(CDrawingFilesKeeper::Instance().Keeps(routes.wstring()));
}

// A drawing open read-only is another session's: its routes file stays as
// that session left it; this one reads the routes it computed and gives
// them to the drawing saved under another name.
TEST_F(CTopologyMapUtilTest, ADrawingOpenReadOnlyKeepsItsRoutesInTheSession)
{
    WriteTopology("a.tpg", 7);
    const std::string before = TopologyFileBytes(folder_ / "a.tpg");
    doc_->setFileName(Drawing("a.dxf"), true);
    doc_->setReadOnly(true);
    // Two nodes are computed while the file holds one, so the counts below tell the session's
    // routes from those on disk.
    Compute(Drawing("a.tpg"), 2);
    CTopologyMapUtil::SaveTopology();
    EXPECT_EQ(TopologyFileBytes(folder_ / "a.tpg"), before);
    EXPECT_TRUE(printed(L"图形" + Drawing("a.dxf") + L"以只读方式打开, 没有写入它的拓扑关系文件" + Drawing("a.tpg")));
    // The graph is emptied so that the two nodes found after loading can come just from what the
    // session held back.
    CTopologyMap::GetInstance().ClearGraph();
    ASSERT_TRUE(CTopologyMapUtil::LoadTopology());
    EXPECT_EQ(CTopologyMap::GetInstance().GetNodes().size(), 2u);
    // The held content is what FollowSavedDrawing writes beside the new drawing, so it has to
    // exist before the call. a.tpg still has its old bytes afterwards.
    const std::string* held = CDrawingFilesKeeper::Instance().HeldBack(Drawing("a.tpg"));
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(CTopologyMapUtil::FollowSavedDrawing(Drawing("a.dxf"), Drawing("b.dxf"), false, held));
    EXPECT_EQ(NodesIn(folder_ / "b.tpg"), 2u);
    EXPECT_EQ(TopologyFileBytes(folder_ / "a.tpg"), before);
    doc_->setReadOnly(false);
}

TEST_F(CTopologyMapUtilTest, RoutesThatCannotBeWrittenAreSaidAndCounted)
{
    // The counter runs on across tests, so the end of the test compares with this start value: one
    // refusal for the missing folder and one for the clashing name.
    const int refused = cad::Refusals::count();
    // A folder that is gone, and a drawing named like its routes.
    const std::wstring gone = (folder_ / "gone" / "a.tpg").wstring();
    doc_->setFileName((folder_ / "gone" / "a.dxf").wstring(), true);
    Compute(gone, 1);
    CTopologyMapUtil::SaveTopology();
    EXPECT_TRUE(printed(L"无法写入拓扑关系文件" + gone + L"("));
    EXPECT_TRUE(CDrawingFileStamp::Read(db(), CTopologyMapUtil::RoutesFiles()).empty()) << "the drawing takes no stamp of what was not written";
    // TearDown forgets just a.tpg and b.tpg directly in the folder, so this deeper path has to be
    // dropped here.
    CDrawingFilesKeeper::Instance().Forget(gone);

    doc_->setFileName(Drawing("a.tpg"), true);
    std::wstring path;
    // A drawing named a.tpg would have its routes in a.tpg too, and writing them would replace the
    // drawing. No path is given in that case, and the save below writes nothing.
    EXPECT_FALSE(CTopologyMapUtil::GetTopologyFilePath(path));
    Compute(L"", 1);
    CTopologyMapUtil::SaveTopology();
    EXPECT_TRUE(printed(L"图形" + Drawing("a.tpg") + L"的拓扑关系文件与图形同名"));
    EXPECT_FALSE(fs::exists(folder_ / "a.tpg"));
    EXPECT_EQ(cad::Refusals::count(), refused + 2);
}

TEST_F(CTopologyMapUtilTest, TheTopologyOfDrawingANeverOverwritesDrawingBsFile)
{
    WriteTopology("a.tpg", 1);
    WriteTopology("b.tpg", 2);
    const std::string bFile = TopologyFileBytes(folder_ / "b.tpg");
    doc_->setFileName(Drawing("a.dxf"), true);
    ASSERT_TRUE(CTopologyMapUtil::LoadTopology());
    EXPECT_TRUE(CTopologyMap::GetInstance().IsLoaded());
    EXPECT_EQ(CTopologyMap::GetInstance().GetNodes()[0].m_x, 1);
    doc_->setFileName(Drawing("b.dxf"), true);
    // The graph was loaded from a.tpg while the current drawing now calls for b.tpg. SaveTopology
    // sees that they differ and writes nothing.
    CTopologyMapUtil::SaveTopology();
    EXPECT_EQ(TopologyFileBytes(folder_ / "b.tpg"), bFile);
    // Back on A, the graph is written to A's file.
    doc_->setFileName(Drawing("a.dxf"), true);
    // A map without a grid refuses nodes, so the second node in the file read back also shows that
    // loading restores the grid.
    AddTopologyNode(CTopologyMap::GetInstance(), 50, 50);
    CTopologyMapUtil::SaveTopology();
    CTopologyMap reread;
    ASSERT_EQ(reread.LoadFromFile((folder_ / "a.tpg").wstring()), CTopologyMap::FileRead::read);
    EXPECT_EQ(reread.GetNodes().size(), 2u);
}

TEST_F(CTopologyMapUtilTest, NoFileOrAnUnsavedDrawingLoadsNothing)
{
    doc_->setFileName(Drawing("none.dxf"), true);
    EXPECT_FALSE(CTopologyMapUtil::LoadTopology());
    // The first name had a folder but no routes file beside it; this one has no folder, so no path
    // can be formed at all.
    doc_->setFileName(L"Drawing1.dwg", false);
    EXPECT_FALSE(CTopologyMapUtil::LoadTopology());
    EXPECT_FALSE(CTopologyMap::GetInstance().IsLoaded());
}

TEST_F(CTopologyMapUtilTest, AnUnsavedDrawingBuildsNoTopology)
{
    // The tray gives the build something to work on, so the refusal is due to the missing folder
    // and not to an empty drawing.
    addTray({0, 0, 0}, {10000, 0, 0});
    doc_->setFileName(L"Drawing1.dwg", false);
    EXPECT_FALSE(CTopologyMapUtil::CreateTopology());
    EXPECT_TRUE(Said(L"创建拓扑关系之前必须将当前图形保存到磁盘文件中."));
    EXPECT_TRUE(CTopologyMap::GetInstance().GetNodes().empty());
    EXPECT_FALSE(CTopologyMap::GetInstance().IsLoaded());
}

TEST_F(CTopologyMapUtilTest, CreatingMovesThePipeEndsAndSavesOnlyForItsOwnDrawing)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    // This pipe ends at y = 50, close to the tray along y = 0, so the build moves that end to
    // (4000, 0, 0). Its start at y = 2000 is too far away and keeps its own point.
    const cad::ObjectId across = addPipe({{4000, 2000}, {4000, 50}}, 0);
    const cad::ObjectId away = addPipe({{4000, 5000}, {6000, 5000}}, 0);
    {
        // The guard sits in a block of its own so that the pipe is closed before CreateTopology
        // has to open it.
        cad::ObjectGuard<OstrelCablePath> pipe(away, cad::OpenMode::forWrite);
        pipe->SetStartVicariousPoint({1, 2, 3});
    }
    doc_->setFileName(Drawing("a.dxf"), true);
    ASSERT_TRUE(CTopologyMapUtil::CreateTopology());
    EXPECT_TRUE(CTopologyMap::GetInstance().IsLoaded());
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    EXPECT_EQ(topology.GetTopologyFile(), Drawing("a.tpg"));
    EXPECT_EQ(topology.GetDrawingFiles(), std::vector<std::wstring>{Drawing("a.dxf")});
    {
        // The end stands where the build put it, in drawing coordinates.
        cad::ObjectGuard<OstrelCablePath> pipe(across, cad::OpenMode::forRead);
        EXPECT_TRUE(pipe->GetEndVicariousPoint().isEqualTo({4000, 0, 0}));
        EXPECT_TRUE(pipe->GetStartVicariousPoint().isEqualTo(pipe->GetStartPoint()));
        cad::ObjectGuard<OstrelCablePath> other(away, cad::OpenMode::forRead);
        EXPECT_TRUE(other->GetStartVicariousPoint().isEqualTo(other->GetStartPoint())) << "an old substitute point is cleared";
    }
    // The graph was built for a.tpg, so saving under the name of drawing b must create no file
    // there.
    doc_->setFileName(Drawing("b.dxf"), true);
    CTopologyMapUtil::SaveTopology();
    EXPECT_FALSE(fs::exists(folder_ / "b.tpg"));
    doc_->setFileName(Drawing("a.dxf"), true);
    CTopologyMapUtil::SaveTopology();
    CTopologyMap reread;
    ASSERT_EQ(reread.LoadFromFile(Drawing("a.tpg")), CTopologyMap::FileRead::read);
    EXPECT_EQ(reread.GetEdges().size(), topology.GetEdges().size());
}

TEST_F(CTopologyMapUtilTest, AFailedBuildSaysSoAndKeepsThePipeEnds)
{
    // The far end at 1e16 makes the drawing's bounding box invalid, which stops the build early.
    const cad::ObjectId pipe = addPipe({{0, 0}, {1e16, 0}}, 0);
    {
        cad::ObjectGuard<OstrelCablePath> open(pipe, cad::OpenMode::forWrite);
        open->SetStartVicariousPoint({1, 2, 3});
    }
    doc_->setFileName(Drawing("a.dxf"), true);
    EXPECT_FALSE(CTopologyMapUtil::CreateTopology());
    EXPECT_TRUE(Said(L"计算当前图形的包围框得到了无效值"));
    EXPECT_TRUE(printed(L"创建拓扑关系失败."));
    EXPECT_FALSE(CTopologyMap::GetInstance().IsLoaded());
    cad::ObjectGuard<OstrelCablePath> open(pipe, cad::OpenMode::forRead);
    // A successful build resets old substitute points, as the test above shows. After a failed one
    // they must still be there, so pipes may not be changed before the build has succeeded.
    EXPECT_TRUE(open->GetStartVicariousPoint().isEqualTo({1, 2, 3}));
}

TEST_F(CTopologyMapUtilTest, AnOpenDrawingIsSavedToItsOwnFile)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    // setFileName gives the open drawing its name without writing a file, so a.dxf exists on disk
    // just because of the second save.
    doc_->setFileName(Drawing("a.dxf"), true);
    CTopologyMapUtil::SaveOpenedDrawing(Drawing("b.dxf"));
    EXPECT_FALSE(fs::exists(folder_ / "b.dxf")) << "no such drawing is open";
    CTopologyMapUtil::SaveOpenedDrawing(Drawing("a.dxf"));
    ASSERT_TRUE(fs::exists(folder_ / "a.dxf"));
    EXPECT_NE(TopologyFileBytes(folder_ / "a.dxf").find("OSTRELBRIDGE"), std::string::npos);
}

TEST_F(CTopologyMapUtilTest, ALinkLengthIsFoundUnderTheParentAndChildHandles)
{
    // The pipes serve here just as entities with handles; their geometry has no part in the
    // length.
    const cad::ObjectId parentId = addPipe({{0, 0}, {10, 0}}, 0), childId = addPipe({{0, 10}, {10, 10}}, 0);
    CDevice parent, child;
    parent.identity.SetEntityHandle(CEntityUtil::GetHandleString(parentId));
    child.identity.SetEntityHandle(CEntityUtil::GetHandleString(childId));
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    // C++ leaves open which argument is evaluated first, so either point may become node 0. The
    // edge is 5 long both ways, from 3 and 4.
    map.AddEdgeBetween(AddTopologyNode(map, 0, 0), AddTopologyNode(map, 3, 4));
    std::wstring error;
    double length = 0;
    const std::wstring key = CEntityUtil::GetHandleString(parentId) + L"-" + CEntityUtil::GetHandleString(childId);
    ASSERT_TRUE(map.CalculateNodeRoute(key, 0, 1, {}, false, error, length));
    std::vector<std::wstring> lines;
    EXPECT_EQ(CTopologyMapUtil::GetLinkCableLength(parent, child, map, lines), 5);
    EXPECT_TRUE(lines.empty());
    // The key is the parent's handle, a dash and the child's handle, in that order. With the
    // devices swapped no route is found, so the length is 0 and one line reports it.
    EXPECT_EQ(CTopologyMapUtil::GetLinkCableLength(child, parent, map, lines), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], child.GetNumber() + L"-" + parent.GetNumber() + L":线缆长度获取失败.");
}

TEST_F(CTopologyMapUtilTest, TwoDevicesOfOneEntityHaveTheKeyHH)
{
    const cad::ObjectId holder = addPipe({{0, 0}, {10, 0}}, 0);
    CDevice parent, child;
    parent.identity.SetEntityHandle(CEntityUtil::GetHandleString(holder));
    child.identity.SetEntityHandle(CEntityUtil::GetHandleString(holder));
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    const int node = AddTopologyNode(map, 1, 1);
    std::wstring error;
    double length = 0;
    const std::wstring h = CEntityUtil::GetHandleString(holder);
    // Start and end are the same node and the map has no edge, so the length of 5 is a fixed value
    // and not a measured distance.
    ASSERT_TRUE(map.CalculateNodeRoute(h + L"-" + h, node, node, {}, false, error, length));
    std::vector<std::wstring> lines;
    EXPECT_EQ(CTopologyMapUtil::GetLinkCableLength(parent, child, map, lines), 5) << "one node: a route of 5 m";
    EXPECT_TRUE(lines.empty());
}

}  // namespace
