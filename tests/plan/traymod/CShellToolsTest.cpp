/*
 * Tests the shell tools that report on a drawing: hover tips for trays and trenches, the command
 * that switches them per document, the list of block references, and some developer commands. Tip
 * texts are checked first on loose entities, then through the input point manager, where the
 * toggle command installs a monitor that supplies the text and highlights an entity. The tip hangs
 * on per-document data kept by one shared manager, so that data has to be released between tests,
 * as does the result window.
 */
#include "plan/shell/AsdkDataManager.h"
#include "plan/shell/CDocData.h"
#include "plan/shell/CEntInfoTip.h"
#include "plan/shell/CEntityInfoTipCmd.h"
#include "plan/shell/CFindBlockReferencesCmd.h"
#include "plan/shell/CHalvrinTestCmd.h"
#include "plan/shell/CKvTestCmd.h"
#include "plan/shell/CWemTestCmd.h"

#include "TrayModTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CResultLocateDlg.h"
#include "common/drawing/CResultLocateUtil.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/InputPoint.h"
#include "host/editor/InputPointManager.h"
#include "host/ui/Grid.h"
#include "host/ui/Resources.h"
#include "host/ui/UiWork.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using traymod_test::Near;

class CShellToolsTest : public TrayModTest {
protected:
    void TearDown() override
    {
        // The shared manager goes first, while the test's drawing still exists. The result window
        // is closed before the pending interface work is run, so that anything the closing queues
        // is finished before the drawing is torn down.
        AsdkDataManager::Release();
        CResultLocateUtil::CloseResultLocateDlg();
        cad::runPendingUiWork();
        TrayModTest::TearDown();
    }
    std::wstring hover(const cad::ObjectIdArray& ids, bool computed = true)
    {
        // Stands in for the cursor resting over the given entities. With computed false the
        // monitor answers with empty text and drops its highlight, as it must when there is no
        // point to go by.
        cad::InputPoint input;
        input.document = doc_;
        input.pointComputed = computed;
        input.pickedEntities = ids;
        return doc_->inputPointManager().monitor(input);
    }
};

TEST_F(CShellToolsTest, TipTextsOfTraysAndTrenches)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    OstrelBridge level;
    level.SetStartPoint({0, 0, 30}, true);
    // Both ends at 30 make the run level. At 100 mm a unit that is 3000 mm, shown as 3.00 m, and
    // the piece length of 50 gives 5000 mm.
    level.SetEndPoint({100, 0, 30}, true);
    level.SetSegLength(50);
    level.SetWidth(2);
    level.SetThickness(1);
    level.SetFillRate(0.4);
    EXPECT_EQ(CEntInfoTip::EntityText(&level, 100), L"\n长宽高：5000x200x100mm\n标高：3.00m\n允许占积率：0.40\n\n");
    // Half a unit of rise already makes the run sloped. It then has no single level to show, so
    // the elevation line drops out.
    level.SetEndPoint({100, 0, 30.5}, true);
    EXPECT_EQ(CEntInfoTip::EntityText(&level, 100), L"\n长宽高：5000x200x100mm\n允许占积率：0.40\n\n");
    // Without a piece length the tray is one piece as long as its run:
    // 90 units along and 120 up make 150 units of 100 mm.
    level.SetSegLength(0);
    level.SetEndPoint({90, 0, 150}, true);
    EXPECT_EQ(CEntInfoTip::EntityText(&level, 100), L"\n长宽高：15000x200x100mm\n允许占积率：0.40\n\n");

    OstrelChannel trench;
    trench.SetWidth(8);
    trench.SetDepth(6);
    trench.SetElevation(0.5);
    trench.SetLeftBracketModel(L"L-300");
    trench.SetRightBracketModel(L"R-300");
    trench.SetBracketSpace(8);
    EXPECT_EQ(CEntInfoTip::EntityText(&trench, 100),
              L"沟宽：800mm\n沟深：600mm\n沟顶标高：50.00m\n左沟架型号：L-300\n右沟架型号：R-300\n沟架间距：800mm\n\n");
    cad::Line line({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(CEntInfoTip::EntityText(&line, 100).empty());
}

TEST_F(CShellToolsTest, EntityInfoTogglesPerDocumentAndHighlightsTheFirst)
{
    const cad::ObjectId a = addRun({0, 0, 3000}, {1000, 0, 3000});
    const cad::ObjectId b = addRun({0, 0, 2000}, {1000, 0, 2000});
    CEntityInfoTipCmd().Execute();
    EXPECT_TRUE(printed(L"打开实体信息的显示!"));
    ASSERT_EQ(doc_->inputPointManager().monitors().size(), 1u);

    const std::wstring text = hover({a, b});
    EXPECT_NE(text.find(L"标高：3.00m"), std::wstring::npos);
    EXPECT_LT(text.find(L"标高：3.00m"), text.find(L"标高：2.00m"));
    EXPECT_EQ(CEntInfoTip::HighlightedEntity(), a);
    EXPECT_TRUE(Reading<OstrelBridge>(a)->isHighlighted());
    EXPECT_FALSE(Reading<OstrelBridge>(b)->isHighlighted());
    EXPECT_TRUE(hover({a}, false).empty());
    EXPECT_FALSE(Reading<OstrelBridge>(a)->isHighlighted());
    EXPECT_TRUE(CEntInfoTip::HighlightedEntity().isNull());

    // Many entities: the text grows as needed.
    EXPECT_GT(hover(cad::ObjectIdArray(40, a)).size(), 1024u);

    CEntityInfoTipCmd().Execute();
    EXPECT_TRUE(printed(L"关闭实体信息的显示!"));
    EXPECT_TRUE(doc_->inputPointManager().monitors().empty());
    EXPECT_EQ(AsdkDataManager::Instance().DocData(doc_)->m_pEntInfoTip, nullptr);

    // A second drawing starts with the tips off.
    CEntityInfoTipCmd().Execute();
    cad::Document* other = cad::DocumentManager::instance().newDocument();
    // The new document is current now, so this call switches the tips on there and leaves the
    // first drawing's monitor in place.
    CEntityInfoTipCmd().Execute();
    EXPECT_EQ(other->inputPointManager().monitors().size(), 1u);
    EXPECT_EQ(doc_->inputPointManager().monitors().size(), 1u);
}

TEST_F(CShellToolsTest, NoMonitorOutlivesItsDocumentOrTheModule)
{
    cad::Document* other = cad::DocumentManager::instance().newDocument();
    CEntityInfoTipCmd().Execute();
    EXPECT_EQ(other->inputPointManager().monitors().size(), 1u);
    cad::DocumentManager::instance().closeDocument(other);
    EXPECT_EQ(cad::DocumentManager::instance().curDocument() == other, false);

    cad::DocumentManager::instance().setCurDocument(doc_);
    CEntityInfoTipCmd().Execute();
    ASSERT_EQ(doc_->inputPointManager().monitors().size(), 1u);
    // Releasing the manager takes the monitor off a document that stays open, so no callback into
    // the module is left behind.
    AsdkDataManager::Release();
    EXPECT_TRUE(doc_->inputPointManager().monitors().empty());
}

TEST_F(CShellToolsTest, BlockFinderListsModelSpaceReferencesInOrder)
{
    const char* source = std::getenv("WCS_SOURCE_DIR");
    cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
    const cad::ObjectId door = CBlockUtil::AddBlockDef(L"DOOR", {new cad::Line({0, 0, 0}, {1, 0, 0})}, db());
    // Same geometry under another name, so the finder has to go by block definition and not by
    // shape.
    const cad::ObjectId twin = CBlockUtil::AddBlockDef(L"TWIN", {new cad::Line({0, 0, 0}, {1, 0, 0})}, db());
    std::vector<cad::ObjectId> doors;
    for (int i = 0; i < 5; ++i) {
        doors.push_back(add(new cad::BlockReference({i * 100.0, 0, 0}, door)));
        add(new cad::BlockReference({i * 100.0, 500, 0}, twin));
    }
    // The first pick is a plain line, which is not accepted, so a second pick follows. The block
    // then picked is the third of five, yet the list starts from the first.
    answers(pick(add(new cad::Line({0, 900, 0}, {10, 900, 0}))) + L"\n" + pick(doors[2]) + L"\n");
    CFindBlockReferencesCmd().Execute();
    ASSERT_NE(CResultLocateDlg::s_pOpenWindow, nullptr);
    const cad::Grid& grid = *CResultLocateDlg::s_pOpenWindow->controlAs<cad::Grid>(218);
    // Five references plus the heading row: data rows start at 1, and column 1 holds the running
    // number.
    ASSERT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.itemText(0, 1), L"序号");
    EXPECT_EQ(grid.itemText(0, 2), L"实体句柄");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grid.itemText(i + 1, 1), std::to_wstring(i + 1));
        EXPECT_EQ(grid.itemText(i + 1, 2), doors[i].handle().toString());
    }
}

TEST_F(CShellToolsTest, DeveloperCommands)
{
    const cad::ObjectId line = add(new cad::Line({0, 0, 0}, {100, 0, 0}));
    const cad::ObjectId run = addRun({0, 500, 0}, {1000, 500, 0});
    const std::size_t before = idsOf<cad::Entity>().size();
    CKvTestCmd().Execute();
    EXPECT_EQ(idsOf<cad::Entity>().size(), before);

    // TTT on one line: the rectangle of its extents, zero high.
    answers(pick(line) + L"\n\n");
    CHalvrinTestCmd().Execute();
    const auto rectangles = idsOf<cad::Polyline>();
    ASSERT_EQ(rectangles.size(), 1u);
    // The line lies flat, so its extents are 100 by 0 and the corners coincide in pairs; four
    // vertices are still stored.
    EXPECT_EQ(Reading<cad::Polyline>(rectangles[0])->numVerts(), 4u);
    // Nothing measurable: nothing posted.
    answers(L"\n");
    CHalvrinTestCmd().Execute();
    EXPECT_EQ(idsOf<cad::Polyline>().size(), 1u);

    // wemTt keeps runs and fittings only.
    answers(pick(line) + L"\n\n");
    CWemTestCmd().Execute();
    EXPECT_FALSE(line.isErased());
    answers(pick(run) + L"\n\n");
    CWemTestCmd().Execute();
    // The run is replaced by faces: the original is erased and the drawing gains Face entities.
    EXPECT_TRUE(run.isErased());
    EXPECT_FALSE(idsOf<cad::Face>().empty());
}
