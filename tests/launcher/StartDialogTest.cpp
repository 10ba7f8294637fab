/*
 * Runs the start dialog from text scripts and checks what it leaves behind in the settings. The
 * fixture prepares a settings store with one installed host and one user-listed host, so the
 * dialog opens with two rows. A test sets further values, hands the script over, runs doModal and
 * then reads the stored settings, the recorded messages and the driver's failure count. The script
 * must be in place before doModal, because it supplies each click and the closing button.
 */
#include "LauncherTestSupport.h"

#include "host/ui/ListView.h"
#include "launcher/CLauncherDlg.h"

#include <cstdlib>
#include <fstream>

namespace {

class StartDialogTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        // One installed host gives the first row, "AutoCAD 2010", at index 0; the user list below
        // adds "AutoCAD x64" at index 1. The expected LastSelectedIndex values rest on this order.
        Install(kKey2010, L"/opt/cad2010");
        Set(L"CadEditions", L"2010,2012");
        std::ofstream(folder_ / "x64") << "";
        // The user list is one flat comma-separated string of name, edition and path. The path
        // points at the empty file created just before, so it names something that exists.
        Set(L"UserAcadList", L"x64,2012," + Path("x64"));
    }
    int Run(const std::wstring& script)
    {
        Script(script);
        CLauncherDlg dialog(Dir(), Registry());
        return dialog.doModal();
    }
};

} // namespace

TEST_F(StartDialogTest, OkWritesTheChosenHostAndMode)
{
    // Without this setting the check box 1002 is disabled and the "check 1002 on" step would count
    // as a failure, as the settings test below shows.
    Set(L"EnableCheckHide", L"1");
    EXPECT_EQ(Run(L"[dialog 102]\n"
                  L"expect caption = 启动程序\n"
                  L"list 1001 select AutoCAD x64\n"
                  L"check 1004 on\n"
                  L"check 1002 on\n"
                  L"press ok\n"
                  L"[end]\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(Get(L"ShowStarterDlg"), L"1");
    EXPECT_EQ(Get(L"CurrentCadPath"), Path("x64"));
    // The x64 host is the second row, so its zero-based index is 1.
    EXPECT_EQ(Get(L"LastSelectedIndex"), L"1");
    EXPECT_EQ(Get(L"CurrentCadEdition"), L"2012");
    // Check 1004 gives mode 1; the double-click test leaves it alone and gets 0.
    EXPECT_EQ(Get(L"StartMode"), L"1");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(StartDialogTest, ADoubleClickStartsAtOnceInTheChosenMode)
{
    // The first click of the two selects the host.
    EXPECT_EQ(Run(L"[dialog 102]\nlist 1001 select AutoCAD 2010\nlist 1001 dblclick AutoCAD 2010\n[end]\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(Get(L"CurrentCadPath"), L"/opt/cad2010/cadhost");
    EXPECT_EQ(Get(L"StartMode"), L"0");
    EXPECT_EQ(Get(L"ShowStarterDlg"), L"0");
}

TEST_F(StartDialogTest, OkWithoutASelectionAsksForOneAndWritesNothing)
{
    // Index 5 lies past the two rows, so the dialog opens with nothing selected.
    Set(L"LastSelectedIndex", L"5");
    // OK does not close the dialog here: the script still reaches "press cancel", and that decides
    // the result.
    EXPECT_EQ(Run(L"[dialog 102]\npress ok\npress cancel\n[end]\n"), cad::Dialog::kCancel);
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"请选择一个选项启动程序"}));
    EXPECT_EQ(Get(L"CurrentCadPath"), L"(missing)");
}

TEST_F(StartDialogTest, TheSettingsChooseSelectionTitleAndEnabledControls)
{
    Set(L"LastSelectedIndex", L"1");
    Set(L"Title", L"弱电设计启动");
    // The script picks no row, so OK can only succeed through the selection restored from
    // LastSelectedIndex.
    Script(L"[dialog 102]\n"
           L"expect caption = 弱电设计启动\n"
           L"check 1002 on\n"
           L"click 1005\n"
           L"press ok\n"
           L"[end]\n");
    CLauncherDlg dialog(Dir(), Registry());
    EXPECT_EQ(dialog.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(Get(L"CurrentCadEdition"), L"2012") << "the last selected row opens selected";
    // Neither EnableCheckHide nor EnableSettingButton is set, so the steps on 1002 and 1005 fail
    // once each. A failed step does not stop the script, which is why OK is still pressed.
    EXPECT_EQ(cad::UiDriver::current().failures(), 2) << "the check box and the settings button are disabled";
}

TEST_F(StartDialogTest, WithoutALogoTheDialogShrinksAndTheControlsMoveUp)
{
    int shortHeight = 0, shortRadioTop = 0, frameHeight = 0;
    {
        CLauncherDlg dialog(Dir(), Registry());
        Script(L"[dialog 102]\nexpect 1003 = 启动AutoCAD\npress cancel\n[end]\n");
        dialog.doModal();
        // These measures are taken after doModal has laid the dialog out without a picture; the
        // second run is compared with them.
        shortHeight = dialog.clientRect().height();
        shortRadioTop = dialog.control(1003)->rect().top;
        frameHeight = dialog.control(1009)->rect().height();
        EXPECT_FALSE(dialog.control(1009)->isVisible());
    }
    // A picture in the launcher folder: the frame shows it.
    const char* source = std::getenv("WCS_SOURCE_DIR");
    // The copy must be made before the second dialog opens. Without WCS_SOURCE_DIR the picture is
    // looked up from the working directory, and copy_file throws if it is not there.
    std::filesystem::copy_file(std::filesystem::path(source ? source : ".") / "resources/cadlauncher/images/settings.bmp",
                               folder_ / "logo.bmp");
    CLauncherDlg dialog(Dir(), Registry());
    Script(L"[dialog 102]\npress cancel\n[end]\n");
    dialog.doModal();
    // The picture costs its frame's height plus a gap of 4: a frame 60 high would make the dialog
    // 64 higher and push the radio button down by the same 64.
    EXPECT_EQ(dialog.clientRect().height() - shortHeight, frameHeight + 4);
    EXPECT_EQ(dialog.control(1003)->rect().top - shortRadioTop, frameHeight + 4);
    EXPECT_TRUE(dialog.control(1009)->isVisible());
}

TEST_F(StartDialogTest, TheSystemMenuShowsTheAboutBox)
{
    // The about box is a nested section with its own [end]; after it the script goes on in the
    // start dialog, which still needs its cancel.
    Run(L"[dialog 102]\n"
        L"sysmenu 关于 cadlauncher...\n"
        L"[dialog 100]\n"
        L"expect caption = 关于 cadlauncher\n"
        L"press ok\n"
        L"[end]\n"
        L"press cancel\n"
        L"[end]\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_TRUE(Logged(L"dialog 100"));
}

TEST_F(StartDialogTest, TheHostListDialogRebuildsTheListOnOk)
{
    Set(L"EnableSettingButton", L"1");
    const std::wstring program = Path("cadhost");
    std::ofstream(folder_ / "cadhost") << "";
    // The new row has to be added with 1007 before row 2 can be edited. Columns 0, 1 and 2 take
    // name, edition and path, and the double click on the path column asks for a file, which the
    // [file] line answers. The last steps select the new host in the reopened list, so they fail
    // if OK did not rebuild it.
    Script(L"[dialog 102]\n"
           L"hover 1005\n"
           L"click 1005\n"
           L"[dialog 130]\n"
           L"press 1007\n"
           L"grid 1006 edit 2,0 = 新主机\n"
           L"grid 1006 edit 2,1 = 2010\n"
           L"grid 1006 dblclick 2,2\n"
           L"[file] " + program + L"\n"
           L"press ok\n"
           L"[end]\n"
           L"list 1001 select AutoCAD 新主机\n"
           L"press ok\n"
           L"[end]\n");
    CLauncherDlg dialog(Dir(), Registry());
    EXPECT_EQ(dialog.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_TRUE(Logged(L"手动配置AutoCAD列表"));
    // The new host is appended as three more fields after the existing ones, with the old entry
    // unchanged.
    EXPECT_EQ(Get(L"UserAcadList"), L"x64,2012," + Path("x64") + L",新主机,2010," + program);
    EXPECT_EQ(Get(L"CurrentCadPath"), program);
    // The three rows are the installed host, x64 and the new one; the installed host is shown but
    // is not written to the user list.
    EXPECT_EQ(dialog.DisplayedList().size(), 3u);
}
