// The loop dialog: new loops and renamed loops with the links that follow.

#include "PanelTestSupport.h"

#include "plan/wiring/CGroupInfoDlg.h"

#include "appcommon/CDeviceIndex.h"

#include <algorithm>

namespace {

// Opens the loop dialog on an owner device with scripted actions and checks the loops and links
// stored afterwards. A test sets owner_ and adds loops and links first, because Run passes the
// owner on as a string and hands the dialog the devices as read from the drawing at that moment.
// Results are then read back through Held, not from the dialog.
class CGroupInfoDlgTest : public PanelTest {
protected:
    // The dialog on the owner, answered by the block's actions; its result.
    int Run(bool bEditMode, const std::wstring& name, const std::wstring& actions)
    {
        // Cleared for each run so that the message boxes counted afterwards belong to this dialog
        // alone.
        cad::UiDriver::current().clearTranscript();
        answers(L"[dialog 295]\n" + actions + L"[end]\n");
        cad::ResourceScope resources(cad::thisModuleResources());
        CGroupInfoDlg dialog;
        dialog.SetData(bEditMode, name, owner_.ToString());
        dialog.SetLinkedDevices(CDeviceIndex::ReadWorkingDrawing().GetDevices());
        return dialog.doModal();
    }
    // Name and type are joined with a colon, so a loop without a type reads "A:" and one made by
    // the dialog "C:Loop".
    std::vector<std::wstring> LoopNames()
    {
        std::vector<std::wstring> names;
        for (const CDeviceLoop& loop : Held(owner_).subDevices)
            names.push_back(loop.name + L":" + loop.type);
        return names;
    }

    CDeviceIdentity owner_;
};

} // namespace

// Names are compared without regard to case: a clashes with A in a new loop, and renaming A to b
// clashes with B. After the message is dismissed the script still reads the caption and presses
// cancel, which works only while the dialog is open.
TEST_F(CGroupInfoDlgTest, RefusesEmptyAndTakenNamesAndKeepsTheDialogOpen)
{
    owner_ = AddDevice(L"主机", 1, 1);
    AddLoop(owner_, L"A");
    AddLoop(owner_, L"B");
    struct Case {
        bool edit;
        const wchar_t* name;
        const wchar_t* typed;
        const wchar_t* refusal;
    };
    // The script cannot type blanks at the ends: a name of blanks comes in
    // through SetData and is read back from the box.
    for (const Case& c : {Case{false, L"   ", nullptr, L"名称不能为空。"}, Case{false, L"", L"a", L"该设备已经包含了指定名称的回路!"},
                          Case{true, L"A", L"b", L"指定的组名已经存在."}}) {
        // Without typed text there is no set line, and the name given through SetData stays in the
        // box.
        const std::wstring typed = c.typed ? std::wstring(L"set 434 = ") + c.typed + L"\n" : L"";
        EXPECT_EQ(Run(c.edit, c.name, typed + L"press ok\n[message] press ok\nexpect caption = " +
                                          (c.edit ? L"编辑回路" : L"新建回路") + L"\npress cancel\n"),
                  cad::Dialog::kCancel)
            << c.refusal;
        const auto& shown = cad::UiDriver::current().transcript();
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const std::wstring& line) { return line.starts_with(L"message box: "); }),
                  1);
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::wstring(L"message box: ") + c.refusal), shown.end());
        EXPECT_EQ(LoopNames(), (std::vector<std::wstring>{L"A:", L"B:"}));
    }
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

// The name goes in with one leading and two trailing blanks and is stored as " C", behind the
// existing loop and with the owner's identity.
TEST_F(CGroupInfoDlgTest, NewLoopIsAppendedAsLoopKindWithTrailingBlanksCut)
{
    owner_ = AddDevice(L"主机", 1, 1);
    AddLoop(owner_, L"A");
    EXPECT_EQ(Run(false, L" C  ", L"press ok\n"), cad::Dialog::kOk);
    EXPECT_EQ(LoopNames(), (std::vector<std::wstring>{L"A:", L" C:Loop"})) << "leading blanks stay";
    EXPECT_EQ(Held(owner_).subDevices.back().deviceIdentity, owner_);
}

// Links refer to a loop by parent and name, so a rename has to rewrite them in the child devices.
// Another owner with a loop of the same name shows that the parent is compared too.
TEST_F(CGroupInfoDlgTest, RenameCarriesTheLinksToTheNewName)
{
    owner_ = AddDevice(L"主机", 1, 1);
    const CDeviceIdentity other = AddDevice(L"主机2", 1, 1);
    AddLoop(owner_, L"A");
    AddLoop(other, L"A");
    const CDeviceIdentity x = AddDevice(L"X"), y = AddDevice(L"Y");
    // Spelled in lower case on purpose: the rename from A to B must find this link as well, and
    // sequence 3 must survive it.
    Link(x, owner_, L"a", 3);
    Link(x, other, L"A", 1);
    Link(y, owner_, L"A", 4);

    EXPECT_EQ(Run(true, L"A", L"set 434 = a\npress ok\n"), cad::Dialog::kOk);
    EXPECT_EQ(LoopNames(), (std::vector<std::wstring>{L"A:"})) << "a change of case changes nothing";
    // The link was already spelled a before the rename, and it stays that way.
    EXPECT_EQ(Held(x).deviceLinks[0].parentSubDeviceName, L"a");

    EXPECT_EQ(Run(true, L"A", L"set 434 = B\npress ok\n"), cad::Dialog::kOk);
    EXPECT_EQ(LoopNames(), (std::vector<std::wstring>{L"B:"}));
    const CDevice movedX = Held(x), movedY = Held(y);
    EXPECT_EQ(movedX.deviceLinks[0].parentSubDeviceName, L"B");
    EXPECT_EQ(movedX.deviceLinks[0].sequence, 3);
    EXPECT_EQ(movedX.deviceLinks[1].parentSubDeviceName, L"A") << "the other parent's loop keeps its links";
    EXPECT_EQ(movedY.deviceLinks[0].parentSubDeviceName, L"B");
    EXPECT_EQ(movedY.deviceLinks[0].sequence, 4);
    EXPECT_EQ(Held(other).subDevices[0].name, L"A");
}
