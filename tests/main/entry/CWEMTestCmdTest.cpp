// The developers' checks of WemTest, run directly on a drawing of their own.
#include "main/entry/CWEMTestCmd.h"

#include "main/topology/CTopologyMap.h"
#include "main/topology/LinkDialogTestSupport.h"
#include "main/topology/TopologyTestGraphs.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/drawing/DrawingTestFixture.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a scratch folder for its drawings, topology and database. The commands work on
// process-wide objects as well, so TearDown resets those besides deleting the folder.
class CWEMTestCmdTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        folder_ = LinkDialogSupport::ScratchFolder();
    }
    void TearDown() override
    {
        // The topology map is a singleton that outlives the fixture. Without clearing both the
        // graph and the loaded flag, a later test could find this test's routes in place of its
        // own.
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        g_strDatabasePath.clear();
        std::error_code error;
        // The error_code overload reports a failed removal without throwing, so a leftover file
        // can't end the test or skip the base TearDown.
        std::filesystem::remove_all(folder_, error);
        DrawingTest::TearDown();
    }
    std::wstring file(const char* name) const { return cad::fromFsPath(folder_ / name); }

    std::filesystem::path folder_;
};

TEST_F(CWEMTestCmdTest, TheNumberAndSuffixChecksPrintWhatTheyFind)
{
    CWEMTestCmd::PrintNumberTexts();
    EXPECT_TRUE(printed(L"74   50")) << "60 is 7 × 8 + 4";
    CWEMTestCmd::PrintSuffixChecks();
    EXPECT_TRUE(printed(L" 1, 1, 0"));
}

TEST_F(CWEMTestCmdTest, TheTestPolylineRunsThroughItsThreePoints)
{
    const cad::ObjectId id = CWEMTestCmd::DrawTestPolyline();
    cad::ObjectGuard<cad::Polyline> polyline(id, cad::OpenMode::forRead);
    // An ASSERT, because the lines below dereference the guard.
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->ownerId(), db()->modelSpaceId());
    ASSERT_EQ(polyline->numVerts(), 3u);
    const cad::Point2d expected[] = {{0, 0}, {15, 0}, {0, 15}};
    for (unsigned i = 0; i < 3; ++i) {
        cad::Point2d point;
        ASSERT_EQ(polyline->getPointAt(i, point), cad::Status::ok);
        EXPECT_TRUE(point.isEqualTo(expected[i])) << i;
    }
}

// The block drawing lies wherever the caller says, not on a developer's disk.
TEST_F(CWEMTestCmdTest, ABlockDrawingComesInWithTheXDataOfItsEntities)
{
    const std::wstring path = file("保留扩展数据.dxf");
    {
        // The inner scope destroys the source drawing before the command reads the file, so the
        // data can only come from disk.
        cad::Database drawing(true, true);
        auto* line = new cad::Line({0, 0, 0}, {100, 0, 0});
        // An application name has to be registered in a drawing before its entities can carry
        // XData under it.
        CXDataUtil::RegApp(&drawing, L"TestXDataApp");
        addToModelSpace(&drawing, line);
        // The line can be opened by ID only once the database holds it, so this follows
        // addToModelSpace. The guard is closed again before the drawing is saved.
        cad::ObjectGuard<cad::Entity> written(line->objectId(), cad::OpenMode::forWrite);
        CXDataUtil::SetInt(written.object(), L"TestXDataApp", 7);
        written.close();
        ASSERT_EQ(drawing.saveAs(path), cad::Status::ok);
    }
    // The result is the ID of the block definition, not of a reference: it is opened as a
    // BlockTableRecord below, and its name is the file's name without the extension.
    const cad::ObjectId block = CWEMTestCmd::InsertXDataBlock(path);
    EXPECT_TRUE(printed(L"用于测试插入保留扩展数据"));
    ASSERT_FALSE(block.isNull());
    EXPECT_EQ(CBlockUtil::GetBlkDefName(block), L"保留扩展数据");
    cad::ObjectGuard<cad::BlockTableRecord> definition(block, cad::OpenMode::forRead);
    const cad::ObjectIdArray ids = definition->entityIds();
    ASSERT_EQ(ids.size(), 1u);
    cad::ObjectGuard<cad::Entity> copied(ids[0], cad::OpenMode::forRead);
    // Starts at a value other than the stored 7, so a read that leaves it alone can't pass.
    int value = 0;
    EXPECT_TRUE(CXDataUtil::GetInt(copied.object(), L"TestXDataApp", value));
    EXPECT_EQ(value, 7);

    // A path without a file gives a null ID.
    EXPECT_TRUE(CWEMTestCmd::InsertXDataBlock(file("none.dxf")).isNull());
}

TEST_F(CWEMTestCmdTest, TheRouteChecksNeedTheDrawingsTopology)
{
    // The topology belongs to the drawing by name: plan.dxf goes with plan.tpg in the same folder.
    // That file doesn't exist yet, so both checks below have to fail.
    doc_->setFileName(file("plan.dxf"), true);
    double length = -1;
    EXPECT_FALSE(CWEMTestCmd::QueryEmptyKeyRoute(length));
    EXPECT_FALSE(CWEMTestCmd::PrintFirstConduitType());
    const std::wstring missing = L"加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.";
    // The first and last finds differ only when the message occurs at least twice. If it were
    // absent both would be npos, and if it came once both would be the same position.
    EXPECT_NE(transcript().find(missing), transcript().rfind(missing)) << "each says so";

    // A graph of one edge of 25 m whose route is stored under the key "-".
    CTopologyMap saved;
    PrepareTopologyGrid(saved, 100, 100);
    const int a = AddTopologyNode(saved, 10, 10), b = AddTopologyNode(saved, 35, 10);
    AddTopologyEdge(saved, a, b, 25);
    std::wstring error;
    double stored = 0;
    // The route has to be stored before SaveToFile, as the command works from the saved file and
    // not from this local map.
    ASSERT_TRUE(saved.CalculateNodeRoute(L"-", a, b, {}, false, error, stored));
    ASSERT_TRUE(saved.SaveToFile(file("plan.tpg")));
    EXPECT_TRUE(CWEMTestCmd::QueryEmptyKeyRoute(length));
    EXPECT_DOUBLE_EQ(length, 25.0);
    // The two failure messages are still in the transcript and would spoil the comparison with an
    // empty one.
    cad::CommandLine::instance().clearTranscript();
    EXPECT_TRUE(CWEMTestCmd::PrintFirstConduitType());
    EXPECT_EQ(transcript(), L"") << "the link 26B-A23 has no route, so no conduit";
}

TEST_F(CWEMTestCmdTest, TheOtherItemCheckPrintsTheChosenItemsTexts)
{
    // The item's last value, 1, ties it to the catalog row inserted before it, the one the script
    // picks in the tree.
    LinkDialogSupport::UseDatabase(folder_,
        "INSERT INTO OtherRDItemCatalog (OtherRDItemCatalogID, Name, Number) VALUES (1, '土建配合', '01');"
        "INSERT INTO OtherRDItem (MaterialName, Spec, Unit, Formula, Remark, OtherRDItemCatalogID)"
        " VALUES ('防火封堵', 'FD-1', '处', '[数量]*2', '墙洞', 1);");
    const std::filesystem::path resources = LinkDialogSupport::SourcePath("resources/OstrelWeakCurrent_x64");
    ASSERT_TRUE(cad::Resources::instance().loadFiles(L"OstrelWeakCurrent_x64",
        {resources / "OstrelWeakCurrent_x64.rc.json", resources / "OstrelWeakCurrent_x64.tableedit.rc.json"}));
    // Two scripted sessions of the same dialog, used in turn: the first call is cancelled and
    // returns false, the second selects the catalog and its item and returns true.
    answers(L"[dialog 2254]\npress cancel\n[end]\n"
            L"[dialog 2254]\ntree 207 select 所有分类/土建配合\ngrid 206 select 1,1\npress ok\n[end]\n");
    EXPECT_FALSE(CWEMTestCmd::PrintOtherItem());
    EXPECT_TRUE(CWEMTestCmd::PrintOtherItem());
    // The formula is printed as stored, "[数量]*2", and not evaluated.
    EXPECT_TRUE(printed(L"防火封堵, FD-1, 处, [数量]*2, 墙洞")) << cad::toUtf8(transcript());
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

}  // namespace
