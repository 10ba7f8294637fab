// Dialog 297, the module and link editor of a module box, reached through
// the dialog model (no command opens it), and its module dialog 298.

#include "FasModuleTestSupport.h"

#include "plan/wiring/CMKDeviceLinkDlg.h"

#include "appcommon/CDeviceIndex.h"
#include "appcommon/CFasUtil.h"

#include <fstream>

namespace {

// Runs the dialog on scripted answers and then checks the drawing, not the dialog, for what was
// stored. SetUp places a module box, four devices to link and a folder with the port
// configuration. A test first stores any modules and links it needs, then calls Open, which hands
// the dialog the box as the drawing holds it at that moment. Open closes the dialog with cancel,
// so whatever Modules and LinksTo find afterwards was stored without any OK in dialog 297.
class CMKDeviceLinkDlgTest : public FasModuleTest {
protected:
    void SetUp() override
    {
        FasModuleTest::SetUp();
        box_ = Place(L"FAS模块箱", 3, 0);
        valve_ = Place(L"防火阀(70℃)", 4, 1000);
        shutter_ = Place(L"防火卷帘控制器", 4, 2000);
        fan_ = Place(L"排烟风机控制箱", 4, 3000);
        // Prefix DH and number 1, padded to two digits, give the DH01 that the grid is expected to
        // show.
        phone_ = Place(L"消防电话模块", 7, 4000, L"DH", 1);
        // The port configuration beside the drawing; the fan is not in it.
        folder_ = std::filesystem::temp_directory_path() / ("fas-editor-" + std::to_string(::getpid()));
        // The process id in the folder's name keeps test processes running side by side out of
        // each other's configuration.
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "FAS模块端口配置.dat", std::ios::binary)
            << "\xEF\xBB\xBF[FasMkDeviceDiDo]\r\n防火阀(70℃)=1,0,0\r\n防火卷帘控制器=2,2,0\r\n";
        doc_->setFileName(cad::fromFsPath(folder_ / "一层.dwg"), true);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder_);
        FasModuleTest::TearDown();
    }

    void Open(const std::wstring& actions)
    {
        // The script must be queued before doModal, and its cancel is what lets doModal return.
        answers(L"[dialog 297]\n" + actions + L"press cancel\n[end]\n");
        const cad::ResourceScope resources(cad::thisModuleResources());
        // Read anew on each call, after the test has placed its devices, and declared before the
        // dialog so that it outlives it.
        const CDeviceIndex devices = CDeviceIndex::ReadWorkingDrawing();
        CMKDeviceLinkDlg dlg(devices);
        dlg.SetModuleBox(Held(box_));
        dlg.doModal();
    }
    void SetModules(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> modules)
    {
        std::vector<CDeviceLoop> loops;
        for (const auto& [name, kind] : modules)
            loops.push_back(CDeviceLoop{box_, name, kind});
        // ASSERT_TRUE needs a function returning void; when it fails it ends this helper, not the
        // test that called it.
        ASSERT_TRUE(CFasUtil::SetDeviceLoops(box_, loops));
    }
    std::vector<std::wstring> Modules() const
    {
        std::vector<CDeviceLoop> loops;
        CFasUtil::GetDeviceLoops(box_, loops);
        std::vector<std::wstring> texts;
        for (const CDeviceLoop& loop : loops)
            texts.push_back(loop.name + L"/" + loop.type);
        return texts;
    }

    CDeviceIdentity box_, valve_, shutter_, fan_, phone_;
    std::filesystem::path folder_;
};

} // namespace

TEST_F(CMKDeviceLinkDlgTest, EveryStepIsStoredAndADeviceStaysLinkedOnce)
{
    const CommandLineCapture output;
    // The picks leave shutter, fan and valve in rows 2 to 4. Column 5 of the module row sums the
    // first port figures: 2 for the shutter, none for the fan and 1 for the valve make 3, and
    // deleting the valve leaves 2.
    Open(L"press 584\n[dialog 298]\nexpect caption = 模块信息\nexpect 588 = MK\nset 587 = K1\npress ok\n[end]\n"
         L"grid 247 select 1,0\npress 550\n" +
         Pick(valve_) + L"\n" + Pick(box_) + L"\n" + Pick(shutter_) + L"\n" + Pick(fan_) + L"\n" + Pick(valve_) +
         L"\n[resume]\n"
         // The valve added again went to the end; the fan has no ports.
         L"expect 247 1,0 = K1\nexpect 247 1,1 = 4\nexpect 247 1,2 = 4\nexpect 247 1,5 = 3\nexpect 247 1,6 = 2\n"
         L"expect 247 2,3 = 防火卷帘控制器\nexpect 247 3,3 = 排烟风机控制箱\nexpect 247 3,5 =\n"
         L"expect 247 4,3 = 防火阀(70℃)\nexpect 247 4,5 = 1\n"
         L"grid 247 select 4,3\npress 551\nexpect 247 1,5 = 2\n");
    EXPECT_EQ(UiFailures(), 0);
    EXPECT_EQ(Modules(), std::vector<std::wstring>{L"K1/MK"});
    // The valve was picked first, yet the numbers start with the shutter: they follow the rows
    // that remain.
    EXPECT_EQ(LinksTo(shutter_, box_), std::vector<std::wstring>{L"K1:1"});
    EXPECT_EQ(LinksTo(fan_, box_), std::vector<std::wstring>{L"K1:2"});
    EXPECT_TRUE(LinksTo(valve_, box_).empty()) << "deleted from the drawing at once";
    EXPECT_TRUE(Held(box_).deviceLinks.empty());
    std::size_t added = 0;
    // Both picks of the valve report success, so four messages stand against three device rows.
    for (std::size_t at = output.Text().find(L"\n添加成功!"); at != std::wstring::npos;
         at = output.Text().find(L"\n添加成功!", at + 1))
        ++added;
    EXPECT_EQ(added, 4u) << "the box itself is not added";
}

TEST_F(CMKDeviceLinkDlgTest, MkModulesFirstMovesRenamesAndDeletes)
{
    // H1 is stored first but shown in row 4, below K1 and its two devices; the lower-case kind mk
    // still counts as MK.
    SetModules({{L"H1", L"HK"}, {L"K1", L"mk"}, {L"X", L"Loop"}});
    Link(valve_, box_, L"K1", 1);
    // The link says k1 and the module K1: the device must still appear under it, in row 3.
    Link(shutter_, box_, L"k1", 2);
    Link(phone_, box_, L"H1", 1);
    Open(L"expect 247 1,0 = K1\nexpect 247 2,3 = 防火阀(70℃)\nexpect 247 3,3 = 防火卷帘控制器\n"
         L"expect 247 4,0 = H1\nexpect 247 4,1 =\nexpect 247 5,3 = 消防电话模块\nexpect 247 5,4 = DH01\n"
         L"expect 247 5,5 =\n"
         // A device row: the module buttons are off.
         L"grid 247 select 3,3\npress 585\npress 451\nexpect 247 2,3 = 防火卷帘控制器\n"
         // The row stays selected: now the valve's, which moves up; then the
         // shutter's, the last of its module, which cannot move down.
         L"press 451\nexpect 247 2,3 = 防火阀(70℃)\npress 452\nexpect 247 3,3 = 防火卷帘控制器\n"
         L"grid 247 select 2,3\npress 452\nexpect 247 2,3 = 防火卷帘控制器\n"
         L"grid 247 select 1,0\npress 585\n[dialog 298]\nexpect 587 = K1\nexpect 588 = MK\nset 587 = K2\npress ok\n"
         L"[end]\nexpect 247 1,0 = K2\nexpect 247 2,3 = 防火卷帘控制器\n"
         L"grid 247 select 4,0\npress 586\nexpect 247 1,0 = K2\n");
    EXPECT_EQ(UiFailures(), 1) << "编辑模块 is disabled on a device row";
    // The edit of K1 also stores its kind as MK, while X keeps its name, kind and place after the
    // others.
    EXPECT_EQ(Modules(), (std::vector<std::wstring>{L"K2/MK", L"X/Loop"}));
    // The valve began as 1 and the shutter as 2. The two moves up cancel out, and the last move
    // down puts the valve second; renaming the module carries both links to K2.
    EXPECT_EQ(LinksTo(shutter_, box_), std::vector<std::wstring>{L"K2:1"});
    EXPECT_EQ(LinksTo(valve_, box_), std::vector<std::wstring>{L"K2:2"});
    // Deleting module H1 takes the link of its device with it.
    EXPECT_TRUE(LinksTo(phone_, box_).empty());
}

TEST_F(CMKDeviceLinkDlgTest, ModuleNamesAreUniqueIgnoringCase)
{
    SetModules({{L"MK1", L"MK"}});
    Open(L"press 584\n[dialog 298]\nset 587 = mk1\npress ok\n[message] press ok\nset 587 =\npress ok\n"
         L"set 587 = MK2\nselect 588 = HK\npress ok\n[end]\n"
         L"grid 247 select 2,0\npress 585\n[dialog 298]\nexpect 588 = HK\nset 587 = Mk1\npress ok\n"
         L"[message] press ok\npress cancel\n[end]\n");
    // Three names are refused but only two messages appear: the empty name keeps dialog 298 open
    // without one.
    EXPECT_EQ(ShownMessageBoxes(), (std::vector<std::wstring>{L"模块名称已经存在!", L"模块名称已经存在!"}));
    EXPECT_EQ(Modules(), (std::vector<std::wstring>{L"MK1/MK", L"MK2/HK"}));
    EXPECT_EQ(UiFailures(), 0);
}
