/*
 * Checks how options are read from and written to the settings file, how the drawing's scale
 * record changes them, and how the current conduit type is chosen from the project database. The
 * settings test is one long sequence on one file: it goes from no file to stored values, then to
 * single changed keys, and later steps rely on values left by earlier ones. Caller variables are
 * reused on purpose between calls, because a missing key may leave them untouched. Text styles are
 * checked in a drawing of their own, and the fixed tables need no fixture.
 */
#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/SchemaDatabaseTest.h"

#include "common/base/BaseTestSupport.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/TextStyleTableRecord.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path SettingsFilePath()
{
    return cad::fsPath(CAppDirectoryUtility::GetIniFilePath());
}

// The settings file's lines, written as the options dialogs leave them
// (GBK, CR LF).
void WriteSettings(const std::wstring& text)
{
    // The old content is dropped, so keys from an earlier step do not survive. Binary mode keeps
    // the CR LF of the text as given.
    std::ofstream(SettingsFilePath(), std::ios::binary | std::ios::trunc) << cad::toAnsi(text);
}

std::string ReadSettings()
{
    // Binary mode again, so that the checks see the line ends as they are stored.
    std::ifstream in(SettingsFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The settings file with a project database and a drawing as the current
// document.
class COptionUtilTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class is set up first. The document is locked here and stays locked for the
        // whole test, so its database can be changed by the scale calls.
        SchemaDatabaseTest::SetUp();
        UsePrivateRegistry();
        doc_ = cad::DocumentManager::instance().newDocument();
        cad::DocumentManager::instance().lockDocument(doc_);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the document is unlocked while it still exists, then closed,
        // and the base class comes last.
        cad::DocumentManager::instance().unlockDocument(doc_);
        cad::DocumentManager::instance().closeAll();
        SchemaDatabaseTest::TearDown();
    }
    cad::Database* db() const { return doc_->database(); }

    // Valid from SetUp until closeAll() in TearDown.
    cad::Document* doc_ = nullptr;
};

// One test for the settings file: the suite's test cases run side by side.
TEST_F(COptionUtilTest, TheOptionSectionsOfTheSettingsFile)
{
    // Starts without a file, whatever an earlier run left.
    fs::remove(SettingsFilePath());

    // Missing keys: the own defaults, or the caller's values.
    EXPECT_DOUBLE_EQ(COptionUtil::GetSelectDeviceScale(false), 500.0);
    EXPECT_DOUBLE_EQ(COptionUtil::GetSelectDeviceScale(true), 500.0); // no scale record: 1
    std::wstring style = L"Standard";
    // Height and width factor start at 0, so the values checked below must come from the option's
    // own defaults. Style and colour have none and keep what the caller passed.
    double height = 0, widthFactor = 0;
    int color = 255;
    COptionUtil::GetDimensionTextOption(true, style, height, widthFactor, color);
    EXPECT_EQ(style, L"Standard");
    // 3.5 * 100 = 350.
    EXPECT_DOUBLE_EQ(height, 350.0); // no scale record: label scale 100
    EXPECT_DOUBLE_EQ(widthFactor, 0.7);
    EXPECT_EQ(color, 255);
    double header = 3.5, content = 2.5;
    // Set to something other than the 0.7 just read, to show that the table option keeps the
    // caller's factor where the dimension option has its own default.
    widthFactor = 0.8;
    COptionUtil::GetTableTextOption(false, style, header, widthFactor, content, color);
    EXPECT_DOUBLE_EQ(header, 3.5);
    EXPECT_DOUBLE_EQ(widthFactor, 0.8);
    EXPECT_DOUBLE_EQ(content, 2.5);
    std::wstring layer = L"标注";
    COptionUtil::GetDimensionLayer(layer);
    COptionUtil::GetTableLayer(layer);
    EXPECT_EQ(layer, L"标注");
    // All three start with values that differ from the defaults 1.0, false and 3, so each must
    // really be written.
    double moreLength = 0;
    bool round = true;
    int precision = 0;
    COptionUtil::GetMoreLengthOption(moreLength, round, precision);
    EXPECT_DOUBLE_EQ(moreLength, 1.0);
    EXPECT_FALSE(round);
    EXPECT_EQ(precision, 3);
    EXPECT_EQ(COptionUtil::GetCurrentPipeName(), L"");
    // Unlike the option above, the surpluses have no defaults of their own; missing keys keep
    // these values.
    double pipeSurplus = 0.25, cableSurplus = 0.75;
    COptionUtil::GetLengthSurplus(pipeSurplus, cableSurplus);
    EXPECT_DOUBLE_EQ(pipeSurplus, 0.25);
    EXPECT_DOUBLE_EQ(cableSurplus, 0.75);
    EXPECT_TRUE(fs::exists(SettingsFilePath())); // made empty, no default written back
    EXPECT_EQ(ReadSettings(), "");

    // Stored values, scaled by the drawing's record.
    WriteSettings(L"[OptionDlg]\r\nDimensionTextStyle=弱电文字\r\ndimensionTextHeight=2.5\r\n"
                  L"dimensionWidthFactor=0.8\r\nTextColorIndex=2\r\nTableTextStyle=表格\r\n"
                  L"tableHeaderTextHeight=5\r\ntableWidthFactor=0.75\r\ntableContentTextHeight=3\r\n"
                  L"dimLayer=尺寸\r\ntableLayer=NotExist\r\nPipeLengthSurplus=1.25\r\n"
                  L"[SelectDeviceDlg]\r\nScale=250\r\n[SetMoreLengthDlg]\r\nmoreLength=2.5\r\nbRound=2\r\nprecision=1\r\n"
                  L"[PipeManageDlg]\r\ncurrentPipe=KBG20\r\n");
    // The first number is the information scale, which divides the device scale: 250 / 100 = 2.5.
    // The second is the label scale, which multiplies text heights: 2.5 * 100 = 250.
    CDwgScaleUtil::SetScale(100, 100, db());
    EXPECT_DOUBLE_EQ(COptionUtil::GetSelectDeviceScale(false), 250.0);
    EXPECT_DOUBLE_EQ(COptionUtil::GetSelectDeviceScale(true), 2.5);
    COptionUtil::GetDimensionTextOption(true, style, height, widthFactor, color);
    EXPECT_EQ(style, L"弱电文字");
    EXPECT_DOUBLE_EQ(height, 250.0);
    EXPECT_DOUBLE_EQ(widthFactor, 0.8);
    EXPECT_EQ(color, 2);
    // With different numbers the two scales can be told apart: the header becomes 5 * 50 = 250 and
    // the content 3 * 50 = 150.
    CDwgScaleUtil::SetScale(100, 50, db());
    COptionUtil::GetTableTextOption(true, style, header, widthFactor, content, color);
    EXPECT_EQ(style, L"表格");
    EXPECT_DOUBLE_EQ(header, 250.0);
    EXPECT_DOUBLE_EQ(widthFactor, 0.75);
    EXPECT_DOUBLE_EQ(content, 150.0);
    COptionUtil::GetDimensionLayer(layer);
    EXPECT_EQ(layer, L"尺寸");
    // layer still holds the dimension layer from the call before and must keep it.
    COptionUtil::GetTableLayer(layer); // the marker "NotExist" counts as missing
    EXPECT_EQ(layer, L"尺寸");
    COptionUtil::GetMoreLengthOption(moreLength, round, precision);
    EXPECT_DOUBLE_EQ(moreLength, 2.5);
    EXPECT_FALSE(round); // only 1 is on
    EXPECT_EQ(precision, 1);
    EXPECT_EQ(COptionUtil::GetCurrentPipeName(), L"KBG20");
    // Only the pipe surplus is in the file, so the cable surplus keeps the 0.75 set further up.
    COptionUtil::GetPipeLengthSurplus(pipeSurplus);
    COptionUtil::GetCableLengthSurplus(cableSurplus);
    EXPECT_DOUBLE_EQ(pipeSurplus, 1.25);
    EXPECT_DOUBLE_EQ(cableSurplus, 0.75);

    // An information scale of 0 divides by 1.
    CDwgScaleUtil::SetScale(0, 100, db());
    EXPECT_DOUBLE_EQ(COptionUtil::GetSelectDeviceScale(true), 250.0);

    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    // Changes one key and leaves the rest of the section, which the next call reads again.
    ini.SetValueOfKey(L"SetMoreLengthDlg", L"bRound", L"1");
    COptionUtil::GetMoreLengthOption(moreLength, round, precision);
    EXPECT_TRUE(round);

    // Surpluses are written with two decimals.
    COptionUtil::SetLengthSurplus(1.5, 2);
    const std::string text = ReadSettings();
    EXPECT_NE(text.find("PipeLengthSurplus=1.50\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CableLengthSurplus=2.00\r\n"), std::string::npos) << text;
    COptionUtil::GetLengthSurplus(pipeSurplus, cableSurplus);
    EXPECT_DOUBLE_EQ(pipeSurplus, 1.5);
    EXPECT_DOUBLE_EQ(cableSurplus, 2.0);

    // The current conduit type: among the enabled rows the row of the id
    // when it has the name, else the first of the name ignoring case, else
    // the first enabled row, else the fallback type. Two rows are named
    // JDG25 (ids 2 and 4).
    UseSchemaDatabase("INSERT INTO Pipe(Name, Enabled, ColorIndex, LineType, LineWidth, Elevation) VALUES"
                      "('SC20','N',3,'DASHED',1.5,2.0),('JDG25','Y',4,'Continuous',0.5,3.0),"
                      "('KBG20','Y',5,'HIDDEN',0.8,1.0),('JDG25','Y',6,'Continuous',0.5,3.0);");
    // The three texts go to the settings file; expectedId is the row that must be chosen. The rows
    // have the ids 1 to 4 in the order inserted, and row 1, SC20, is disabled.
    struct Case {
        const wchar_t* currentPipe;
        const wchar_t* currentPipeId;
        const wchar_t* leadPipe;
        int expectedId;
    };
    // The lead command's name counts when the current name is empty. An id whose row has another
    // name is ignored: KBG20 with id 4 gives row 3, and JDG25 with id 3 gives row 2. SC20 with id
    // 1 names a disabled row and falls to the first enabled one, row 2.
    for (const Case& c : {Case{L"kbg20", L"", L"", 3}, Case{L"SC20", L"", L"", 2}, Case{L"", L"", L"KBG20", 3},
                          Case{L"", L"", L"", 2}, Case{L"jdg25", L"4", L"", 4}, Case{L"JDG25", L"", L"", 2},
                          Case{L"JDG25", L"3", L"", 2}, Case{L"JDG25", L"9", L"", 2}, Case{L"SC20", L"1", L"", 2},
                          Case{L"KBG20", L"4", L"", 3}}) {
        // All three keys are written in each round, empty ones too, so nothing carries over from
        // the case before.
        ini.SetValueOfKey(L"PipeManageDlg", L"currentPipe", c.currentPipe);
        ini.SetValueOfKey(L"PipeManageDlg", L"currentPipeId", c.currentPipeId);
        ini.SetValueOfKey(L"PlaneLeadCmd", L"pipeName", c.leadPipe);
        EXPECT_EQ(COptionUtil::GetCurrentPipe().PipeID, c.expectedId)
            << c.currentPipe << L"#" << c.currentPipeId << L"/" << c.leadPipe;
    }
    // The name stays where it always was; the id goes beside it.
    COptionUtil::SetCurrentPipe(L"JDG25", 4);
    const std::string stored = ReadSettings();
    EXPECT_NE(stored.find("currentPipe=JDG25\r\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("currentPipeId=4\r\n"), std::string::npos) << stored;
    // Colour 6 belongs to row 4; the first JDG25, row 2, has colour 4. The stored id is what makes
    // the difference.
    EXPECT_EQ(COptionUtil::GetCurrentPipe().ColorIndex, 6);
    // Only the name changes, so the id 4 beside it is now out of date. The name decides and row 3
    // is found.
    ini.SetValueOfKey(L"PipeManageDlg", L"currentPipe", L"KBG20");
    const CPipe kbg = COptionUtil::GetCurrentPipe();
    EXPECT_EQ(kbg.ColorIndex, 5);
    EXPECT_EQ(kbg.LineType, L"HIDDEN");
    EXPECT_DOUBLE_EQ(kbg.Elevation, 1.0);

    // With no enabled row left, a built-in type with the id 0 is returned, so callers get a usable
    // line type and colour in any case.
    Execute("UPDATE Pipe SET Enabled='N';");
    const CPipe fallback = COptionUtil::GetCurrentPipe();
    EXPECT_EQ(fallback.Name, L"默认防护导线类型");
    EXPECT_EQ(fallback.PipeID, 0);
    EXPECT_EQ(fallback.ColorIndex, 1);
    EXPECT_DOUBLE_EQ(fallback.LineWidth, 0.0);
    EXPECT_EQ(fallback.LineType, L"Continuous");
    EXPECT_DOUBLE_EQ(fallback.Elevation, 0.0);
    // A database that cannot be found leads to the same built-in type as one without enabled rows.
    UseMissingDatabase();
    EXPECT_EQ(COptionUtil::GetCurrentPipe().Name, L"默认防护导线类型");

    // Leaves no settings behind for other tests.
    fs::remove(SettingsFilePath());
}

class COptionUtilStyleTest : public DrawingTest {
protected:
    static const cad::TextStyleTableRecord* Style(cad::ObjectId id)
    {
        // Callers check that the id is not null before they come here.
        return cad::TextStyleTableRecord::cast(id.object());
    }
};

TEST_F(COptionUtilStyleTest, TextStylesAreMadeOnDemand)
{
    // The host's support folder holds "hzdx.shx".
    const cad::ObjectId made = COptionUtil::GetTextStyleId(L"弱电文字");
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(Style(made)->fileName(), L"txt.shx");
    EXPECT_EQ(Style(made)->bigFontFileName(), L"hzdx.shx");
    EXPECT_DOUBLE_EQ(Style(made)->xScale(), 1.0);
    // The second request finds the style made by the first and makes no other.
    EXPECT_EQ(COptionUtil::GetTextStyleId(L"弱电文字"), made);
    EXPECT_TRUE(COptionUtil::GetTextStyleId(L"").isNull());

    // An existing style is kept as it is.
    const cad::ObjectId narrow = CTextStyleUtil::Add(L"窄体", L"simplex.shx", L"gbcbig.shx", 0.7, db());
    // The style has fonts and a width factor of its own; being asked for by name must not reset
    // them to the ones used for new styles.
    EXPECT_EQ(COptionUtil::GetTextStyleId(L"窄体"), narrow);
    COptionUtil::AddTextStyleIfMissing(L"窄体");
    EXPECT_EQ(Style(narrow)->fileName(), L"simplex.shx");

    COptionUtil::AddTextStyleIfMissing(L"表格文字");
    const cad::ObjectId table = CTextStyleUtil::GetAt(L"表格文字", db());
    ASSERT_FALSE(table.isNull());
    EXPECT_EQ(Style(table)->fileName(), L"txt.shx");
    // The big font here is gbcbig.shx and not the hzdx.shx of the style made above; the main font
    // and the width factor are the same.
    EXPECT_EQ(Style(table)->bigFontFileName(), L"gbcbig.shx");
    EXPECT_DOUBLE_EQ(Style(table)->xScale(), 1.0);
    // The lists of names are compared before and after, since an empty or null name must add no
    // style and these calls return nothing to check.
    std::vector<std::wstring> before, after;
    CTextStyleUtil::GetAll(before, db());
    COptionUtil::AddTextStyleIfMissing(L"");
    COptionUtil::AddTextStyleIfMissing(nullptr);
    CTextStyleUtil::GetAll(after, db());
    EXPECT_EQ(before, after);
}

TEST(COptionUtilTablesTest, DataTypesAndColumnWidths)
{
    EXPECT_EQ(COptionUtil::GetDataTypeNames(), (std::vector<std::wstring>{L"整数", L"实数", L"字符串"}));
    struct Case {
        const wchar_t* name;
        int code;
    };
    // Codes are the position in the list above counted from 1; an unknown or empty name gives -1.
    for (const Case& c : {Case{L"整数", 1}, Case{L"实数", 2}, Case{L"字符串", 3}, Case{L"布尔", -1}, Case{L"", -1}})
        EXPECT_EQ(COptionUtil::GetDataTypeIndex(c.name), c.code) << c.name;

    // The one entry put in here must disappear: the widths replace the content instead of being
    // appended.
    std::vector<double> widths{1.0};
    COptionUtil::GetDefaultMaterialColumnWidths(widths);
    EXPECT_EQ(widths, (std::vector<double>{9.35, 30.0, 31.84, 33.35, 13.07, 15.78, 31.94}));
    // The legend has the first four of the seven material columns, so the array filled by the call
    // before must also shrink.
    COptionUtil::GetDefaultLegendColumnWidths(widths);
    EXPECT_EQ(widths, (std::vector<double>{9.35, 30.0, 31.84, 33.35}));
}
