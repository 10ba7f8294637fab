/*
 * Tests the dialog that edits a list of quantity lines in grid 247, from showing them to handing
 * them back on OK. Most tests go through Edit, which queues a script, fills the dialog and runs
 * it, and some then compare the message boxes in order. ReadRows and DefaultItem are also tested
 * directly, without opening the dialog.
 */
#include "plan/library/CBlkGcslDlg.h"
#include "plan/library/CSetEntityGcslCmd.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Items = std::vector<CGcslItem>;

// Spec and remark are not set here. The sub-system and material type are the same for all rows, so
// a test that needs others changes the line afterwards.
CGcslItem GcslRow(const wchar_t* name, double quantity, const wchar_t* unit = L"个")
{
    CGcslItem line;
    line.m_strName = name;
    line.m_strUnit = unit;
    line.m_dQuantity = quantity;
    line.m_strSubSystemName = L"FAS";
    line.m_strMaterialType = L"设备";
    return line;
}

} // namespace

// The quantity dialog on the resources of its part file, answered by scripts.
class CBlkGcslDlgTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        // The part file is loaded under the module's own name, so that name is unloaded first, and
        // again in TearDown.
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            L"OstrelWeakCurrentPlane_x64", std::filesystem::path(source ? source : ".") / "resources" /
                                               "OstrelWeakCurrentPlane_x64" /
                                               "OstrelWeakCurrentPlane_x64.gcsl.rc.json"));
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        DrawingTest::TearDown();
    }
    // The lines after the dialog: OK gives them, cancel the empty list.
    Items Edit(const Items& items, const std::wstring& actions)
    {
        // The script must be queued before doModal runs. An empty result can mean either cancel or
        // OK on an emptied grid; callers tell them apart by the script they passed.
        answers(L"[dialog 337]\n" + actions + L"[end]\n");
        CBlkGcslDlg dialog;
        dialog.SetItems(items);
        // The default has its own name, 默认, so a test can tell it from a copied line.
        dialog.SetDefaultItem(GcslRow(L"默认", 1));
        Items edited;
        if (dialog.doModal() == cad::Dialog::kOk)
            dialog.GetItems(edited);
        return edited;
    }
    static std::vector<std::wstring> Messages()
    {
        std::vector<std::wstring> shown;
        // The prefix is cut off and the order kept, so a test can compare the exact sequence of
        // messages.
        const std::wstring prefix = L"message box: ";
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (const auto at = line.find(prefix); at != std::wstring::npos)
                shown.push_back(line.substr(at + prefix.size()));
        return shown;
    }
};

TEST_F(CBlkGcslDlgTest, TheGridShowsTheLinesAndOkGivesThemBack)
{
    Items lines{GcslRow(L"按钮", 1.5), GcslRow(L"线缆", 2, L"米")};
    lines[1].m_strSubSystemName = L"广播";
    // Row 0 is the header and column 0 the line number, so the first item is in row 1. Column 4
    // holds the quantity, 6 the sub-system and 7 the material type.
    const Items edited = Edit(lines, L"expect 247 0,1 = 工程名称\nexpect 247 0,7 = 材料类型\nexpect 247 1,0 = 1\n"
                                     L"expect 247 1,4 = 1.5\nexpect 247 2,4 = 2\nexpect 247 2,6 = 广播\n"
                                     L"grid 247 edit 1,4 = 0.5\n"
                                     L"grid 247 edit 1,6 = 门禁\ngrid 247 edit 2,7 = 线槽\ngrid 247 edit 2,6 = 无此系统\n"
                                     L"press ok\n");
    // The one failed step is the edit of cell 2,6 to 无此系统; the line keeps 广播, as checked below.
    EXPECT_EQ(cad::UiDriver::current().failures(), 1) << "a name no list offers is refused";
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[0].m_strName, L"按钮");
    EXPECT_EQ(edited[0].m_dQuantity, 0.5);
    EXPECT_EQ(edited[0].m_strSubSystemName, L"门禁");
    EXPECT_EQ(edited[1].m_strSubSystemName, L"广播");
    EXPECT_EQ(edited[1].m_strMaterialType, L"线槽");
}

TEST(CBlkGcslDlgRows, TrailingBlanksOfNamesAndUnitsGoLeadingOnesStay)
{
    cad::Grid grid;
    grid.setRowCount(2);
    grid.setColumnCount(8);
    // One fixed row and one fixed column, as in the dialog's grid, keep the header and the line
    // number apart from the data.
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
    // The cells in order: line number, name, spec, unit, quantity, remark, sub-system and material
    // type.
    const wchar_t* const cells[] = {L"1", L"  按钮  ", L" 规格 ", L"米 ", L"2", L" 备注 ", L"FAS", L"设备"};
    for (int col = 0; col < 8; ++col)
        grid.setItemText(1, col, cells[col]);
    Items read;
    // An empty text means that the rows were read without an objection.
    EXPECT_EQ(CBlkGcslDlg::ReadRows(grid, read), L"");
    ASSERT_EQ(read.size(), 1u);
    // Just the trailing blanks go, so the two leading ones survive. Spec and remark below keep
    // their blanks on both sides.
    EXPECT_EQ(read[0].m_strName, L"  按钮");
    EXPECT_EQ(read[0].m_strUnit, L"米");
    EXPECT_EQ(read[0].m_strSpec, L" 规格 ");
    EXPECT_EQ(read[0].m_strRemark, L" 备注 ");
}

TEST_F(CBlkGcslDlgTest, RowsWithoutNameUnitOrQuantityAreRefusedAndTheDialogStays)
{
    // Text that is no number and a quantity of 0 get the same message. Buttons 372 and 373, which
    // add and delete lines, run the checks too, so an invalid row blocks them as well as OK.
    const Items edited = Edit({GcslRow(L"按钮", 1)},
                              L"grid 247 edit 1,4 = abc\npress ok\n[message] press ok\ngrid 247 edit 1,4 = 0\n"
                              L"press ok\n[message] press ok\ngrid 247 edit 1,4 = 3\ngrid 247 edit 1,3 =\n"
                              L"press 372\n[message] press ok\ngrid 247 edit 1,3 = 套\ngrid 247 edit 1,1 =\n"
                              L"press 373\n[message] press ok\ngrid 247 edit 1,1 = 按钮\npress ok\n");
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"数量不允许为空", L"数量不允许为空", L"单位不允许为空",
                                                     L"名称不允许为空"}));
    // Still one line: the refused press of 372 added nothing.
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0].m_strUnit, L"套");
    EXPECT_EQ(edited[0].m_dQuantity, 3.0);
}

TEST_F(CBlkGcslDlgTest, AddCopiesTheLastLineOrTheDefaultAndDeleteAsksFirst)
{
    // Button 372 copies 二 with its quantity 2 into row 3. Deleting without a selection only asks
    // for one. Answering no to the confirmation keeps the line and brings up that same request,
    // hence the two message steps in a row; the line is then selected again and deleted, which
    // leaves 二 twice.
    Items edited = Edit({GcslRow(L"一", 1), GcslRow(L"二", 2)},
                        L"press 372\nexpect 247 3,1 = 二\nexpect 247 3,4 = 2\npress 373\n[message] press ok\n"
                        L"grid 247 select 1,2\npress 373\n[message] press no\n[message] press ok\n"
                        L"grid 247 select 1,2\npress 373\n[message] press yes\nexpect 247 1,1 = 二\npress ok\n");
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"请选择需要删除的行", L"确实要删除所选内容?删除不可撤销",
                                                     L"请选择需要删除的行", L"确实要删除所选内容?删除不可撤销"}));
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[0].m_strName, L"二");
    EXPECT_EQ(edited[1].m_strName, L"二");

    edited = Edit({GcslRow(L"一", 1)}, L"grid 247 select 1,1\npress 373\n[message] press yes\npress 372\n"
                                      L"expect 247 1,1 = 默认\npress ok\n");
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0].m_strName, L"默认") << "added to an empty list: the default line";

    // OK on a grid without lines is accepted and gives an empty list.
    edited = Edit({GcslRow(L"一", 1)}, L"grid 247 select 1,1\npress 373\n[message] press yes\npress ok\n");
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(Edit({GcslRow(L"一", 1)}, L"press cancel\n").empty());
}

TEST_F(CBlkGcslDlgTest, TheDefaultLineNamesTheBlockOfAReferenceAndADeviceOtherwise)
{
    const cad::ObjectId block =
        CBlockUtil::AddBlockDef(L"火灾报警按钮", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 5)}, db());
    auto* reference = new cad::BlockReference({10, 10, 0}, block);
    const CGcslItem forBlock = CSetEntityGcslCmd::DefaultItem(reference);
    // The reference was never added to the drawing, so the test owns it and has to free it.
    delete reference;
    cad::Line line({0, 0, 0}, {1, 0, 0});
    const CGcslItem forLine = CSetEntityGcslCmd::DefaultItem(&line);
    EXPECT_EQ(forBlock.m_strName, L"火灾报警按钮");
    EXPECT_EQ(forLine.m_strName, L"设备名称");
    // Apart from the name, both defaults must agree in the fields checked here.
    for (const CGcslItem& item : {forBlock, forLine}) {
        EXPECT_EQ(item.m_strUnit, L"个");
        EXPECT_EQ(item.m_dQuantity, 1.0);
        EXPECT_EQ(item.m_strSubSystemName, L"PDS");
        EXPECT_EQ(item.m_strMaterialType, L"设备");
        EXPECT_EQ(item.m_strSpec, L"");
    }
}
