/*
 * The conduit catalog is edited through scripted dialogs, and the results are read back from the
 * database, the settings file and the stored current type. A test usually reads Rows first, runs
 * its script, then compares a fresh read with the first one. Row 0 of the grid is the header, so
 * grid row n is rows[n - 1]. Besides the database, the add dialog's defaults and the current type
 * outlive a dialog, so tests that rely on them set or reset them.
 */
#include "plan/library/CPipeManageDlg.h"

#include "PipeLibTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/CPipeDbUtil.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"
#include "appcommon/projectdb/CSBCLDbUtil.h"

#include "common/base/CIniFile.h"

#include <fstream>
#include <vector>

// The conduit catalog dialogs on a copy of the staged database, answered by
// scripts. The add dialog's remembered values live in the suite's shared
// settings file: each test that depends on them sets them first.
class CPipeManageDlgTest : public PipeLibTest {
protected:
    CPipeManageDlgTest() : PipeLibTest("pipelib-catalog") {}
    static std::vector<CPipe> Rows()
    {
        std::vector<CPipe> pipes;
        CPipeDbUtil::GetPipes(true, pipes);
        return pipes;
    }
    // The result points into the caller's vector, so that vector has to outlive it. Among rows of
    // the same name the first one is returned, and null means that no row has the name.
    static const CPipe* Named(const std::vector<CPipe>& rows, const std::wstring& name)
    {
        for (const CPipe& row : rows)
            if (row.Name == name)
                return &row;
        return nullptr;
    }
    static void run()
    {
        CPipeManageDlg dialog;
        dialog.doModal();
    }
    // The settings file without its [AddEditPipeDlg] section.
    static void ForgetAddDefaults()
    {
        const std::filesystem::path path = cad::fsPath(CAppDirectoryUtility::GetIniFilePath());
        std::ifstream in(path, std::ios::binary);
        std::string kept, line;
        bool inSection = false;
        while (std::getline(in, line)) {
            // Each line that starts with '[' decides the state again: the searched header switches
            // skipping on and is itself dropped, and the next header switches it off and is kept.
            // rfind with position 0 only tests the start of the line.
            if (!line.empty() && line[0] == '[')
                inSection = line.rfind("[AddEditPipeDlg]", 0) == 0;
            if (!inSection)
                kept += line + "\n";
        }
        // The input is closed before the same file is opened again and truncated.
        in.close();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kept;
    }
};

TEST_F(CPipeManageDlgTest, GridShowsEveryTypeWithColourAndFormats)
{
    const std::vector<CPipe> rows = Rows();
    // The script reads grid row 12, so fewer rows would make its expectations meaningless.
    ASSERT_GE(rows.size(), 12u);
    // Columns 8 and 10 show two decimals, with the sign kept as in -0.70, while column 9 shows the
    // colour as its index.
    answers(L"[dialog 269]\n"
            L"expect 247 0,9 = 颜色\n"
            L"expect 247 1,1 = 焊接钢管\n"
            L"expect 247 1,8 = 0.30\n"
            L"expect 247 1,9 = 2\n"
            L"expect 247 1,10 = 3.00\n"
            L"expect 247 9,1 = FAS总线\n"
            L"expect 247 12,10 = -0.70\n"
            L"press cancel\n"
            L"[end]\n");
    run();
    EXPECT_EQ(Failures(), 0);
}

TEST_F(CPipeManageDlgTest, AddStartsFromBuiltInValuesThenRemembersTheLastAdd)
{
    // Values remembered from an earlier add would otherwise replace the built-in ones that the
    // first dialog is expected to show.
    ForgetAddDefaults();
    const std::size_t before = Rows().size();
    // The first dialog is refused four times, for name, project name, specification and number,
    // and stays open until its values pass. The second one opens with the values just added; it is
    // refused for its unit and then cancelled, so it adds no row.
    answers(L"[dialog 269]\n"
            L"press 372\n"
            L"[dialog 272]\n"
            L"expect caption = 添加导线类型\n"
            L"expect 444 = [数量]*[根数]\n"
            L"expect 487 = Continuous\n"
            L"expect 447 = 红\n"
            L"press ok\n"
            L"[message] press ok\n" // 名称不能为空!
            L"set 434 = 镀锌管  \n"
            L"press ok\n"
            L"[message] press ok\n" // 工程名称不能为空.
            L"set 435 = 新设镀锌管\n"
            L"press ok\n"
            L"[message] press ok\n" // 规格型号不能为空.
            L"set 394 = SC40\n"
            L"set 440 = m\n"
            L"set 402 = -1\n"
            L"press ok\n"
            L"[message] press ok\n" // the number check
            L"set 402 = 0.35\n"
            L"set 217 = 3\n"
            L"select 447 = 3\n"
            L"press ok\n"
            L"[end]\n"
            L"press 372\n"
            L"[dialog 272]\n"
            L"expect 440 = m\n"
            L"expect 394 = SC40\n"
            L"expect 402 = 0.35\n"
            L"expect 217 = 3\n"
            L"set 434 = 另一类型\n"
            L"set 435 = 新设\n"
            L"set 440 = \n"
            L"press ok\n"
            L"[message] press ok\n"
            L"press cancel\n"
            L"[end]\n"
            L"press cancel\n"
            L"[end]\n");
    run();
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"名称不能为空!"));
    EXPECT_TRUE(Logged(L"工程名称不能为空."));
    EXPECT_TRUE(Logged(L"规格型号不能为空."));
    EXPECT_TRUE(Logged(L"单位不能为空."));
    const std::vector<CPipe> rows = Rows();
    ASSERT_EQ(rows.size(), before + 1);
    // The name was typed with trailing blanks and is looked up without them, so the row is found
    // only if they were removed on the way.
    const CPipe* added = Named(rows, L"镀锌管");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Formula, L"[数量]*[根数]");
    EXPECT_EQ(added->ColorIndex, 3);
    EXPECT_DOUBLE_EQ(added->LineWidth, 0.35);
    EXPECT_DOUBLE_EQ(added->Elevation, 3.0);
    EXPECT_TRUE(added->Enabled);
    std::wstring value;
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    ini.GetValueOfKey(L"AddEditPipeDlg", L"elevation", value);
    // The elevation was typed as 3 but is remembered with two decimals.
    EXPECT_EQ(value, L"3.00");
    ini.GetValueOfKey(L"AddEditPipeDlg", L"lineWidth", value);
    EXPECT_EQ(value, L"0.35");
}

// Every conduit of a type lies on the layer "防护导线-" + its name: a name
// that layer cannot carry is refused with the layer names' rule; 250
// characters (255 with the prefix) are the most a name can have.
TEST_F(CPipeManageDlgTest, ANameNoLayerCanCarryIsRefused)
{
    const std::size_t before = Rows().size();
    // The prefix "防护导线-" is 5 characters, so 250 + 5 = 255 just fits, and the refused name of 251
    // gives 256.
    const std::wstring longest(250, L'Y');
    // The other required fields are filled once at the start, so the name is the only thing left
    // to refuse. The same dialog stays open through the four refusals and takes the longest name
    // at the end.
    std::wstring script = L"[dialog 269]\npress 372\n[dialog 272]\n"
                          L"set 435 = 新设\nset 394 = SC20\nset 440 = m\nset 444 = [数量]\n";
    const std::vector<std::wstring> refused{L"KBG/JDG管", L"A:B", L"管*", std::wstring(251, L'X')};
    for (const std::wstring& name : refused)
        script += L"set 434 = " + name + L"\npress ok\n[message] press ok\n";
    script += L"set 434 = " + longest + L"\npress ok\n[end]\npress cancel\n[end]\n";
    answers(script);
    run();
    EXPECT_EQ(Failures(), 0);
    for (const std::wstring& name : refused)
        EXPECT_TRUE(Logged(L"名称无效，图层名称\"防护导线-" + name + L"\"含有非法字符")) << cad::toUtf8(name);
    const std::vector<CPipe> rows = Rows();
    // The four refused names must leave no row behind, so the count grows by the longest one
    // alone.
    ASSERT_EQ(rows.size(), before + 1) << "only the longest name that gives a layer is added";
    EXPECT_NE(Named(rows, longest), nullptr);
    ASSERT_TRUE(CPipeDbUtil::DeletePipe(Named(rows, longest)->PipeID));
}

TEST_F(CPipeManageDlgTest, EditKeepsRelationsDeleteTakesTheFirstSelectedRowOnly)
{
    const std::vector<CPipe> rows = Rows();
    // A relation stored with the second type must survive an edit.
    std::vector<CSBCL> materials;
    CSBCLDbUtil::GetAllSBCLs(materials);
    ASSERT_FALSE(materials.empty());
    std::vector<CRDItemDingERelation> noQuotas;
    // Type 4 marks the relation as belonging to a conduit type; the same number is used to read it
    // back after the edit.
    std::vector<CRDItemSBCLRelation> related(1);
    related[0].RDItemType = 4;
    related[0].Formula = L"[数量]";
    related[0].SBCL = materials.front();
    ASSERT_TRUE(CPipeDbUtil::UpdatePipe(rows[1], noQuotas, related));
    // Edit and delete are first pressed with nothing selected, and neither may open a dialog or a
    // question. The double click then edits row 2. With rows 1 and 3 selected, cancelling the
    // question deletes nothing, and confirming it deletes row 1 alone.
    answers(L"[dialog 269]\n"
            L"press 429\n" // nothing selected: nothing opens
            L"press 373\n"
            L"grid 247 dblclick 2,2\n"
            L"[dialog 272]\n"
            L"expect caption = 编辑导线类型\n"
            L"expect 447 = 黄\n"
            L"set 394 = SC26\n"
            L"check 664 off\n"
            L"press ok\n"
            L"[end]\n"
            L"expect 247 2,3 = SC26\n"
            L"grid 247 select 1,1 3,1\n"
            L"press 373\n"
            L"[message] press cancel\n"
            L"press 373\n"
            L"[message] press ok\n"
            L"press cancel\n"
            L"[end]\n");
    run();
    EXPECT_EQ(Failures(), 0);
    EXPECT_TRUE(Logged(L"确定要删除记录！"));
    const std::vector<CPipe> after = Rows();
    ASSERT_EQ(after.size(), rows.size() - 1);
    CPipe edited;
    // Rows are looked up by PipeID because the deletion shifts their positions; the ids in the
    // first read still hold.
    ASSERT_TRUE(CPipeDbUtil::GetPipeById(rows[1].PipeID, edited));
    EXPECT_EQ(edited.Spec, L"SC26");
    EXPECT_FALSE(edited.Enabled);
    std::vector<CRDItemSBCLRelation> kept;
    CRDItemSBCLRelationDbUtil::GetRelationsOfItem(rows[1].PipeID, 4, kept);
    EXPECT_EQ(kept.size(), 1u);
    // rows[0] was the first selected row and is gone; rows[2] was selected as well and has to
    // remain.
    EXPECT_FALSE(CPipeDbUtil::GetPipeById(rows[0].PipeID, edited));
    EXPECT_TRUE(CPipeDbUtil::GetPipeById(rows[2].PipeID, edited));
}

TEST_F(CPipeManageDlgTest, SetCurrentShowsAndStoresTheNameEvenOfADisabledType)
{
    // The first press has no selected row and must be harmless. Row 12 can be made current
    // although it is disabled, and the dialog shows name and specification together.
    answers(L"[dialog 269]\n"
            L"press 374\n"
            L"grid 247 select 12,3\n"
            L"press 374\n"
            L"expect 563 = 镀锌钢管(RC50)\n"
            L"press cancel\n"
            L"[end]\n");
    run();
    EXPECT_EQ(Failures(), 0);
    // GetCurrentPipeName gives back the stored name as it is, while GetCurrentPipe looks for a
    // type that can be used, so the two differ here.
    EXPECT_EQ(COptionUtil::GetCurrentPipeName(), L"镀锌钢管");
    // Disabled: the wiring falls back to the first enabled type.
    EXPECT_EQ(COptionUtil::GetCurrentPipe().Name, L"焊接钢管");
    // The choice is stored outside the dialog and would carry over into whatever reads the current
    // type next.
    COptionUtil::SetCurrentPipe(L"", 0);
}

// Three rows are named 焊接钢管 (SC20, SC25, SC32): the one made current is
// the one the wiring takes and the dialog shows when opened again.
TEST_F(CPipeManageDlgTest, SetCurrentKeepsTheRowAmongRowsOfItsName)
{
    // The script answers two dialogs, one for each call of run below. The second only looks, so
    // what it shows has to come from the stored choice.
    answers(L"[dialog 269]\n"
            L"grid 247 select 2,1\n"
            L"press 374\n"
            L"expect 563 = 焊接钢管(SC25)\n"
            L"press cancel\n"
            L"[end]\n"
            L"[dialog 269]\n"
            L"expect 563 = 焊接钢管(SC25)\n"
            L"press cancel\n"
            L"[end]\n");
    run();
    EXPECT_EQ(COptionUtil::GetCurrentPipeName(), L"焊接钢管");
    // The name alone would lead to the first row, SC20; SC25 shows that the row's id is stored
    // with it.
    EXPECT_EQ(COptionUtil::GetCurrentPipe().Spec, L"SC25");
    run();
    EXPECT_EQ(Failures(), 0);

    // Once the row of the id has another name, the name rule holds again.
    CPipe sc25;
    ASSERT_TRUE(CPipeDbUtil::GetPipeById(COptionUtil::GetCurrentPipeId(), sc25));
    // The id still leads to this row, but its name no longer matches the stored 焊接钢管. The id is
    // then passed over and the first row of the stored name, SC20, is taken.
    sc25.Name = L"焊接钢管B";
    ASSERT_TRUE(CPipeDbUtil::UpdatePipeName(sc25));
    EXPECT_EQ(COptionUtil::GetCurrentPipe().Spec, L"SC20");
    COptionUtil::SetCurrentPipe(L"", 0);
}
