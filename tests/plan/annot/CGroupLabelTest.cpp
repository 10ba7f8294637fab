// Group labels: the item grid, the stored record lists, the dialogs and the
// command, answered by the script.

#include "plan/shell/CAddGroupDimensionDlg.h"
#include "plan/shell/CCreateWcDimensionCmd.h"
#include "plan/shell/CDynamicControlUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDimensionItem.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/DrawingTestFixture.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include "host/platform/CodePage.h"
#include "host/ui/Button.h"
#include "host/ui/Grid.h"
#include "host/ui/StaticText.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

// Covers group labels from their stored text form to the finished entity. Items are formatted into
// record lists, kept in the settings file, loaded by the dialog, shown in a grid and read back
// from it, and at last placed in the drawing by the command. The early tests need no drawing and
// call the static helpers or the dialog's settings methods directly. The command tests share the
// settings file with the dialog, so the fixture writes the item lists there before a dialog is
// built, and the scripts give the dialog steps first and the picked points after them.
CDimensionItem CatalogItem(const std::wstring& name, const std::wstring& kind, double length, int count,
                           const std::wstring& remark = L"")
{
    CDimensionItem item;
    item.m_strText = name;
    item.m_strMaterialName = name + L"材料";
    item.m_strSpec = L"4x25";
    item.m_strUnit = L"m";
    item.m_dLength = length;
    item.m_nCount = count;
    item.m_strRemark = remark;
    item.m_strKind = kind;
    return item;
}

// A custom text keeps the other fields at their defaults; the flag is what sets it apart from a
// catalog item when it is stored and shown.
CDimensionItem CustomItem(const std::wstring& text)
{
    CDimensionItem item;
    item.m_strText = text;
    item.m_bPlainText = true;
    return item;
}

void ExpectSameItems(const std::vector<CDimensionItem>& actual, const std::vector<CDimensionItem>& expected)
{
    // Stops the helper on a length mismatch, so that the loop cannot index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].m_strText, expected[i].m_strText);
        EXPECT_EQ(actual[i].m_strMaterialName, expected[i].m_strMaterialName);
        EXPECT_EQ(actual[i].m_strSpec, expected[i].m_strSpec);
        EXPECT_EQ(actual[i].m_strUnit, expected[i].m_strUnit);
        EXPECT_DOUBLE_EQ(actual[i].m_dLength, expected[i].m_dLength);
        EXPECT_EQ(actual[i].m_nCount, expected[i].m_nCount);
        EXPECT_EQ(actual[i].m_strRemark, expected[i].m_strRemark);
        EXPECT_EQ(actual[i].m_strKind, expected[i].m_strKind);
        EXPECT_EQ(actual[i].m_bPlainText, expected[i].m_bPlainText);
    }
}

TEST(CGroupLabelRecordsTest, RecordListsRoundTrip)
{
    const std::vector<CDimensionItem> items{CatalogItem(L"电缆", L"线缆", 25, 1), CustomItem(L"见系统图"),
                                            CatalogItem(L"探测器", L"设备", 0, 0, L"吸顶")};
    const std::wstring stored = CAddGroupDimensionDlg::FormatItems(items);
    // Nine fields per record: text, material, spec, unit, length with two decimals, count, remark,
    // kind and the custom flag as 0 or 1. Commas part the fields and semicolons the records, with
    // none after the last. The order is the file format, so changing it would misread lists
    // already stored.
    EXPECT_EQ(stored, L"电缆,电缆材料,4x25,m,25.00,1,,线缆,0;见系统图,,,,0.00,0,,,1;"
                      L"探测器,探测器材料,4x25,m,0.00,0,吸顶,设备,0");
    // The lengths 25 and 0 survive two decimals; a length with a third decimal would come back
    // rounded.
    ExpectSameItems(CAddGroupDimensionDlg::ParseItems(stored), items);
    // An empty string means no items, not one record of empty fields.
    EXPECT_TRUE(CAddGroupDimensionDlg::ParseItems(L"").empty());
    EXPECT_TRUE(CAddGroupDimensionDlg::FormatItems({}).empty());
}

TEST(CGroupLabelRecordsTest, RecordsWithoutNineFieldsAreSkipped)
{
    // A text with a comma splits its record; a list cut short loses only
    // its broken last record.
    const auto items = CAddGroupDimensionDlg::ParseItems(L"甲,乙,丙,丁,1.00,2,,线缆,0;a,b;x,,,,0.00,0,,,TRUE;"
                                                         L"y,,,,0.00,0,,,1;z,,,");
    // Of the five records, "a,b" has two fields and "z,,," has four, so both drop out. The ones
    // starting with 甲, x and y have nine each and remain, in their order.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strText, L"甲");
    EXPECT_FALSE(items[1].m_bPlainText) << "only \"1\" marks a custom text";
    EXPECT_TRUE(items[2].m_bPlainText);
}

TEST(CGroupLabelRecordsTest, LongListsAreReadWhole)
{
    std::vector<CDimensionItem> items;
    for (int i = 0; i < 60; ++i)
        items.push_back(CatalogItem(L"电缆" + std::to_wstring(i), L"线缆", i, 1));
    const std::wstring stored = CAddGroupDimensionDlg::FormatItems(items);
    // Makes sure the list is long enough for the test to mean something, should the items ever get
    // shorter.
    ASSERT_GT(stored.size(), 1000u);
    CIniFile settings(CAppDirectoryUtility::GetIniFilePath());
    // A section of its own leaves the dialog's real lists alone.
    settings.SetValueOfKey(L"AddGroupDimensionDlgLong", L"TopDmsItems", stored);
    std::wstring read;
    // The last argument is the length limit of the read. A list cut short would lose its later
    // records without an error, so callers reading item lists have to pass a large limit.
    settings.GetValueOfKey(L"AddGroupDimensionDlgLong", L"TopDmsItems", read, std::numeric_limits<int>::max());
    EXPECT_EQ(CAddGroupDimensionDlg::ParseItems(read).size(), 60u);
}

// The four keys of [AddGroupDimensionDlg]: what LoadSettings reads,
// SaveSettings writes back the same; a key that is missing keeps its value.
TEST(CGroupLabelSettingsTest, TheFourKeysReadAndWriteTheSection)
{
    const CIniFile settings(CAppDirectoryUtility::GetIniFilePath());
    const std::wstring top = L"电缆,电缆材料,4x25,m,25.00,1,,线缆,0;见系统图,,,,0.00,0,,,1";
    settings.SetValueOfKey(L"AddGroupDimensionDlg", L"bHasLeader", 0);
    settings.SetValueOfKey(L"AddGroupDimensionDlg", L"TopDmsItems", top);
    settings.SetValueOfKey(L"AddGroupDimensionDlg", L"BottomDmsItems", L"");
    settings.SetValueOfKey(L"AddGroupDimensionDlg", L"SubSystem", L"门禁");
    CAddGroupDimensionDlg dialog;
    // Loading and saving work on the dialog object alone; no window is created here.
    dialog.LoadSettings();
    // The file is changed behind the dialog's back, so SaveSettings cannot pass by writing
    // nothing: the old values must come from its members.
    settings.SetValueOfKey(L"AddGroupDimensionDlg", L"bHasLeader", 1);
    settings.SetValueOfKey(L"AddGroupDimensionDlg", L"TopDmsItems", L"");
    settings.SetValueOfKey(L"AddGroupDimensionDlg", L"SubSystem", L"FAS");
    dialog.SaveSettings();
    std::wstring text;
    for (const auto& [key, value] : {std::pair{L"bHasLeader", std::wstring(L"0")}, {L"TopDmsItems", top},
                                     {L"BottomDmsItems", std::wstring()}, {L"SubSystem", std::wstring(L"门禁")}}) {
        // The key must exist even when its value is empty, as for the bottom list.
        EXPECT_TRUE(settings.GetValueOfKey(L"AddGroupDimensionDlg", key, text, std::numeric_limits<int>::max()));
        EXPECT_EQ(text, value) << cad::toUtf8(key);
    }
}

TEST(CDynamicControlUtilTest, GridShowsItemsAndReadsTheEditsBack)
{
    cad::Grid grid;
    std::vector<CDimensionItem> items{CatalogItem(L"电缆", L"线缆", 12.5, 3), CustomItem(L"见系统图"),
                                      CatalogItem(L"管", L"防护材料", 2.456, 1)};
    CDynamicControlUtil::FillDimensionItemGrid(grid, items);
    // Row 0 is the header, so item i stands in row i + 1 and three items give four rows.
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.columnCount(), 7);
    EXPECT_EQ(grid.itemText(0, 4), L"数量");
    // The grid shows at most two decimals and drops trailing zeros, unlike the stored records:
    // 12.5 stays 12.5, and 2.456 becomes 2.46.
    EXPECT_EQ(grid.itemText(1, 4), L"12.5");
    EXPECT_EQ(grid.itemText(3, 4), L"2.46");
    // A custom text has no kind to show, so column 0 carries a fixed caption and the text itself
    // goes into column 6, where catalog items have their remark.
    EXPECT_EQ(grid.itemText(2, 0), L"自定义文字");
    EXPECT_EQ(grid.itemText(2, 6), L"见系统图");
    EXPECT_TRUE(grid.itemState(1, 3) & cad::GridCell::kReadOnly);
    EXPECT_FALSE(grid.itemState(1, 4) & cad::GridCell::kReadOnly);

    // Leading digits count and the rest is ignored, so 7m reads as 7, while abc has none and reads
    // as 0.
    grid.setItemText(1, 5, L"7m");
    grid.setItemText(2, 6, L"改后文字");
    grid.setItemText(3, 5, L"abc");
    grid.setItemText(3, 4, L"3");
    CDynamicControlUtil::ReadDimensionItemGrid(grid, items);
    EXPECT_EQ(items[0].m_nCount, 7);
    EXPECT_EQ(items[1].m_strText, L"改后文字");
    // Column 6 was edited, but in a custom row that is the text, so the remark must stay empty.
    EXPECT_EQ(items[1].m_strRemark, L"");
    EXPECT_EQ(items[2].m_nCount, 0);
    EXPECT_DOUBLE_EQ(items[2].m_dLength, 3.0);

    // Refilling discards the old rows; an empty list leaves the header alone.
    CDynamicControlUtil::FillDimensionItemGrid(grid, {});
    EXPECT_EQ(grid.rowCount(), 1);
    // A grid with more rows than the list does not read past the list.
    CDynamicControlUtil::FillDimensionItemGrid(grid, items);
    std::vector<CDimensionItem> shorter(items.begin(), items.begin() + 1);
    // The grid still holds three item rows, and reading must stop after the single item of the
    // list.
    CDynamicControlUtil::ReadDimensionItemGrid(grid, shorter);
    EXPECT_EQ(shorter.size(), 1u);
}

class CCreateWcDimensionCmdTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        RegisterAnnotationClasses();
        ASSERT_TRUE(LoadAnnotationResources());
        CIniFile settings(CAppDirectoryUtility::GetIniFilePath());
        // One custom text in the top list, because OK is refused while both lists are empty. The
        // lead line setting is not reset here, so tests that depend on it set it themselves.
        settings.SetValueOfKey(L"AddGroupDimensionDlg", L"TopDmsItems", L"见系统图,,,,0.00,0,,,1");
        settings.SetValueOfKey(L"AddGroupDimensionDlg", L"BottomDmsItems", L"");
    }
    std::vector<cad::ObjectId> labels() const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<OstrelWcDimension>(id, cad::OpenMode::forRead))
                found.push_back(id);
        return found;
    }
};

TEST_F(CCreateWcDimensionCmdTest, TheSeparatorIsRedWhileALeadLineIsAskedFor)
{
    const cad::ColorRef red = cad::rgb(255, 0, 0);
    const cad::ColorRef white = cad::rgb(255, 255, 255);
    for (int stored : {1, 0}) {
        // Must be written before the dialog is built, which takes its opening state from the file.
        CIniFile(CAppDirectoryUtility::GetIniFilePath()).SetValueOfKey(L"AddGroupDimensionDlg", L"bHasLeader", stored);
        CAddGroupDimensionDlg dialog;
        ASSERT_TRUE(dialog.create());
        auto* separator = dialog.controlAs<cad::StaticText>(204);
        auto* leadLine = dialog.controlAs<cad::Button>(217);
        ASSERT_TRUE(separator && leadLine);
        EXPECT_EQ(separator->textColor(), stored ? red : white) << "as the dialog opens";
        // Two clicks, there and back: starting from 1 the colour goes white, then red; starting
        // from 0 it goes red, then white.
        for (cad::ColorRef expected : {stored ? white : red, stored ? red : white}) {
            leadLine->onLButtonDown({1, 1});
            EXPECT_EQ(separator->textColor(), expected);
        }
        dialog.destroy();
    }
}

TEST_F(CCreateWcDimensionCmdTest, LabelsFollowThePicksUntilCancelled)
{
    // With a lead line a label takes two picks, so four points make two labels, and the cancel at
    // the next start point ends the loop without undoing them.
    answers(L"[dialog 203]\ncheck 217 on\nselect 466 = FAS\nclick ok\n[end]\n0,0\n100,100\n100,0\n0,50\n*cancel*\n");
    CCreateWcDimensionCmd().Execute();
    const auto found = labels();
    ASSERT_EQ(found.size(), 2u);
    cad::ObjectGuard<OstrelWcDimension> first(found[0], cad::OpenMode::forRead);
    // The picks rise at 45 degrees, yet the label stays level: the second pick decides just
    // between rightward, 0, and leftward, pi. The other label goes from x 100 to 0 and so gets pi,
    // although it also rises by 50.
    EXPECT_DOUBLE_EQ(first->GetRotation(), 0.0);
    EXPECT_TRUE(first->HasLeadLine());
    EXPECT_EQ(first->GetSubSystemName(), L"FAS");
    EXPECT_EQ(first->layer(), L"标注");
    cad::ObjectGuard<OstrelWcDimension> second(found[1], cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(second->GetRotation(), std::numbers::pi) << "picked leftward";
    EXPECT_TRUE(printed(L"拾取终点:"));
}

TEST_F(CCreateWcDimensionCmdTest, WithoutLeadLineOnePickPerLabel)
{
    // Here one point completes a label, so the cancel already answers the prompt for the second
    // one.
    answers(L"[dialog 203]\ncheck 217 off\nselect 466 = 广播\nclick ok\n[end]\n10,20\n*cancel*\n");
    CCreateWcDimensionCmd().Execute();
    const auto found = labels();
    ASSERT_EQ(found.size(), 1u);
    cad::ObjectGuard<OstrelWcDimension> label(found[0], cad::OpenMode::forRead);
    EXPECT_FALSE(label->HasLeadLine());
    EXPECT_EQ(label->GetSatrtPoint(), cad::Point3d(10, 20, 0));
    EXPECT_EQ(label->GetSubSystemName(), L"广播");
    EXPECT_TRUE(printed(L"拾取插入点:"));
    EXPECT_FALSE(printed(L"拾取终点:"));
    std::wstring leader;
    // OK also saves the choice, so the next dialog opens with the box cleared.
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"AddGroupDimensionDlg", L"bHasLeader", leader);
    EXPECT_EQ(leader, L"0");
}

TEST_F(CCreateWcDimensionCmdTest, DialogMessagesKeepItOpen)
{
    // Move to the other list twice (the second time the list is empty),
    // move up at the top, move down at the bottom, delete everything, then
    // OK with both lists empty.
    answers(L"[dialog 203]\n"
            L"click 287\nclick 287\n"
            L"grid 244 select 1,0\nclick 249\nclick 248\n"
            L"click 247\nclick ok\nclick cancel\n[end]\n");
    CCreateWcDimensionCmd().Execute();
    std::vector<std::wstring> shown;
    for (const std::wstring& line : cad::UiDriver::current().transcript())
        if (line.starts_with(L"message box:"))
            shown.push_back(line.substr(line.find(L": ") + 2));
    // SetUp leaves one record on top. The first click on 287 moves it down and the second finds
    // nothing to move. As the sole row of grid 244 it is both first and last, so 249 and 248 are
    // each refused. After 247 deletes it, OK complains and the dialog stays open until Cancel.
    const std::vector<std::wstring> expected{L"\n没有记录可以移动!", L"该记录已经在顶端了.", L"该记录已经在底端了.",
                                             L"尚未选择需要的标注类型."};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(labels().empty());
}

} // namespace
