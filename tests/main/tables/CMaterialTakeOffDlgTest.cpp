/*
 * Runs the material take-off dialog on scripted answers and checks the output columns, the saved
 * settings and the message boxes. The fixture loads the dialog's resources, and run() feeds the
 * script, opens the dialog and copies the chosen options into members for the test to read.
 * Settings written before run() stand for those of an earlier session, so they have to be in place
 * first. The floor range parser is tested directly, without a dialog.
 */
#include "main/tables/CMaterialTakeOffDlg.h"

#include "main/tables/TablesTestSupport.h"

#include "host/platform/CodePage.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CMaterialTakeOffDlgTest : public TablesDrawingTest {
protected:
    void SetUp() override
    {
        TablesDrawingTest::SetUp();
        // Without WCS_SOURCE_DIR the resource files are looked up under the working directory, so
        // the tests then have to start in the source root.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path folder =
            std::filesystem::path(source ? source : ".") / "resources" / "OstrelWeakCurrent_x64";
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.tables.rc.json"}));
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        TablesDrawingTest::TearDown();
    }
    // Runs the dialog on the actions; the output columns after OK.
    int run(const std::wstring& actions, COutputColumnMap& columns)
    {
        // [end] is appended straight after the actions, so the last action has to bring its own
        // line break.
        answers(L"[dialog 258]\n" + actions + L"[end]\n");
        CMaterialTakeOffDlg dialog;
        const int result = dialog.doModal();
        const CMaterialTakeOffDlg::Result chosen = dialog.GetResult();
        columns = chosen.outputColumns;
        floors_ = {chosen.options.m_nFirstStandardFloor, chosen.options.m_nLastStandardFloor};
        bySet_ = chosen.options.m_bStatLinkBySet != 0;
        mode_ = chosen.options.m_cablePathStatMode;
        return result;
    }
    // Takes the transcript lines that mention a message box, skips those recording its answer, and
    // keeps what follows the first ": " after the mention.
    static std::vector<std::wstring> messagesShown()
    {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (const auto at = line.find(L"message box"); at != std::wstring::npos &&
                                                           line.find(L"answered") == std::wstring::npos)
                if (const auto text = line.find(L": ", at); text != std::wstring::npos)
                    shown.push_back(line.substr(text + 2));
        return shown;
    }
    std::pair<int, int> floors_;
    bool bySet_ = false;
    CMaterialTableXData::CablePathMode mode_ = CMaterialTableXData::CablePathMode::conduitEntities;
};

TEST_F(CMaterialTakeOffDlgTest, WithoutSettingsTheDefaultHeadersAreAllOutputAndOkStoresEveryRow)
{
    COutputColumnMap columns;
    // Grid row 0 holds the headings, so row n becomes key n-1 in the column map: the precision
    // edited in row 5 is read back from columns[4]. The alignments 左 and 中 come back as 0 and 1.
    ASSERT_EQ(run(L"expect 247 0,0 = 列名\nexpect 247 1,0 = 序号\nexpect 247 5,0 = 数量\nexpect 247 6,0 = 备注\n"
                  L"expect 247 1,2 = 0.00\nexpect 247 1,3 = 左\nexpect 247 2,3 = 中\nexpect 247 6,3 = 中\n"
                  L"grid 247 edit 5,2 = 0.000\ncheck 447 on\nselect 448 = 智能标注\npress ok\n",
                  columns),
              cad::Dialog::kOk);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[4].m_strName, L"数量");
    EXPECT_EQ(columns[4].m_strPrecision, L"0.000");
    EXPECT_EQ(columns[0].m_nAlignment, 0);
    EXPECT_EQ(columns[1].m_nAlignment, 1);
    EXPECT_EQ(floors_, std::make_pair(1, 1));
    EXPECT_TRUE(bySet_);
    EXPECT_EQ(mode_, CMaterialTableXData::CablePathMode::smartLabels);
    const std::wstring file = ReadMainSettings();
    // CustomCols is matched with its line end, because the bare key would also be found in front
    // of a list of names.
    for (const wchar_t* line : {L"[MaterialTakeOffDlg]", L"OutColGridCol5-2=0.000", L"OutColGridCol1-3=左",
                                L"IsChecked6=1", L"CustomCols=\r\n", L"FloorBorders=1-1", L"bStatLink=1",
                                L"cablePathStatMode=1"})
        EXPECT_NE(file.find(line), std::wstring::npos) << cad::toUtf8(line);
}

TEST_F(CMaterialTakeOffDlgTest, OnlyTheQuantityRowsPrecisionAndTheDefaultRowsNamesAreLocked)
{
    COutputColumnMap columns;
    // Each refused edit counts as one driver failure, hence 2: row 3 is not the quantity row, and
    // row 2 is a default row whose name is fixed.
    run(L"grid 247 edit 3,2 = 0\ngrid 247 edit 2,0 = 名称\npress cancel\n", columns);
    EXPECT_EQ(cad::UiDriver::current().failures(), 2);
}

TEST_F(CMaterialTakeOffDlgTest, AnUncheckedRowIsLeftOutAndStaysUncheckedNextTime)
{
    for (bool bLegend : {false, true}) {
        SCOPED_TRACE(bLegend);
        // Clears the IsChecked6=0 saved by the first pass, which would otherwise leave row 6
        // unchecked in the second pass too.
        WriteMainSettings(L"");
        WriteLegendColumnSwitch(bLegend);
        const std::wstring row = bLegend ? L"7" : L"6";
        COutputColumnMap columns;
        ASSERT_EQ(run(L"grid 247 check " + row + L",1 off\npress ok\n", columns), cad::Dialog::kOk);
        EXPECT_EQ(columns.count(bLegend ? 6 : 5), 0u);
        EXPECT_NE(ReadMainSettings().find(L"IsChecked" + row + L"=0"), std::wstring::npos);
        // This script unchecks nothing, so the column can be missing only because of the saved
        // state.
        ASSERT_EQ(run(L"press ok\n", columns), cad::Dialog::kOk);
        EXPECT_EQ(columns.count(bLegend ? 6 : 5), 0u);
        // The dialog outputs the legend column when its row is checked.
        EXPECT_EQ(columns.size(), bLegend ? 6u : 5u);
    }
}

TEST_F(CMaterialTakeOffDlgTest, CustomColumnsComeFromTheSettingsAndMustBeNamedWithoutCommas)
{
    WriteMainSettings(L"[MaterialTakeOffDlg]\r\nCustomCols=甲,,乙\r\nOutColGridCol9-3=右\r\n");
    COutputColumnMap columns;
    // The three custom names follow the six default rows, so the empty one between the commas is
    // row 8. OK is refused while it is empty and again for 丙,丁, since the comma separates names in
    // CustomCols; the third OK succeeds.
    ASSERT_EQ(run(L"expect 247 7,0 = 甲\nexpect 247 9,0 = 乙\npress ok\n[message] press ok\n"
                  L"grid 247 edit 8,0 = 丙,丁\npress ok\n[message] press ok\n"
                  L"grid 247 edit 8,0 = 丙\npress ok\n",
                  columns),
              cad::Dialog::kOk);
    EXPECT_EQ(messagesShown(), (std::vector<std::wstring>{L"列名不允许为空", L"列名不允许含有逗号"}));
    ASSERT_EQ(columns.size(), 9u);
    EXPECT_EQ(columns[7].m_strName, L"丙");
    EXPECT_EQ(columns[8].m_nAlignment, 2);
    EXPECT_NE(ReadMainSettings().find(L"CustomCols=甲,丙,乙"), std::wstring::npos);
}

TEST_F(CMaterialTakeOffDlgTest, AMalformedFloorRangeInTheSettingsKeepsTheDialogOpen)
{
    WriteMainSettings(L"[MaterialTakeOffDlg]\r\nFloorBorders=3-2\r\n");
    COutputColumnMap columns;
    // The cancel after the message can be pressed only if the refused OK left the dialog open.
    EXPECT_EQ(run(L"press ok\n[message] press ok\npress cancel\n", columns), cad::Dialog::kCancel);
    EXPECT_EQ(messagesShown(), (std::vector<std::wstring>{L"标准楼层数格式有误,请重新输入"}));
}

TEST(CMaterialTakeOffFloorsTest, FloorRangesAreTwoPositiveNumbersInOrder)
{
    struct Case {
        const wchar_t* text;
        bool accepted;
        int first, last;
    };
    // Zero, a missing or third number, a reversed range and a value too large for int are refused;
    // leading zeros, a trailing space and equal ends are accepted.
    for (const Case& c : {Case{L"3-2", false, 0, 0}, Case{L"0-1", false, 0, 0}, Case{L"1-", false, 0, 0},
                          Case{L"1-2-3", false, 0, 0}, Case{L"-1", false, 0, 0}, Case{L"a-2", false, 0, 0},
                          Case{L"1-99999999999", false, 0, 0}, Case{L"01-02", true, 1, 2}, Case{L"2-2 ", true, 2, 2},
                          Case{L"1-10", true, 1, 10}}) {
        int first = 0, last = 0;
        EXPECT_EQ(CMaterialTakeOffDlg::ParseFloorBorders(c.text, first, last), c.accepted) << cad::toUtf8(c.text);
        // Refused texts have to leave both outputs at 0, so the 3 and 2 of "3-2" must not show up
        // here.
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

} // namespace
