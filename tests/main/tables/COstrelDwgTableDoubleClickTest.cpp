/*
 * Drives the table editor through a simulated double click with scripted dialog answers, then
 * reads the edited table and its title back from the drawing. Each test builds a 2x2 table with
 * addTable, lets doubleClick run the dialog to its end, and reopens the table for reading. The
 * fixture remembers just the latest title, so titlePoint belongs to the table added last.
 */
#include "main/tables/COstrelDwgTableDoubleClick.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/TablesTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Text.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// A table of two columns 20 wide with a title text whose handle the table
// keeps; the editor's dialogs come from the module's resources.
class COstrelDwgTableDoubleClickTest : public TablesDrawingTest {
protected:
    void SetUp() override
    {
        TablesDrawingTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        // Without WCS_SOURCE_DIR the path is relative to the working directory, so the tests then
        // have to start from the source root or SetUp stops at the load below.
        const std::filesystem::path folder =
            std::filesystem::path(source ? source : ".") / "resources" / "OstrelWeakCurrent_x64";
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.tableedit.rc.json"}));
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        TablesDrawingTest::TearDown();
    }
    cad::ObjectId addTable(OstrelDwgTable* pTable, double dRotation)
    {
        pTable->SetRowColumnCount(2, 2);
        pTable->SetCellText(0, 0, L"名称");
        pTable->SetCellText(0, 1, L"数量");
        pTable->SetCellText(1, 0, L"线缆");
        pTable->SetCellText(1, 1, L"3");
        pTable->SetColumnWidth(0, 20);
        pTable->SetColumnWidth(1, 20);
        pTable->SetRotation(dRotation);
        const cad::ObjectId table = add(pTable);
        // The two columns of 20 make the table 40 wide, so x = 20 puts the title over its middle.
        title_ = add(new cad::Text(cad::Point3d(20, 10, 0), L"工程数量表", cad::ObjectId(), 3.5, 0));
        // The text has to be in the drawing first: only then does it have the handle that is
        // recorded on the table.
        CDrawTableUtil::SetTitleHandles(table, {title_.handle().toString()});
        return table;
    }
    // A double click on the table with the editor's actions.
    void doubleClick(const cad::ObjectId& table, const std::wstring& actions)
    {
        // The script is queued before startEdit because the dialog runs inside that call. The
        // actions must end with a line break, since the closing mark is appended directly to them.
        answers(L"[dialog 250]\n" + actions + L"[end]\n");
        cad::Entity* pEntity = nullptr;
        ASSERT_EQ(cad::openObject(pEntity, table, cad::OpenMode::forRead), cad::Status::ok);
        // The table is passed on while still open for reading. startEdit has to leave it closed,
        // which the next check confirms; the tests open it again right afterwards.
        COstrelDwgTableDoubleClick().startEdit(pEntity, cad::Point3d());
        EXPECT_TRUE(isClosed(table));
    }
    cad::Point3d titlePoint() const
    {
        cad::ObjectGuard<cad::Text> text(title_, cad::OpenMode::forRead);
        return text->position();
    }
    cad::ObjectId title_;
};

// The title moves by half the change of width, in the direction the table runs. A third column of
// 20 widens 40 to 60, so the shift is 10: from (20, 10) to (30, 10) without rotation, and to (20,
// 20) on a table turned by a quarter. Cancel must leave both the columns and the title alone.
TEST_F(COstrelDwgTableDoubleClickTest, TitlesFollowHalfTheChangeOfWidthAlongTheTable)
{
    struct Case {
        const char* what;
        double rotation;
        const wchar_t* actions;
        int columns;
        cad::Point3d title;
    };
    // The arc cosine of 0 is half of pi, a quarter turn in radians.
    const double quarter = std::acos(0.0);
    const Case cases[] = {
        {"OK without a change", 0, L"check 264 off\npress ok\n", 2, {20, 10, 0}},
        {"a column of 20 added", 0, L"check 264 off\ngrid 247 rclick 1,3 -> 添加列\npress ok\n", 3, {30, 10, 0}},
        {"a column added to a turned table", quarter, L"check 264 off\ngrid 247 rclick 1,3 -> 添加列\npress ok\n", 3,
         {20, 20, 0}},
        {"cancel", 0, L"grid 247 rclick 1,3 -> 添加列\npress cancel\n", 2, {20, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one drawing, and every pass adds its own table and title, so an earlier
        // edit cannot shift the values checked here.
        const cad::ObjectId table = addTable(new OstrelDwgTable(), c.rotation);
        doubleClick(table, c.actions);
        cad::ObjectGuard<OstrelDwgTable> edited(table, cad::OpenMode::forRead);
        EXPECT_EQ(edited->GetColumnCount(), c.columns);
        EXPECT_EQ(edited->GetCellText(1, 0), L"线缆");
        EXPECT_NEAR(titlePoint().x, c.title.x, 1e-9);
        EXPECT_NEAR(titlePoint().y, c.title.y, 1e-9);
    }
}

TEST_F(COstrelDwgTableDoubleClickTest, TextHeightsAreEditedOnPaperAndKeptInDrawingUnits)
{
    CDwgScaleUtil::SetScale(1, 50, db());
    const cad::ObjectId table = addTable(new OstrelDwgTable(), 0);
    // The unnamed guard closes the table at the end of this statement; a named one would keep it
    // open for writing while doubleClick tries to open it.
    cad::ObjectGuard<OstrelDwgTable>(table, cad::OpenMode::forWrite)->SetFontHeight(175);
    // At 1:50 the stored 175 must appear as 175 / 50 = 3.5, and the 5 typed in must be stored as 5
    // * 50 = 250. The shown value is checked by the script itself, hence the look at the driver's
    // failures at the end.
    doubleClick(table, L"check 264 off\nexpect 260 = 3.5\nset 260 = 5\npress ok\n");
    cad::ObjectGuard<OstrelDwgTable> edited(table, cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(edited->GetFontHeight(), 250.0);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(COstrelDwgTableDoubleClickTest, ARegionTableTakesTheEditorsRegionFlag)
{
    auto* pRegion = new OstrelDwgRegionTable();
    // Starts as true, so a false afterwards can come just from the box cleared in the dialog.
    pRegion->SetShowRegion(true);
    const cad::ObjectId table = addTable(pRegion, 0);
    doubleClick(table, L"check 264 off\ncheck 284 off\npress ok\n");
    cad::ObjectGuard<OstrelDwgRegionTable> edited(table, cad::OpenMode::forRead);
    EXPECT_FALSE(edited->GetShowRegion());
}

} // namespace
