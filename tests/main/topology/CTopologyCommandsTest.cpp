// The topology commands: cables counted on an entity's edge (LabelCables),
// open pipe ends (CheckIntPoint), user nodes (DefineUserNode) and the
// project's topology file of 2dTopologyMap.
#include "main/topology/CCheckIntPointCmd.h"
#include "main/topology/CPipeEndCheck.h"
#include "main/topology/CDefineUserNodeCmd.h"
#include "main/topology/CLabelCablesCmd.h"
#include "main/topology/CTopologyMapOutCmd.h"

#include "main/MainSettingsFile.h"
#include "main/topology/LinkDialogTestSupport.h"
#include "main/topology/TopologyBuildTestSupport.h"
#include "main/topology/TopologyTestGraphs.h"

#include "common/base/CProject.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/LayerTableRecord.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// An entity record with two edges side by side, the upper one carrying
// two routes of one link and one of another.
class LabelCablesTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The grid is prepared before the nodes are added, the same order the other topology tests
        // use.
        PrepareTopologyGrid(map_, 100, 100);
        CEdgeData lower;
        lower.m_start = AddTopologyNode(map_, 0, 0);
        lower.m_end = AddTopologyNode(map_, 10, 0);
        lower.m_length = 10;
        // Copied before any keys are set, so the lower edge carries no routes, while the upper one
        // keeps the length of 10 and gets new end nodes.
        CEdgeData upper = lower;
        upper.m_start = AddTopologyNode(map_, 0, 5);
        upper.m_end = AddTopologyNode(map_, 10, 5);
        upper.m_routeKeys = {L"2A-3B", L"2A-3B", L"2A-4C"};
        CEntityData tray;
        tray.m_handle = cad::Handle(0x2F);
        // The entity refers to its edges by what AddEdge returns, so both edges must be in the map
        // before the entity is.
        tray.m_edges = {map_.AddEdge(lower), map_.AddEdge(upper)};
        map_.AddEntity(tray);
        // A second entity, at index 1, has no edges and serves the case where nothing is nearest.
        map_.AddEntity(CEntityData());
    }
    CTopologyMap map_;
};

TEST_F(LabelCablesTest, AnEdgeWithoutRoutesCountsZeroAndLabelsZero)
{
    // The point (4, 1) is 1 away from the lower edge at y = 0 and 4 away from the upper one at y =
    // 5, so the edge without keys is chosen. Zero is still a label, unlike the empty result for an
    // entity without edges.
    EXPECT_EQ(CLabelCablesCmd::CountCablesOnNearestEdge(map_, 0, {4, 1, 0}), std::optional<std::wstring>(L"0"));
    EXPECT_TRUE(printed(L"该条边上通过的电缆数量为: 0")) << transcript();
}

TEST_F(LabelCablesTest, TheNearestEdgeCountsEveryKeyOverItRepeatsIncluded)
{
    // Here the distances are reversed, 4 to the lower edge and 1 to the upper. Its three keys
    // count as 3 although two are the same, and the printed list repeats the key as well.
    EXPECT_EQ(CLabelCablesCmd::CountCablesOnNearestEdge(map_, 0, {6, 4, 0}), std::optional<std::wstring>(L"3"));
    EXPECT_TRUE(printed(L"该条边上通过的电缆数量为: 3\n2A-3B\n2A-3B\n2A-4C")) << transcript();
}

TEST_F(LabelCablesTest, AnEntityWithoutEdgesGivesNoLabel)
{
    // The second argument picks the entity, so index 1 is the empty record. Edges of entity 0 near
    // the same point must not be used in its place.
    EXPECT_EQ(CLabelCablesCmd::CountCablesOnNearestEdge(map_, 1, {0, 0, 0}), std::nullopt);
    EXPECT_TRUE(printed(L"在拓扑关系中未找到距离给定点最近的边.")) << transcript();
    int found = -1;
    EXPECT_TRUE(map_.FindEntity(0, cad::Handle(0x2F), found));
    EXPECT_EQ(found, 0);
    // The handle alone is not enough for a match: the same handle is found under drawing 0 and not
    // under drawing 1.
    EXPECT_FALSE(map_.FindEntity(1, cad::Handle(0x2F), found)) << "a record of drawing 0 only";
}

// One result row in a form the tests can compare. The sequence stays text because the row carries
// it as a cell.
struct OpenEnd {
    std::wstring sequence;
    cad::ObjectId pipe;
    cad::Point3d end;
};

class CheckIntPointTest : public TopologyBuildTest {
protected:
    // Runs the check directly, without the command, and verifies the shape of each row on the way:
    // two cells, one entity id, and a second cell that is the handle of that entity.
    std::vector<OpenEnd> openEnds()
    {
        std::vector<OpenEnd> ends;
        for (const ResultRow& row : CPipeEndCheck().CollectOpenEnds()) {
            EXPECT_EQ(row.m_cellTexts.size(), 2u);
            EXPECT_EQ(row.m_ids.size(), 1u);
            EXPECT_EQ(row.m_cellTexts[1], handleOf(row.m_ids[0]));
            ends.push_back({row.m_cellTexts[0], row.m_ids[0], row.m_ptLocation});
        }
        return ends;
    }
    // The height is compared too, since a pipe's end carries its elevation in z, such as 10 for
    // the pipe laid at 10.
    static void expectEnd(const OpenEnd& end, const wchar_t* sequence, cad::ObjectId pipe, const cad::Point3d& at)
    {
        EXPECT_EQ(end.sequence, sequence);
        EXPECT_EQ(end.pipe, pipe);
        EXPECT_EQ(end.end, at);
    }
};

TEST_F(CheckIntPointTest, EveryOpenEndIsARowNumberedByItsPipeAmongThePipes)
{
    addTray({0, 0, 0}, {5000, 0, 0});
    // 1: from inside the tray to a device; connected, yet numbered.
    addPipe({{1000, 50}, {1000, 3000}}, 0);
    addDevice({1000, 3030, 0}, {DeviceAt(0)});
    // 2: open at both ends.
    const cad::ObjectId loose = addPipe({{8000, 8000}, {9000, 8000}}, 0);
    // 3: from a lead symbol's end at 1 m (10 units at 1:100) to a plain block reference.
    const cad::ObjectId toBlock = addPipe({{15000, 0}, {16000, 0}}, 10);
    addLeadSymbol({15000, 0}, {15000, 300}, 1.0, 3.0, 2.0);
    const cad::ObjectId block = CBlockUtil::AddBlockDef(L"圆", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 200)}, db());
    CBlockUtil::InsertBlockRef(block, {16000, 0, 0}, 0.0);
    // 4 and 5: end to start; 6 at 2 m where a lead symbol ends at 1 m.
    const cad::ObjectId first = addPipe({{20000, 0}, {21000, 0}}, 0);
    // This pipe starts where the previous one ends, at x = 21000, so neither of those two ends is
    // reported and each pipe is left with one open end.
    const cad::ObjectId second = addPipe({{21000, 0}, {22000, 0}}, 0);
    // The elevation of 20 units is 2 m at this scale. The lead symbol meets the pipe's start in
    // plan but ends at 10 units, so the start stays open as well as the far end.
    const cad::ObjectId tooHigh = addPipe({{30000, 0}, {30000, -1000}}, 20);
    addLeadSymbol({30000, 0}, {30000, 300}, 1.0, 3.0, 2.0);

    const std::vector<OpenEnd> ends = openEnds();
    // Pipe 1 adds no row, pipes 2 and 6 add two each, and pipes 3, 4 and 5 add one each, which
    // makes seven. Rows follow the order of the pipes, and the expectations below rely on that.
    ASSERT_EQ(ends.size(), 7u);
    expectEnd(ends[0], L"2", loose, {8000, 8000, 0});
    expectEnd(ends[1], L"2", loose, {9000, 8000, 0});
    expectEnd(ends[2], L"3", toBlock, {16000, 0, 10});
    expectEnd(ends[3], L"4", first, {20000, 0, 0});
    expectEnd(ends[4], L"5", second, {22000, 0, 0});
    expectEnd(ends[5], L"6", tooHigh, {30000, 0, 20});
    expectEnd(ends[6], L"6", tooHigh, {30000, -1000, 20});
}

TEST_F(CheckIntPointTest, WithEveryEndConnectedTheCommandSaysSo)
{
    // The same tray, pipe and device as pipe 1 of the test above, now alone, so no open end
    // remains to list.
    addTray({0, 0, 0}, {5000, 0, 0});
    addPipe({{1000, 50}, {1000, 3000}}, 0);
    addDevice({1000, 3030, 0}, {DeviceAt(0)});
    CCheckIntPointCmd().Execute();
    EXPECT_TRUE(printed(L"所有的导线连接均是有效连接!")) << transcript();
}

class DefineUserNodeTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        LinkDialogSupport::LoadResources();
        folder_ = LinkDialogSupport::ScratchFolder();
        WriteMainSettings(L"");
    }
    void TearDown() override
    {
        LinkDialogSupport::UnloadResources();
        std::error_code error;
        // The overload taking an error code does not throw when the folder cannot be removed, so
        // the base class still gets its TearDown.
        std::filesystem::remove_all(folder_, error);
        DrawingTest::TearDown();
    }
    std::filesystem::path folder_;
};

TEST_F(DefineUserNodeTest, AtScale100TheNodeIsInsertedAtOneHundredthOnItsLayer)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    LinkDialogSupport::AddUserNode(db(), L"A0", {0, 0, 0});  // defines the block
    // The script answers in the order the command asks: first the dialog, where field 402 receives
    // the node number, then the insertion point.
    answers(L"[dialog 263]\nset 402 = P7\npress ok\n[end]\n500,600\n");
    CDefineUserNodeCmd().Execute();

    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(CDefineUserNodeCmd::kLayer, db());
    // Exactly one entity is expected on the command's layer, so the A0 node that brought in the
    // block definition must not turn up there.
    ASSERT_EQ(ids.size(), 1u);
    cad::ObjectGuard<cad::BlockReference> node(ids.front(), cad::OpenMode::forRead);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->position(), cad::Point3d(500, 600, 0));
    // The expected factor is 1 / 100 for the scale of 100 set above, and z is scaled along with x.
    EXPECT_DOUBLE_EQ(node->scaleFactors().sx, 0.01);
    EXPECT_DOUBLE_EQ(node->scaleFactors().sz, 0.01);
    EXPECT_EQ(CBlockUtil::GetBlkDefName(node.object()), L"VrelUserNode");
    std::wstring number;
    EXPECT_TRUE(CUserNodeUtil::IsUserNode(node.object()));
    EXPECT_TRUE(CUserNodeUtil::GetNodeNumber(node.object(), number));
    EXPECT_EQ(number, L"P7");
    node.close();
    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(CDefineUserNodeCmd::kLayer, db()), cad::OpenMode::forRead);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->colorIndex(), 7);
}

TEST_F(DefineUserNodeTest, CancellingTheDialogOrThePointPlacesNothing)
{
    LinkDialogSupport::AddUserNode(db(), L"A0", {0, 0, 0});
    // The first script stops at the dialog, the second accepts it and cancels the point. Both run
    // in one drawing, so the count must remain at the single A0 node throughout.
    for (const wchar_t* script : {L"[dialog 263]\npress cancel\n[end]\n", L"[dialog 263]\nset 402 = P8\npress ok\n[end]\n*cancel*\n"}) {
        answers(script);
        CDefineUserNodeCmd().Execute();
        EXPECT_EQ(CUserNodeUtil::GetAllUserNodes().size(), 1u) << script;
    }
}

class ProjectTopologyFileTest : public TopologyBuildTest {
protected:
    void SetUp() override
    {
        TopologyBuildTest::SetUp();
        // The current project is shared by the whole process, and the tests overwrite it. A copy
        // is kept here and put back in TearDown, so that later tests see the project they would
        // have had.
        saved_ = CProject::CurrentProject();
        folder_ = LinkDialogSupport::ScratchFolder();
    }
    void TearDown() override
    {
        CProject::CurrentProject() = saved_;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
        TopologyBuildTest::TearDown();
    }
    CProject saved_;
    std::filesystem::path folder_;
};

TEST_F(ProjectTopologyFileTest, WithoutAProjectNothingIsWrittenAndTheCommandLineSaysSo)
{
    // A default project stands for none being loaded.
    CProject::CurrentProject() = CProject();
    std::wstring path;
    EXPECT_FALSE(CTopologyMapOutCmd::GetProjectTopologyFile(path));
    answers(L"*cancel*\n");
    CTopologyMapOutCmd().Execute();
    EXPECT_TRUE(printed(L"尚未加载任何工程!")) << transcript();
}

TEST_F(ProjectTopologyFileTest, TheProjectFileIsWrittenAlsoAfterACancelledPoint)
{
    CProject::CurrentProject().m_strName = L"车站";
    CProject::CurrentProject().m_strDirectory = cad::fromFsPath(folder_);
    addTray({0, 0, 0}, {5000, 0, 0});
    // Cancelling the point drops only the diagram: the file must exist anyway, and the tray must
    // still be the drawing's one entity.
    answers(L"*cancel*\n");
    CTopologyMapOutCmd().Execute();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "拓扑关系.tpg"));
    EXPECT_TRUE(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size() == 1) << "no diagram without a point";

    answers(L"0,0\n");
    CTopologyMapOutCmd().Execute();
    // The file is read into a separate map, so the comparison with the shared instance tests what
    // was stored. Edge counts alone would also agree if both maps were empty, hence the last
    // check.
    CTopologyMap written;
    ASSERT_EQ(written.LoadFromFile(cad::fromFsPath(folder_ / "拓扑关系.tpg")), CTopologyMap::FileRead::read);
    EXPECT_EQ(written.GetEdges().size(), CTopologyMap::GetInstance().GetEdges().size());
    EXPECT_FALSE(written.GetEdges().empty());
}

}  // namespace
