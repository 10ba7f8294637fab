#include "plan/tray/CDrawBridgeCmd.h"

#include "TrayLinkTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/Dialog.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "plan/shell/CEntInfoTip.h"
#include "plan/shell/PlanModelessWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// The command on a drawing at 1:100 with the tray dialog's rows given
// through the settings file; no project database (no elbow table rows).
class CDrawBridgeCmdTest : public TrayLinkTest {
protected:
    void SetUp() override
    {
        TrayLinkTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        resources_ = std::make_unique<cad::ResourceScope>(L"OstrelWeakCurrentPlane_x64");
        std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
        CDwgScaleUtil::SetScale(100, 100, db());
    }
    void TearDown() override
    {
        PlanModelessWindows::Instance().DestroyAll();
        std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
        resources_.reset();
        TrayLinkTest::TearDown();
    }

    // Rows as "type,size,elevation,cover,fill rate"; automatic fittings on.
    static void Rows(const std::vector<std::wstring>& rows, bool autoLink = true)
    {
        const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
        ini.SetValueOfKey(L"BridgeDlg", L"BridgeCount", static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            ini.SetValueOfKey(L"BridgeDlg", L"BridgeInfo" + std::to_wstring(i + 1), rows[i]);
        ini.SetValueOfKey(L"BridgeDlg", L"AutoAddLink", autoLink ? 1 : 0);
    }
    void Draw(const std::wstring& script)
    {
        answers(script);
        CDrawBridgeCmd().Execute();
    }
    static std::map<double, int> ElbowsByElevation()
    {
        std::map<double, int> count;
        for (const cad::ObjectId& id : Of(OstrelElbow::desc())) {
            cad::ObjectGuard<OstrelLink> link(id, cad::OpenMode::forRead);
            ++count[link->GetCenterPoint().z];
        }
        return count;
    }
    int Count(const std::wstring& text) const
    {
        int n = 0;
        for (size_t at = transcript().find(text); at != std::wstring::npos; at = transcript().find(text, at + 1))
            ++n;
        return n;
    }

    std::unique_ptr<cad::ResourceScope> resources_;
};

const std::vector<std::wstring> kThreeTiers{L"槽式桥架200*100,200*100,2.0,无,0.4", L"槽式桥架300*100,300*100,3.0,有,0.4",
                                            L"槽式桥架200*100,200*100,4.0,无,0.4"};

} // namespace

TEST_F(CDrawBridgeCmdTest, WithoutAScaleTheCommandAsksForOne)
{
    cad::DocumentManager::instance().unlockDocument(doc_);
    cad::DocumentManager::instance().closeAll();
    doc_ = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(doc_);
    Draw(L"0,0\n");
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    EXPECT_FALSE(PlanModelessWindows::Instance().m_pBridgeDlg);
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 0);
}

TEST_F(CDrawBridgeCmdTest, EveryTierGetsItsTrayAndItsElbowAtEachTurn)
{
    Rows(kThreeTiers);
    Draw(L"0,0\n4000,0\n4000,3000\n\n");
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 6);
    EXPECT_EQ(ElbowsByElevation(), (std::map<double, int>{{20.0, 1}, {30.0, 1}, {40.0, 1}}));
    for (const cad::ObjectId& id : Of(OstrelElbow::desc())) {
        cad::ObjectGuard<OstrelLink> link(id, cad::OpenMode::forRead);
        EXPECT_DOUBLE_EQ(link->GetLength(), 2 * link->GetWidth()) << "no table row: twice the width";
    }
    // The dialog stays for the next run, hidden; the document is unlocked.
    ASSERT_TRUE(PlanModelessWindows::Instance().m_pBridgeDlg);
    EXPECT_FALSE(PlanModelessWindows::Instance().m_pBridgeDlg->isVisible());
    EXPECT_EQ(doc_->lockCount(), 1);
}

TEST_F(CDrawBridgeCmdTest, TheTipOfADrawnTrayShowsTheRunAsItsLength)
{
    // The command leaves the piece length unset: the tip gives the run,
    // 42 units of 100 mm.
    Rows({kThreeTiers.front()});
    Draw(L"0,0\n42,0\n\n");
    const cad::ObjectIdArray trays = Of(OstrelBridge::desc());
    ASSERT_EQ(trays.size(), 1u);
    cad::ObjectGuard<OstrelBridge> tray(trays.front(), cad::OpenMode::forRead);
    EXPECT_TRUE(CEntInfoTip::EntityText(tray.object(), 100).starts_with(L"\n长宽高：4200x200x100mm\n"))
        << cad::toUtf8(CEntInfoTip::EntityText(tray.object(), 100));
}

TEST_F(CDrawBridgeCmdTest, AStraightContinuationGetsNoElbow)
{
    Rows(kThreeTiers);
    Draw(L"0,0\n4000,0\n8000,0\n\n");
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 6);
    EXPECT_EQ(CountOf(OstrelElbow::desc()), 0);
    EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(CDrawBridgeCmdTest, AChainEndsAtATeeAndGoesOnAfterACross)
{
    Rows(kThreeTiers);
    Draw(L"4000,-2000\n4000,2000\n\n");
    Draw(L"8000,-2000\n8000,2000\n\n");
    ASSERT_EQ(CountOf(OstrelBridge::desc()), 6);
    // Runs into the first standing run: a tee per tier, then a new start point.
    Draw(L"0,0\n4000,0\n6000,0\n\n");
    EXPECT_EQ(CountOf(OstrelTee::desc()), 3);
    EXPECT_EQ(Count(L"输入起点"), 1 + 1 + 2) << "the point after the tee starts a new chain";
    EXPECT_EQ(CountOf(OstrelElbow::desc()), 0);
    // Crosses the second: a cross per tier and the chain turns on.
    Draw(L"6000,0\n10000,0\n10000,3000\n\n");
    EXPECT_EQ(CountOf(OstrelCross::desc()), 3);
    EXPECT_EQ(ElbowsByElevation(), (std::map<double, int>{{20.0, 1}, {30.0, 1}, {40.0, 1}}));
}

TEST_F(CDrawBridgeCmdTest, NoTierWiderThanZeroMakesNoTray)
{
    Rows({L"槽式桥架200*100,0*100,3.0,无,0.4"});
    Draw(L"0,0\n\n");
    EXPECT_TRUE(printed(L"没有可绘制的桥架层."));
    EXPECT_EQ(Count(L"输入起点"), 2);
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 0);
}

// A "0*0" row (the settings file or a catalog written elsewhere) beside a
// valid one: only the valid tier is drawn, and the command line says why.
TEST_F(CDrawBridgeCmdTest, ATierWithoutSizeIsSkippedWithAWord)
{
    Rows({L"槽式桥架200*100,200*100,2.0,无,0.4", L"槽式桥架200*100,0*0,3.0,无,0.4"});
    Draw(L"0,0\n4000,0\n4000,3000\n\n");
    EXPECT_TRUE(printed(L"第2行桥架的宽高为0*0, 不能绘制, 已跳过."));
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 2);
    EXPECT_EQ(ElbowsByElevation(), (std::map<double, int>{{20.0, 1}}));
}

// A double click gives the same point twice: no tray of no length, and the
// turn after it still gets its elbow.
TEST_F(CDrawBridgeCmdTest, APointPickedTwiceIsIgnored)
{
    Rows({L"槽式桥架200*100,200*100,2.0,无,0.4"});
    Draw(L"0,0\n4000,0\n4000,0\n4000,3000\n\n");
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 2);
    for (const RunEnds& run : AllRuns())
        EXPECT_GT(run.start.distanceTo(run.end), 1000.0);
    EXPECT_EQ(CountOf(OstrelElbow::desc()), 1);
    EXPECT_EQ(Count(L"输入下一点"), 4);
}

TEST_F(CDrawBridgeCmdTest, CancellingTheDragDeletesOnlyTheUnfinishedSegment)
{
    Rows(kThreeTiers, false);
    Draw(L"0,0\n4000,0\n*cancel*\n");
    EXPECT_EQ(CountOf(OstrelBridge::desc()), 3);
    EXPECT_EQ(Count(L"输入下一点"), 2);
    EXPECT_EQ(Count(L"输入起点"), 1);
}
