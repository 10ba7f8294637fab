/*
 * Checks the status bar pane that shows the drawing scale: how new documents get a scale and a
 * pane through the document reactor, how the pane's menu changes the information scale, and how
 * refresh and removal treat other panes. The fixture loads the module's resources and writes
 * settings of 5 and 200, so a scale taken from the settings can be told from one stored in a
 * drawing. Menu and dialog answers are queued before each click, because the click handler uses
 * them up at once.
 */
#include "main/shell/CDwgScalePaneItem.h"
#include "main/shell/CStatusBarUtil.h"
#include "main/shell/CWeakCurrentDocReactor.h"

#include "main/MainSettingsFile.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/ui/Resources.h"
#include "host/ui/StatusBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

// A pair of zeros stands for a drawing without a scale record; the tests store only positive
// scales, so the two cannot be confused.
std::pair<int, int> DrawingScale(cad::Database* db)
{
    int info = 0, label = 0;
    if (!CDwgScaleUtil::GetScale(info, label, db))
        return {0, 0};
    return {info, label};
}

} // namespace

// A drawing without a scale record and the module's resources.
class CDwgScalePaneTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Without the variable the path is relative, so the tests then have to be started from the
        // source folder.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "resources" /
                                             "OstrelWeakCurrent_x64";
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        // A fatal failure in SetUp makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(cad::Resources::instance().loadFile(L"OstrelWeakCurrent_x64",
                                                        folder / "OstrelWeakCurrent_x64.rc.json"));
        WriteMainSettings(L"[SetDwgScaleDlg]\r\nInfoDwgScale=5\r\nLabelDwgScale=200\r\n");
    }
    void TearDown() override
    {
        // Done before the base TearDown, while doc_ can still be used.
        CStatusBarUtil::RemoveAllPanes(doc_);
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        DrawingTest::TearDown();
    }
    // Looks at the first pane only and gives null if that is of another kind, so a test must add
    // the scale pane first before it calls Click.
    CDwgScalePaneItem* ScalePane() const
    {
        return dynamic_cast<CDwgScalePaneItem*>(doc_->drawingStatusBar().pane(0));
    }
    void Click()
    {
        ScalePane()->onLButtonDown({10, 5});
    }
};

TEST_F(CDwgScalePaneTest, ANewDrawingTakesTheSettingsScaleAndAPaneWhileTheCurrentOneIsLeftAlone)
{
    CreateWeakCurrentDocReactor();
    CreateWeakCurrentDocReactor(); // one reactor only
    cad::Document* created = cad::DocumentManager::instance().newDocument();
    EXPECT_EQ(DrawingScale(created->database()), std::make_pair(5, 200));
    EXPECT_EQ(DrawingScale(db()), std::make_pair(0, 0)) << "the drawing current while the new one was made";
    ASSERT_EQ(created->drawingStatusBar().count(), 1);
    const cad::StatusPane* pane = created->drawingStatusBar().pane(0);
    EXPECT_EQ(pane->text(), L"比例1:5");
    EXPECT_EQ(pane->toolTip(), L"设置图形比例");
    EXPECT_EQ(pane->style(), CStatusBarUtil::kPopOutStyle);
    EXPECT_EQ(pane->minWidth(), cad::StatusBar::textWidth(L"比例1:5"));

    // The current drawing now has a scale of its own, yet the next document still gets 5 and 200:
    // the values come from the settings and not from the drawing that was current.
    CDwgScaleUtil::SetScale(7, 70, db());
    cad::Document* opened = cad::DocumentManager::instance().newDocument();
    EXPECT_EQ(DrawingScale(opened->database()), std::make_pair(5, 200));
    cad::DocumentManager::instance().closeDocument(opened);
    cad::DocumentManager::instance().closeDocument(created);
    DeleteWeakCurrentDocReactor();
    cad::Document* later = cad::DocumentManager::instance().newDocument();
    EXPECT_EQ(DrawingScale(later->database()), std::make_pair(0, 0)) << "no reactor after it was deleted";
    EXPECT_EQ(later->drawingStatusBar().count(), 0);
}

TEST_F(CDwgScalePaneTest, TheMenuSetsTheInformationScaleKeepingTheLabelScale)
{
    CStatusBarUtil::AddDwgScalePane(doc_);
    EXPECT_EQ(ScalePane()->text(), L"未设置绘图比例");

    answers(L"[menu] 1:200\n");
    Click();
    EXPECT_EQ(DrawingScale(db()), std::make_pair(200, 100)) << "without a record the label scale is 100";
    EXPECT_EQ(ScalePane()->text(), L"比例1:200");

    // A label scale of 300 tells keeping the stored value apart from falling back to 100.
    CDwgScaleUtil::SetScale(1, 300, db());
    answers(L"[menu] 32774\n");
    Click();
    EXPECT_EQ(DrawingScale(db()), std::make_pair(1000, 300));

    answers(L"");
    Click();
    EXPECT_EQ(DrawingScale(db()), std::make_pair(1000, 300)) << "nothing chosen";

    const std::wstring settings = ReadMainSettings();
    // The dialog is expected to open with 1 and 100, neither the drawing's 1000 and 300 nor the 5
    // and 200 of the settings.
    answers(L"[menu] 输入比例\n[dialog 201]\nexpect 241 = 1\nexpect 217 = 100\nset 217 = 7\nset 241 = 250\npress ok\n"
            L"[end]\n");
    Click();
    // Exactly one failure, from the attempt to set 217, also means that both expected opening
    // values were found.
    EXPECT_EQ(cad::UiDriver::current().failures(), 1) << "the label scale cannot be typed";
    EXPECT_EQ(DrawingScale(db()), std::make_pair(250, 300));
    EXPECT_EQ(ScalePane()->text(), L"比例1:250");
    EXPECT_EQ(ReadMainSettings(), settings) << "the settings stay";

    answers(L"[menu] 输入比例\n[dialog 201]\npress cancel\n[end]\n");
    Click();
    EXPECT_EQ(DrawingScale(db()), std::make_pair(250, 300));
}

TEST_F(CDwgScalePaneTest, TheRefreshFindsTheScalePaneAmongOthersAndRemovalTakesOnlyIt)
{
    cad::StatusPane other;
    other.setText(L"别的");
    // Added first, so it takes index 0 and the scale pane index 1; the refresh has to look past
    // the first pane.
    doc_->drawingStatusBar().add(&other);
    CStatusBarUtil::AddDwgScalePane(doc_);
    CDwgScaleUtil::SetScale(50, 100, db());
    CStatusBarUtil::UpdateDwgScalePane(doc_);
    EXPECT_EQ(other.text(), L"别的");
    EXPECT_EQ(doc_->drawingStatusBar().pane(1)->text(), L"比例1:50");

    // Whatever the name suggests, a pane of another kind stays in the bar.
    CStatusBarUtil::RemoveAllPanes(doc_);
    EXPECT_EQ(doc_->drawingStatusBar().count(), 1);
    EXPECT_EQ(doc_->drawingStatusBar().pane(0), &other);
    // The bar holds a pointer to this local pane, so it has to be taken out before the test body
    // ends and the pane is destroyed.
    doc_->drawingStatusBar().remove(&other);
}
