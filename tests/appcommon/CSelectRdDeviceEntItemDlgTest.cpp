// The device entry picker (dialog 339), with its template from the library's
// own resource file, which the build stages for each application module.

#include "appcommon/CSelectRdDeviceEntItemDlg.h"

#include "common/drawing/DrawingTestFixture.h"

#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Drives the picker through scripted answers. The choose method runs the dialog and reduces its
// result to an index, and messageBoxes reads back what it showed.
class CSelectRdDeviceEntItemDlgTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Without WCS_SOURCE_DIR the path starts at the working directory, so the test must then
        // run from the source root.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        // The module's resources are dropped first, so that dialog 339 comes from the file loaded
        // next.
        cad::Resources::instance().unload(cad::thisModuleResources());
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            cad::thisModuleResources(),
            std::filesystem::path(source ? source : ".") / "resources" / "appcommon" / "appcommon.rc.json"));
    }
    void TearDown() override
    {
        // Undone before the base fixture ends, so that this template does not stay loaded for
        // later tests.
        cad::Resources::instance().unload(cad::thisModuleResources());
        DrawingTest::TearDown();
    }

    // The index chosen in the picker over two devices, or -1 after Cancel.
    int choose(const std::wstring& actions)
    {
        std::vector<CDevice> devices(2);
        devices[0].Name = L"摄像机";
        devices[1].Name = L"读卡器";
        // Script rows count from 1 but the result from 0: row 2 is devices[1], so choosing it
        // gives index 1.
        answers(L"[dialog 339]\nexpect 247 1,1 = 摄像机\nexpect 247 2,1 = 读卡器\n" + actions + L"[end]\n");
        CSelectRdDeviceEntItemDlg dialog;
        dialog.SetDevices(devices);
        return dialog.doModal() == cad::Dialog::kOk ? dialog.GetSelectedIndex() : -1;
    }
    static std::vector<std::wstring> messageBoxes()
    {
        std::vector<std::wstring> shown;
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            if (line.starts_with(L"message box:"))
                shown.push_back(line.substr(line.find(L": ") + 2));
        return shown;
    }
};

TEST_F(CSelectRdDeviceEntItemDlgTest, OkWantsARowAndGivesItsPositionInTheList)
{
    // The first OK comes with no row selected, so it raises the message and leaves the dialog open
    // for the selection and second OK.
    EXPECT_EQ(choose(L"click ok\n[message] press ok\ngrid 247 select 2,1\nclick ok\n"), 1);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"请选中一行"});
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CSelectRdDeviceEntItemDlgTest, DoubleClickOnARowChoosesItAndCancelChoosesNothing)
{
    EXPECT_EQ(choose(L"grid 247 dblclick 1,1\n"), 0);
    // Row 2 is selected before Cancel, which shows that a selection alone does not count as a
    // choice.
    EXPECT_EQ(choose(L"grid 247 select 2,1\nclick cancel\n"), -1);
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

} // namespace
