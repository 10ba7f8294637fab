/*
 * Drives the option sheet through scripted dialogs and checks what it shows, which message boxes
 * it raises and what text it leaves in the settings file. A table case writes the file, queues its
 * script, runs the sheet modally and reads the file back; the script has to be queued before the
 * sheet opens. The page test runs the sheet three times on one settings file, with a probe
 * subclass noting the tab that was active once the dialog was initialised.
 */
#include "main/shell/COptionSheet.h"

#include "main/MainSettingsFile.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The sheet, telling which page it showed first.
class OptionSheetProbe : public COptionSheet {
public:
    bool onInitDialog() override
    {
        // The base class goes first because the page is picked there; the tab read afterwards is
        // the one the sheet opens on.
        COptionSheet::onInitDialog();
        firstPage = activeTab(391);
        return true;
    }
    // Stays -1 if the dialog is never initialised, so a sheet that did not open cannot pass for
    // one that opened on page 0.
    int firstPage = -1;
};

struct OptionSheetCase {
    const char* name;
    // An empty text also puts kDefaultsShown in front of the actions; a case with settings of its
    // own checks just what its actions expect.
    const wchar_t* settings;            // the file before
    const wchar_t* actions;             // inside [dialog 245] ... [end]
    std::vector<std::wstring> messages; // the message boxes shown, in order
    // Searched for as plain substrings, so a value is pinned to its end only with the line break:
    // "MaterialSequence=\r\n" proves an empty list, where "MaterialSequence=" would accept any
    // list.
    std::vector<std::wstring> written;  // lines the file holds after
    std::vector<std::wstring> absent;   // texts it does not hold
};

const wchar_t* const kDefaultsShown = L"expect 238 = 弱电文字\nexpect 240 = 弱电文字\nexpect 237 = 3.5\n"
                                      L"expect 245 = 0.7\nexpect 239 = 3.5\nexpect 243 = 3.5\nexpect 246 = 0.7\n"
                                      L"expect 241 = ByBlock\nexpect 290 = 标注\nexpect 291 = 表格\n"
                                      L"expect 248 = 5\nexpect 249 = 5\nexpect 247 0,0 = 列名\n"
                                      L"expect 247 1,0 = 序号\nexpect 247 1,1 = 9.35\nexpect 247 2,1 = 30.00\n"
                                      L"expect 247 7,0 = 备注\nexpect 247 7,1 = 31.94\nexpect 279 0,1 = 子系统\n"
                                      L"expect 279 1,0 = 1\nexpect 279 1,1 = 综合布线\nexpect 279 3,1 = 通信\n"
                                      L"expect 220 0,1 = 材料类型\nexpect 220 3,1 = 防护材料\nexpect 428 = 0\n"
                                      L"expect 429 = 0\n";

// The range case has 0.005 and 11 refused for field 245, while 10 passes because the limit itself
// is allowed; so does 1e10 in field 237. In the moving case the selection follows its row: 综合布线
// goes from row 1 to row 3 in two presses of 282, and the third press meets the bottom. The
// empty-row case ends in a cancel, yet expects dimensionTextHeight in the file and the sequences
// absent.
const OptionSheetCase kOptionSheetCases[] = {
    {"AnEmptyFileShowsTheDefaultsAndOkWritesEveryKey", L"",
     L"press ok\n",
     {},
     {L"DimensionTextStyle=弱电文字", L"dimensionTextHeight=3.50", L"dimensionWidthFactor=0.70",
      L"TableTextStyle=弱电文字", L"tableContentTextHeight=3.50", L"tableWidthFactor=0.70",
      L"tableHeaderTextHeight=3.50", L"TextColorIndex=0", L"dimLayer=标注", L"tableLayer=表格",
      L"tableHeaderRowHeight=5.00", L"tableContentRowHeight=5.00", L"ColumnWidth1=9.35", L"ColumnWidth2=30.00",
      L"ColumnWidth7=31.94", L"bMergeSubSystem=1", L"SubSystemSequence=综合布线;监控;通信",
      L"MaterialSequence=设备;线缆;防护材料", L"PipeLengthSurplus=0.00", L"CableLengthSurplus=0.00",
      L"curPageIndex=0"},
     {}},
    // The table commands take 弱电文字 for a missing table style, whatever
    // the label style is.
    {"AStyleTheListLacksSelectsTheFirstItemAndAMissingTableStyleTakesTheDefaultStyle",
     L"[OptionDlg]\r\nDimensionTextStyle=没有的样式\r\nTextColorIndex=3\r\n",
     L"expect 238 = Standard\nexpect 240 = 弱电文字\nexpect 241 = 绿\nselect 241 = 5\npress ok\n", {},
     {L"DimensionTextStyle=Standard", L"TableTextStyle=弱电文字", L"TextColorIndex=5"}, {}},
    {"ValuesOutOfRangeAreRefusedAndAWidthThatIsNoNumberIsStoredAsZero", L"",
     L"set 245 = 0.005\npress ok\n[message] press ok\nset 245 = 11\npress ok\n[message] press ok\n"
     L"set 245 = 10\nset 237 = 0\npress ok\n[message] press ok\nset 237 = 1e10\ngrid 247 edit 3,1 = 宽\n"
     L"press ok\n",
     {L"请输入一个介于 0.01 和 10 之间的数字。", L"请输入一个介于 0.01 和 10 之间的数字。",
      L"请输入一个介于 1e-10 和 10000000000 之间的数字。"},
     {L"dimensionWidthFactor=10.00", L"ColumnWidth3=0.00"}, {}},
    {"RepeatedNamesAreRefusedButNamesDifferingInCaseAreNot", L"",
     L"grid 279 edit 1,1 = PDS\ngrid 279 edit 2,1 = PDS\npress ok\n[message] press ok\n"
     L"grid 279 edit 2,1 = pds\npress ok\n",
     {L"存在相同记录"}, {L"SubSystemSequence=PDS;pds;通信"}, {}},
    {"AnEmptyRowIsRefusedInEitherGrid", L"",
     L"press 281\nexpect 279 4,0 = 4\npress ok\n[message] press ok\ngrid 279 select 4,1\npress 280\npress 228\n"
     L"press ok\n[message] press ok\npress cancel\n",
     {L"子系统名称不能为空", L"材料类型名称不能为空"}, {L"dimensionTextHeight=3.50"},
     {L"SubSystemSequence", L"MaterialSequence", L"PipeLengthSurplus", L"curPageIndex"}},
    {"DeletingEveryRowStoresAnEmptyList", L"",
     L"grid 220 select 1,1\npress 230\ngrid 220 select 1,1\npress 230\ngrid 220 select 1,1\npress 230\n"
     L"press 230\npress ok\n",
     {}, {L"MaterialSequence=\r\n", L"SubSystemSequence=综合布线;监控;通信"}, {}},
    {"RowsMoveWithinTheGridAndNotPastItsEnds", L"",
     L"grid 279 select 1,1\npress 283\n[message] press ok\npress 282\npress 282\nexpect 279 3,1 = 综合布线\n"
     L"press 282\n[message] press ok\npress ok\n",
     {L"已经是最顶端!", L"已经是最底端!"}, {L"SubSystemSequence=监控;通信;综合布线"}, {}},
    {"UncheckingMergeIsWrittenAsZero", L"[OptionDlg]\r\nbMergeSubSystem=1\r\nPipeLengthSurplus=12.5\r\n",
     L"check 278 off\nexpect 428 = 12.5\npress ok\n", {}, {L"bMergeSubSystem=0", L"PipeLengthSurplus=12.50"}, {}},
};

class COptionSheetTest : public DrawingTest, public ::testing::WithParamInterface<OptionSheetCase> {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path folder =
            std::filesystem::path(source ? source : ".") / "resources" / "OstrelWeakCurrent_x64";
        // Clears whatever an earlier test left under this name before loading.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        // A failed load is fatal here, so GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.option.rc.json"}));
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        DrawingTest::TearDown();
    }
    static std::vector<std::wstring> MessagesShown()
    {
        std::vector<std::wstring> shown;
        // "message box: text" or, with a style and title, "message box (warning) "title": text".
        const std::wstring prefix = L"message box";
        // Lines with "answered" are passed over, so that a reply does not count as another box.
        // The text is what follows the first ": " after the prefix: "message box: 存在相同记录" gives
        // 存在相同记录.
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (const auto at = line.find(prefix); at != std::wstring::npos && line.find(L"answered") == std::wstring::npos)
                if (const auto text = line.find(L": ", at); text != std::wstring::npos)
                    shown.push_back(line.substr(text + 2));
        return shown;
    }
};

TEST_P(COptionSheetTest, EditsTheOptions)
{
    const OptionSheetCase& c = GetParam();
    WriteMainSettings(c.settings);
    // The defaults are checked ahead of the actions because the actions change the fields.
    answers(std::wstring(L"[dialog 245]\n") + (c.settings[0] ? L"" : kDefaultsShown) + c.actions + L"[end]\n");
    OptionSheetProbe sheet;
    sheet.doModal();
    // The script's expect lines report to the driver, so its count has to be checked here for them
    // to fail the test.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(MessagesShown(), c.messages);
    const std::wstring file = ReadMainSettings();
    for (const std::wstring& line : c.written)
        EXPECT_NE(file.find(line), std::wstring::npos) << cad::toUtf8(line) << "\n" << cad::toUtf8(file);
    for (const std::wstring& text : c.absent)
        EXPECT_EQ(file.find(text), std::wstring::npos) << cad::toUtf8(text);
}

INSTANTIATE_TEST_SUITE_P(Cases, COptionSheetTest, ::testing::ValuesIn(kOptionSheetCases),
                         [](const ::testing::TestParamInfo<OptionSheetCase>& info) {
                             return std::string(info.param.name);
                         });

using COptionSheetPageTest = COptionSheetTest;

// The first run opens on page 0 and leaves by OK from 材料表顺序, so the second opens on page 1. That
// one turns to page 2 but cancels, and the third still opens on 1.
TEST_F(COptionSheetPageTest, TheSheetOpensOnThePageOfTheLastOkAndCancelRemembersNothing)
{
    WriteMainSettings(L"");
    const auto run = [this](const std::wstring& actions) {
        answers(L"[dialog 245]\n" + actions + L"[end]\n");
        OptionSheetProbe sheet;
        sheet.doModal();
        return sheet.firstPage;
    };
    EXPECT_EQ(run(L"tab 391 page 材料表顺序\npress ok\n"), 0);
    EXPECT_EQ(run(L"tab 391 page 2\npress cancel\n"), 1);
    EXPECT_EQ(run(L"press cancel\n"), 1);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

} // namespace
