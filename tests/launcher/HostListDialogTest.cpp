/*
 * Tests the dialog in which the user edits the list of hosts, first through its static checks and
 * then with whole scripted runs. CheckRows takes the rows and gives either the text of a problem
 * or the string to store. The scripted tests put a list into the launcher's ini file, run the
 * dialog and compare its result, the messages shown and the value stored afterwards. A run that
 * ends in cancel must leave the stored list as it was.
 */
#include "LauncherTestSupport.h"

#include "launcher/CHostListDlg.h"

#include <fstream>

namespace {

class HostListDialogTest : public LauncherTest {
protected:
    // Runs the dialog with the editions and the detected names the start
    // dialog hands over.
    int Run(const std::wstring& script)
    {
        // The script must be current before doModal, which takes its steps from it.
        Script(script);
        CHostListDlg dialog(Dir());
        dialog.SetCadEditions(L"2010,2011,2012");
        dialog.SetDetectedNames({L"2012"});
        return dialog.doModal();
    }
    std::wstring Program()
    {
        // A row passes the path check only with a usable file, and an empty one is enough.
        std::ofstream(folder_ / "cadhost") << "";
        return Path("cadhost");
    }
};

} // namespace

TEST(SupportedEdition, AnEditionMustEqualAListedOne)
{
    // Entries are compared whole, without surrounding blanks and without regard to case: "201" and
    // "11" are parts of 2011 and fail, while "X64" matches "x64".
    const std::tuple<const wchar_t*, const wchar_t*, bool> cases[] = {
        {L"2010,2011,2012", L"2011", true}, {L"2010, 2011 ,2012", L"2011", true}, {L"2010,2011,2012", L"201", false},
        {L"2010,2011,2012", L"11", false},  {L"2010,2011,2012", L"2013", false},  {L"", L"2010", false},
        {L"x64,2010", L"X64", true},
    };
    for (const auto& [editions, edition, supported] : cases)
        EXPECT_EQ(CHostListDlg::IsSupportedEdition(editions, edition), supported)
            << cad::toUtf8(editions) << " / " << cad::toUtf8(edition);
}

TEST_F(HostListDialogTest, RowsAreCheckedFromTheTopAndTheFirstProblemIsNamed)
{
    const std::wstring program = Program();
    struct Case {
        const char* name;
        std::vector<CAcadItem> rows;
        std::wstring problem;
    };
    // Names are compared after trimming, so "a " repeats "a", and the later row is the one named.
    // The row as added has two faults, the edition 2006 and the path hint; the edition is
    // reported, so it is checked before the path.
    const Case cases[] = {
        {"blank name", {{L"   ", L"2010", program}}, L"第1行名称不能为空!"},
        {"name of a detected host", {{L"2012", L"2010", program}}, L"第1行的名称不能与已经使用或自动搜索到的项目名称一致!"},
        {"same name twice", {{L"a", L"2010", program}, {L"a ", L"2011", program}},
         L"第2行的名称不能与已经使用或自动搜索到的项目名称一致!"},
        {"empty edition", {{L"a", L" ", program}}, L"第1行AutoCAD版本不能为空!"},
        {"part of an edition", {{L"a", L"201", program}},
         L"第1行的AutoCAD版本无效, 应用程序支持的AutoCAD版本包括:2010,2011,2012"},
        {"new row as added", {{L"新项目", L"2006", L"双击指定acad.exe的位置"}},
         L"第1行的AutoCAD版本无效, 应用程序支持的AutoCAD版本包括:2010,2011,2012"},
        {"path hint", {{L"新项目", L"2010", L"双击指定acad.exe的位置"}}, L"第1行的acad.exe位置无效!"},
        {"empty path", {{L"a", L"2010", L""}}, L"第1行acad.exe位置不能为空!"},
        {"comma in a name", {{L"a,b", L"2010", program}}, L"第1行的名称不能包含逗号!"},
        {"comma in a path", {{L"a", L"2010", program + L",x"}}, L"第1行的acad.exe位置不能包含逗号!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text shows whether a refused check has written to the output.
        std::wstring stored = L"untouched";
        const auto problem = CHostListDlg::CheckRows(c.rows, {L"2012"}, L"2010,2011,2012", stored);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(*problem, c.problem);
        EXPECT_EQ(stored, L"untouched");
    }
    std::wstring stored;
    // An empty optional means success. The blanks after "a" and "2010" are trimmed in the stored
    // text. The edition 2012 is allowed although a detected host is called 2012, because only
    // names are compared with the detected names.
    EXPECT_FALSE(CHostListDlg::CheckRows({{L"a  ", L"2010 ", program}, {L"b", L"2012", program}}, {L"2012"},
                                         L"2010,2011,2012", stored));
    EXPECT_EQ(stored, L"a,2010," + program + L",b,2012," + program);
    // An empty table is valid even without supported editions, and it clears the previous result.
    EXPECT_FALSE(CHostListDlg::CheckRows({}, {}, L"", stored));
    EXPECT_EQ(stored, L"");
}

TEST_F(HostListDialogTest, ARefusedOkKeepsTheEditsAndWritesNothing)
{
    Set(L"UserAcadList", L"a,2010,/none/cadhost");
    // Row 0 holds the headers, so the first host is in row 1. The edit of column 2 is refused and
    // the old path stays, which is why OK fails. The dialog remains open, and the later change of
    // the edition is lost with cancel.
    EXPECT_EQ(Run(L"[dialog 130]\n"
                  L"expect 1006 1,0 = a\n"
                  L"grid 1006 edit 1,2 = /elsewhere\n"
                  L"press ok\n"
                  L"grid 1006 edit 1,1 = 2011\n"
                  L"press cancel\n"
                  L"[end]\n"),
              cad::Dialog::kCancel);
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"第1行的acad.exe位置无效!"}));
    EXPECT_EQ(Get(L"UserAcadList"), L"a,2010,/none/cadhost");
    EXPECT_EQ(cad::UiDriver::current().failures(), 1) << "the path cell is read-only";
}

TEST_F(HostListDialogTest, RowsAreAddedBrowsedAndDeletedBeforeTheListIsStored)
{
    const std::wstring program = Program();
    Set(L"UserAcadList", L"a,2010," + program + L",b,2011," + program);
    // 1007 appends row 3 with its defaults, 1009 asks for the file of the selected row, and 1008
    // deletes the selected row after a confirmation. The new row is finished before row 1 is
    // deleted, since the deletion moves it up to row 2.
    EXPECT_EQ(Run(L"[dialog 130]\n"
                  L"press 1007\n"
                  L"expect 1006 3,0 = 新项目\n"
                  L"expect 1006 3,1 = 2006\n"
                  L"expect 1006 3,2 = 双击指定acad.exe的位置\n"
                  L"grid 1006 edit 3,1 = 2012\n"
                  L"grid 1006 select 3,0\n"
                  L"press 1009\n"
                  L"[file] " + program + L"\n"
                  L"grid 1006 select 1,0\n"
                  L"press 1008\n"
                  L"[message] press yes\n"
                  L"press ok\n"
                  L"[end]\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(Get(L"UserAcadList"), L"b,2011," + program + L",新项目,2012," + program);
    EXPECT_TRUE(Logged(L"确认删除选择的行？"));
}

TEST_F(HostListDialogTest, DeletingTheOnlyRowStoresAnEmptyList)
{
    Set(L"UserAcadList", L"a,2010,/none/cadhost");
    // The path of this row would make OK fail, so the accepted OK also shows that the row is gone.
    EXPECT_EQ(Run(L"[dialog 130]\ngrid 1006 select 1,1\npress 1008\n[message] press yes\npress ok\n[end]\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(Get(L"UserAcadList"), L"");
}
