/*
 * Runs the compare options dialog from scripted input and checks which settings reach the ini file
 * and what is read back from it. A test passes its actions to runDialog, which wraps them in a
 * block for dialog 202, and then calls read to parse the file. Within one test the file is the
 * only thing carried from one dialog to the next, so a second runDialog opens with what the first
 * stored. SetUp makes the fixture's own script the current one and TearDown puts the former one
 * back.
 */
#include "CompareTestSupport.h"

#include "compare/CCompareOption.h"
#include "compare/CCompareOptionFile.h"
#include "compare/COptionDlg.h"

#include "common/base/CIniFile.h"

#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"

#include <cstdlib>

namespace {

// The options dialog and the comparison reading DwgCompare.ini beside the
// suite's file, removed before and after each test.
class COptionDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cad::UiDriver::install(nullptr);
        cad::CommandLine::instance().setStandardOutput(false);
        previousScript_ = cad::ScriptInput::setCurrent(&script_);
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "resources" / kModule;
        cad::Resources::instance().unload(cad::fromUtf8(kModule));
        // A failed load ends SetUp here and the test body is skipped, but TearDown still runs, so
        // previousScript_ has to be set before this line.
        ASSERT_TRUE(cad::Resources::instance().loadFiles(cad::fromUtf8(kModule), {folder / (std::string(kModule) + ".rc.json")}));
        removeSettings();
    }
    void TearDown() override
    {
        removeSettings();
        cad::Resources::instance().unload(cad::fromUtf8(kModule));
        cad::ScriptInput::setCurrent(previousScript_);
    }
    static void removeSettings()
    {
        std::error_code ec;
        std::filesystem::remove(cad::toUtf8(cad::resolvePath(CCompareOptionFile::GetFilePath())), ec);
    }
    void runDialog(const std::wstring& actions)
    {
        // The actions must end in a line break, because "[end]" is appended directly: "press ok\n"
        // becomes "[dialog 202]\npress ok\n[end]\n".
        script_.loadText(L"[dialog 202]\n" + actions + L"[end]\n");
        COptionDlg dlg;
        dlg.doModal();
        EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    }
    static CCompareOption read()
    {
        CCompareOption option;
        CCompareOptionFile::Read(option);
        return option;
    }
    static void write(const wchar_t* key, const wchar_t* value)
    {
        CIniFile(CCompareOptionFile::GetFilePath()).SetValueOfKey(L"Option", key, value);
    }

    static constexpr const char* kModule = "OstrelDwgCompare_x64";
    cad::ScriptInput script_;

private:
    // Put back in TearDown, since script_ dies with the fixture and must not stay the current
    // input.
    cad::ScriptInput* previousScript_ = nullptr;
};

} // namespace

TEST_F(COptionDlgTest, WithoutSettingsAllChecksAreOnAndOkStoresPrecisionOne)
{
    const CCompareOption defaults = read();
    EXPECT_TRUE(defaults.m_bColor && defaults.m_bLayer && defaults.m_bLineType && defaults.m_bLineWeight);
    EXPECT_EQ(defaults.m_dPrecision, 1e-6);
    // Without a file Read gives 1e-6, but the dialog shows 1 in control 208. OK stores what is
    // shown, so the precision becomes 1.0 though nothing was edited.
    runDialog(L"expect 208 = 1\npress ok\n");
    const CCompareOption stored = read();
    EXPECT_TRUE(stored.m_bColor && stored.m_bLayer && stored.m_bLineType && stored.m_bLineWeight);
    EXPECT_EQ(stored.m_dPrecision, 1.0);
    std::wstring index;
    CIniFile(CCompareOptionFile::GetFilePath()).GetValueOfKey(L"Option", L"PrecisionIndex", index);
    EXPECT_EQ(index, L"0");
}

TEST_F(COptionDlgTest, UncheckingLineWidthSwitchesItsCheckOffAndCancelStoresNothing)
{
    runDialog(L"check 207 off\nselect 208 = 0.001\npress ok\n");
    CCompareOption option = read();
    EXPECT_FALSE(option.m_bLineWeight);
    EXPECT_TRUE(option.m_bColor);
    EXPECT_EQ(option.m_dPrecision, 0.001);
    runDialog(L"expect 208 = 0.001\ncheck 207 on\npress cancel\n");
    EXPECT_FALSE(read().m_bLineWeight);
}

TEST_F(COptionDlgTest, ATypedPrecisionIsStoredWhenPositiveAndRefusedOtherwise)
{
    // Both refusals happen within one run of the dialog: -2 and abc each bring a message box, and
    // after its OK the dialog is still open for the next value.
    runDialog(L"set 208 = -2\npress ok\n[message] press ok\nset 208 = abc\npress ok\n[message] press ok\n"
              L"set 208 = 0.05\npress ok\n");
    EXPECT_EQ(read().m_dPrecision, 0.05);
    runDialog(L"expect 208 = 0.05\npress cancel\n");
}

TEST_F(COptionDlgTest, FlagsReadOnOnlyWhenTheyHoldOne)
{
    struct Case {
        const wchar_t* value;
        bool on;
    };
    for (const Case& c : {Case{L"1", true}, Case{L"0", false}, Case{L"2", false}, Case{L"yes", false}}) {
        write(L"Color", c.value);
        EXPECT_EQ(read().m_bColor, c.on) << cad::toUtf8(c.value);
    }
}
