/*
 * Opens the tray dialog on a small catalog and a settings file of its own, works its controls by
 * number and checks the grid, the messages and the drawing parameters. Settings are read when the
 * dialog is created, so a test that needs saved rows writes them before calling Open.
 * GetDrawParams goes the other way: it turns the grid rows into tiers, adds texts from the catalog
 * and saves the rows and options. The settings file is removed before and after each test.
 */
#include "plan/tray/CBridgeDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/SchemaDatabaseTest.h"
#include "common/base/CIniFile.h"
#include "host/platform/Path.h"
#include "host/ui/Grid.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// The row made without saved settings: type, width*height, elevation, cover (无 is none) and fill
// rate. Its name and size match the first catalog entry.
const std::vector<std::wstring> kFreshRow{L"槽式桥架100*50", L"100*50", L"1.0", L"无", L"0.4"};

// The dialog on a catalog of two tray types and a settings file of its own.
class CBridgeDlgTest : public SchemaDatabaseTest {
protected:
    // The resources and the catalog must be in place before a test opens the dialog.
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        // Without the variable the resources are looked for below the working directory.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        resources_ = std::make_unique<cad::ResourceScope>(L"OstrelWeakCurrentPlane_x64");
        cad::UiDriver::install(nullptr);
        // GetDrawParams saves its rows, so a file left behind would replace the defaults the next
        // test expects.
        std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
        UseSchemaDatabase("INSERT INTO Bridge (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES"
                          " ('槽式桥架100*50', '钢制槽式桥架', '100*50', 'm', 'L', '热镀锌', 'Y'),"
                          " ('盘式桥架300*100', '钢制托盘式桥架', '300*100', 'm', 'L', '', 'Y'),"
                          " ('停用桥架', '', '400*100', 'm', '', '', 'N');");
    }
    // The dialog goes before the resource scope it was created under; a test that never opened one
    // skips that step.
    void TearDown() override
    {
        if (dialog_)
            dialog_->destroy();
        std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
        resources_.reset();
        SchemaDatabaseTest::TearDown();
    }

    // Replaces the dialog held by the fixture, so a reference returned by an earlier call is dead
    // afterwards.
    CBridgeDlg& Open()
    {
        dialog_ = std::make_unique<CBridgeDlg>();
        EXPECT_TRUE(dialog_->create());
        return *dialog_;
    }
    // Looks the grid up anew each time, and so works only after Open.
    cad::Grid& Grid() const { return *dialog_->controlAs<cad::Grid>(247); }
    std::vector<std::wstring> Row(int r) const
    {
        std::vector<std::wstring> cells;
        for (int c = 0; c < 5; ++c)
            cells.push_back(Grid().itemText(r, c));
        return cells;
    }
    // A new object for each use, so a read goes through the file as the dialog left it, not
    // through an older copy.
    static CIniFile Ini() { return CIniFile(CAppDirectoryUtility::GetIniFilePath()); }
    static std::wstring IniText(const std::wstring& key)
    {
        std::wstring value;
        Ini().GetValueOfKey(L"BridgeDlg", key, value);
        return value;
    }

    std::unique_ptr<cad::ResourceScope> resources_;
    std::unique_ptr<CBridgeDlg> dialog_;
};

} // namespace

TEST_F(CBridgeDlgTest, AFreshSettingsFileGivesOneDefaultRowAndDefaultOptions)
{
    CBridgeDlg& dialog = Open();
    EXPECT_EQ(dialog.caption(), L"绘制桥架");
    ASSERT_EQ(Grid().rowCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::wstring>{L"类型", L"宽*高(mm)", L"标高(m)", L"盖板", L"占积率"}));
    EXPECT_EQ(Row(1), kFreshRow);
    // The size cell cannot be typed into by hand, though the tests can still set its text
    // directly.
    EXPECT_FALSE(Grid().isCellEditable(1, 1));
    EXPECT_EQ(dialog.itemText(377), L"中");
    EXPECT_EQ(dialog.itemText(381), L"底面");
    EXPECT_EQ(dialog.isChecked(380), 0);
    EXPECT_TRUE(dialog.onKeepFocus());
}

TEST_F(CBridgeDlgTest, AddStacksARowOneSpacingHigherAndDeleteDropsRows)
{
    CBridgeDlg& dialog = Open();
    Grid().setItemText(1, 2, L"3.0");
    dialog.setItemText(371, L"1.5");
    dialog.pressButton(372);
    ASSERT_EQ(Grid().rowCount(), 3);
    // The new row takes the elevation above it plus the spacing in field 371: 3.0 + 1.5 = 4.5.
    EXPECT_EQ(Grid().itemText(2, 2), L"4.5");
    // Nothing selected: the last data row goes; the header always stays.
    Grid().clearSelection();
    dialog.pressButton(373);
    ASSERT_EQ(Grid().rowCount(), 2);
    EXPECT_EQ(Grid().itemText(1, 2), L"3.0");
    // The first of these two presses removes the last data row; the second finds only the header
    // and changes nothing.
    dialog.pressButton(373);
    dialog.pressButton(373);
    EXPECT_EQ(Grid().rowCount(), 1);
}

TEST_F(CBridgeDlgTest, SavedRowsComeBackAndMissingPartsKeepTheirDefaults)
{
    // The count says 3 but there is no BridgeInfo2, so row 2 is made of defaults, with elevation
    // 0.0 instead of the 1.0 of a fresh file. In BridgeInfo3 the size and the cover are empty:
    // those two cells keep 100*50 and 无, while the parts around them are taken over.
    Ini().SetValueOfKey(L"BridgeDlg", L"BridgeCount", 3);
    Ini().SetValueOfKey(L"BridgeDlg", L"BridgeInfo1", L"盘式桥架300*100,300*100,3.5,有,0.5");
    Ini().SetValueOfKey(L"BridgeDlg", L"BridgeInfo3", L"盘式桥架300*100,,2.0,,0.3");
    Ini().SetValueOfKey(L"BridgeDlg", L"HorAlignment", 2);
    CBridgeDlg& dialog = Open();
    ASSERT_EQ(Grid().rowCount(), 4);
    EXPECT_EQ(Row(1), (std::vector<std::wstring>{L"盘式桥架300*100", L"300*100", L"3.5", L"有", L"0.5"}));
    EXPECT_EQ(Row(2), (std::vector<std::wstring>{L"槽式桥架100*50", L"100*50", L"0.0", L"无", L"0.4"}));
    EXPECT_EQ(Row(3), (std::vector<std::wstring>{L"盘式桥架300*100", L"100*50", L"2.0", L"无", L"0.3"}));
    // The saved 2 selects 右; the default 中 is 1.
    EXPECT_EQ(dialog.itemText(377), L"右");
}

TEST_F(CBridgeDlgTest, ARowCountPastTheRowsAPersonKeepsIsBounded)
{
    // The settings file is outside data: its count once made a grid of two
    // billion rows.
    Ini().SetValueOfKey(L"BridgeDlg", L"BridgeCount", 2147483647);
    Ini().SetValueOfKey(L"BridgeDlg", L"BridgeInfo1", L"盘式桥架300*100,300*100,3.5,有,0.5");
    Open();
    // 1000 data rows and the header. Rows within the bound are still filled from the file.
    EXPECT_EQ(Grid().rowCount(), 1001);
    EXPECT_EQ(Grid().itemText(1, 2), L"3.5");
}

TEST_F(CBridgeDlgTest, TheFirstInvalidCellStopsWithItsMessage)
{
    struct Case {
        int column;
        const wchar_t* text;
        const wchar_t* message;
    };
    // Each case spoils one cell of an otherwise valid row. A fraction or a leading blank in the
    // size, a number without a digit before its point, a negative fill rate and empty text are all
    // refused.
    for (const Case& c : {Case{1, L"200.5*50", L"宽高必须是200*50的形式."}, Case{1, L" 200*50", L"宽高必须是200*50的形式."},
                          Case{2, L".5", L"标高数据无效!"}, Case{2, L"", L"标高数据无效!"},
                          Case{4, L"-0.4", L"占积率数据无效!"}, Case{4, L"", L"占积率数据无效!"}}) {
        CBridgeDlg& dialog = Open();
        Grid().setItemText(1, c.column, c.text);
        // Installed between opening and checking, so that the transcript searched below belongs to
        // CheckInput.
        cad::UiDriver::install(nullptr);
        EXPECT_FALSE(dialog.CheckInput()) << c.column;
        bool shown = false;
        for (const auto& line : cad::UiDriver::current().transcript())
            shown = shown || line.find(c.message) != std::wstring::npos;
        EXPECT_TRUE(shown) << c.column;
        dialog.destroy();
    }
    // The counter-check: an untouched default row passes.
    Open();
    EXPECT_TRUE(dialog_->CheckInput());
}

TEST_F(CBridgeDlgTest, DrawParamsCarryTheCatalogTextsAndAreSaved)
{
    CBridgeDlg& dialog = Open();
    dialog.checkButton(380, 1);
    dialog.setItemText(378, L"100");
    Grid().setItemText(1, 3, L"有");
    // This call also writes the settings file, which the last checks read without any further
    // step.
    const CBridgeDrawParams params = dialog.GetDrawParams();
    const std::vector<CBridgeTier>& tiers = params.Tiers;
    ASSERT_EQ(tiers.size(), 1u);
    // Material and remark have no column in the grid; they come from the catalog entry of the
    // row's type.
    EXPECT_EQ(tiers[0].MaterialName, L"钢制槽式桥架");
    EXPECT_EQ(tiers[0].Remark, L"热镀锌");
    // The size text 100*50 is split into width 100 and height 50.
    EXPECT_DOUBLE_EQ(tiers[0].Width, 100);
    EXPECT_DOUBLE_EQ(tiers[0].Height, 50);
    EXPECT_DOUBLE_EQ(tiers[0].Elevation, 1.0);
    EXPECT_TRUE(tiers[0].HasCover);
    EXPECT_DOUBLE_EQ(tiers[0].FillRate, 0.4);
    // Alignments are passed as positions: 中 is 1 and 底面 is 0.
    EXPECT_EQ(params.HorAlignment, 1);
    EXPECT_DOUBLE_EQ(params.HorOffset, 100);
    EXPECT_EQ(params.VerAlignment, 0);
    EXPECT_TRUE(params.AutoAddLink);
    EXPECT_EQ(IniText(L"BridgeCount"), L"1");
    EXPECT_EQ(IniText(L"BridgeInfo1"), L"槽式桥架100*50,100*50,1.0,有,0.4");
    // The offset typed as 100 is saved with two decimals, whereas the tier's texts are saved as
    // they stand in the grid.
    EXPECT_EQ(IniText(L"HorOffset"), L"100.00");
    EXPECT_EQ(IniText(L"AutoAddLink"), L"1");
}
