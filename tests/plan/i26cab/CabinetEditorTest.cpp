// The cabinet device editor (dialogs 302, 329 and 308) and EditRdRoom, on a
// copy of the staged project database.

#include "CabinetTestSupport.h"

#include "plan/device/CEditRdRoomCmd.h"
#include "plan/device/CabinetDeviceEditors.h"
#include "plan/device/CSelectJiGuiDeviceDlg.h"

#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/drawing/CTextStyleUtil.h"

namespace {

// Picks the first device of the wiring category, ordered by name: the
// 100-pair voice patch panel (device 302) of the staged library.
constexpr const wchar_t* kPickPatchPanel = L"click 550\n[dialog 329]\ncheck 675 off\n"
                                           L"tree 472 select 所有分类/综合布线系统/配线设备\n"
                                           L"expect 247 1,1 = 100对语音配线架\nexpect 247 1,8 = VPD\n"
                                           L"grid 247 select 1,1\nclick ok\n[end]\n";

// Fixture that runs the device editor on scripted answers and compares the resulting list. Grid
// rows in the scripts count from 1, with the device's sequence in column 0 and its number in
// column 1.
class CabinetEditorTest : public CabinetTest {
protected:
    CabinetEditorTest() : CabinetTest("cabinet-editor") {}

    // The editor in edit mode on the devices; the list it gives back after
    // OK (the input again after Cancel).
    std::vector<CDevice> edit(const std::vector<CDevice>& devices, const std::wstring& actions,
                              CEditRdJiGuiDeviceDlg::Mode mode = CEditRdJiGuiDeviceDlg::kModeEdit)
    {
        // The whole script is queued before doModal, which does not return until the dialog
        // closes. Scripts for nested dialogs go inside the actions, each ending with its own
        // [end].
        answers(L"[dialog 302]\n" + actions + L"[end]\n");
        CEditRdJiGuiDeviceDlg editor;
        editor.SetData({}, devices, mode, true);
        editor.SetDeviceEditors(CabinetDeviceEditors());
        editor.SetTextOptions(L"机柜", 3.5, 0.7, cad::ObjectId());
        // Starts as a copy of the input, because GetData is called only after OK; after Cancel the
        // caller gets the input back.
        std::vector<CDevice> result = devices;
        std::vector<CRoomJiGui> cabinets;
        if (editor.doModal() == cad::Dialog::kOk)
            editor.GetData(cabinets, result);
        // Kept in a member because the return value is the device list; the choose mode test reads
        // it afterwards.
        selected_ = editor.GetSelectedSequence();
        return result;
    }
    static std::vector<int> sequences(const std::vector<CDevice>& devices)
    {
        std::vector<int> found;
        for (const CDevice& device : devices)
            found.push_back(device.identity.GetRoomDeviceSequence());
        return found;
    }
    // Name and sequence carry the same number, so a test can still tell which device survived
    // after rows have moved.
    static std::vector<CDevice> devicesAt(std::initializer_list<int> positions)
    {
        std::vector<CDevice> devices;
        for (int position : positions) {
            devices.emplace_back();
            devices.back().Name = L"设备" + std::to_wstring(position);
            devices.back().identity.SetRoomDeviceSequence(position);
        }
        return devices;
    }

    int selected_ = 0;
};

TEST_F(CabinetEditorTest, AddedDevicesTakeTheNextSequenceAndDeletionsLeaveGaps)
{
    // On an empty list the first device gets sequence 1, and the grid shows it before OK is
    // pressed.
    const std::vector<CDevice> first = edit({}, std::wstring(kPickPatchPanel) + L"expect 600 1,0 = 1\nclick ok\n");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].DeviceID, 302);
    EXPECT_EQ(first[0].Name, L"100对语音配线架");
    EXPECT_EQ(first[0].identity.GetRoomDeviceSequence(), 1);
    ASSERT_EQ(first[0].properties.size(), 1u) << "the device is read with its properties";

    // 1, 2, 3 less 2, then one more: 4.
    const std::vector<CDevice> after =
        edit(devicesAt({1, 2, 3}), std::wstring(L"grid 600 select 2,1\nclick 552\n[message] press yes\n") +
                                       kPickPatchPanel + L"expect 600 3,0 = 4\nclick ok\n");
    // The new device takes 3 + 1 = 4, in the third row; the gap left by 2 is not filled, and the
    // remaining devices keep their sequences.
    EXPECT_EQ(sequences(after), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(after[1].Name, L"设备3");

    // No, and a delete without a selected row, keep the list.
    EXPECT_EQ(sequences(edit(devicesAt({1, 2}), L"grid 600 select 1,1\nclick 552\n[message] press no\nclick ok\n")),
              (std::vector<int>{1, 2}));
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CabinetEditorTest, OnlyADeviceReadFromTheLibraryIsAppended)
{
    // OK in the picker without a row closes it with OK; nothing is mounted.
    EXPECT_TRUE(edit(devicesAt({}), L"click 550\n[dialog 329]\nclick ok\n[end]\nclick ok\n").empty());
    EXPECT_EQ(sequences(edit(devicesAt({5}), L"click 550\n[dialog 329]\nclick cancel\n[end]\nclick ok\n")),
              (std::vector<int>{5}));

    // A device the library lost after the list was shown.
    class LostDevicePicker : public CSelectJiGuiDeviceDlg {
    public:
        // Deletes the device while the picker still lists it, before the base class accepts the
        // selection. The dialog therefore closes with OK on a device that can no longer be read.
        void onOK() override
        {
            CDeviceDbUtil::DeleteDevice(302);
            CSelectJiGuiDeviceDlg::onOK();
        }
    };
    answers(L"[dialog 329]\ncheck 675 off\ntree 472 select 所有分类/综合布线系统/配线设备\n"
            L"grid 247 select 1,1\nclick ok\n[end]\n");
    LostDevicePicker picker;
    ASSERT_EQ(picker.doModal(), cad::Dialog::kOk);
    CDevice device;
    device.Name = L"原值";
    // Closing with OK does not guarantee a device, so callers have to check this result. On
    // failure the argument keeps its old contents.
    EXPECT_FALSE(picker.GetSelectedDevice(device));
    EXPECT_EQ(device.Name, L"原值");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CabinetEditorTest, PickerOffersNonTerminalDevicesAndStampsTheChosenOne)
{
    // The first category has nothing to offer, so its first row is blank. Switching 675 off
    // changes the order to that by name, which moves another device to the top. The double click
    // on row 3 then accepts the dialog just as OK would.
    answers(L"[dialog 329]\nexpect caption = 选择机柜设备\ntree 472 select 所有分类/综合布线系统/信息点\n"
            L"expect 247 1,1 = \ntree 472 select 所有分类/综合布线系统/配线设备\n"
            L"expect 247 1,1 = 24口数据配线架\ncheck 675 off\nexpect 247 1,1 = 100对语音配线架\n"
            L"expect 247 1,7 = 端口数:100;\ngrid 247 dblclick 3,1\n[end]\n");
    CSelectJiGuiDeviceDlg picker;
    ASSERT_EQ(picker.doModal(), cad::Dialog::kOk);
    CDevice device;
    ASSERT_TRUE(picker.GetSelectedDevice(device));
    EXPECT_EQ(device.Name, L"光纤配线架");
    // The stamp puts it first in the order of last use.
    std::vector<CDevice> byUse;
    // The library is asked again, because the stamp has to be stored there and not just in the
    // picker's list.
    CDeviceDbUtil::GetDevices(false, true, 2, byUse);
    ASSERT_FALSE(byUse.empty());
    EXPECT_EQ(byUse.front().DeviceID, 303);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CabinetEditorTest, EditedNumbersAreCustomTexts)
{
    std::vector<CDevice> devices = devicesAt({1});
    // Prefix AP with number 3 at two digits is shown as AP03.
    devices[0].number = CDeviceNumber(L"AP", 3, 2, L"");
    const std::vector<CDevice> edited =
        edit(devices, L"expect 600 1,1 = AP03\ngrid 600 dblclick 1,1\n[dialog 308]\nexpect 393 = AP03\n"
                      L"set 393 = \nclick ok\n[message] press ok\nset 393 = AP-01  \nclick ok\n[end]\n"
                      L"expect 600 1,1 = AP-01\nclick ok\n");
    ASSERT_EQ(edited.size(), 1u);
    // An edited number is no longer split: the whole text, without its trailing blanks, goes into
    // the prefix, and -1 marks that there is no counting part.
    EXPECT_EQ(edited[0].number.prefix, L"AP-01");
    EXPECT_EQ(edited[0].number.number, -1);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"请输入有效编号!"});
}

TEST_F(CabinetEditorTest, ChooseModeWantsARow)
{
    edit(devicesAt({2, 7}),
         L"expect caption = 选用机柜设备\nclick ok\n[message] press ok\ngrid 600 select 2,1\nclick ok\n",
         CEditRdJiGuiDeviceDlg::kModeChoose);
    // The result is the sequence of the device in row 2, which is 7, not the row index. The first
    // OK, without a row, only brings the message and leaves the dialog open.
    EXPECT_EQ(selected_, 7);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"没有选择设备！"});
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CabinetEditorTest, EditRdRoomWritesTheCabinetAndRefusesOtherEntities)
{
    const cad::ObjectId style = CTextStyleUtil::Add(L"弱电标注", L"txt.shx", L"gbcbig.shx", 1.0, db());
    // Picked first to show that the command turns down a room and asks again, without ending.
    const cad::ObjectId room = add(new OstrelRDRoom({{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}, L"房间", cad::ObjectId(),
                                                    3.5, 0.7));
    auto* entity = new OstrelRdJiGui(cad::Point3d(0, 0, 0), 6, 6, 20, L"机柜", cad::ObjectId(), 350, 0.7);
    entity->SetDevices(devicesAt({1}));
    const cad::ObjectId cabinet = add(entity);
    // The editor shows and stores the text height in drawing units, 350 in and 250 out, where the
    // double-click dialog divides by the label scale. The picked device is added in the same
    // session, so one OK must write both the text settings and the device list.
    answers(pick(room) + L"\n" + pick(cabinet) + L"\n[dialog 302]\nexpect 386 = 350\nexpect 434 = 机柜\n" +
            kPickPatchPanel + L"set 434 = 弱电机柜\nset 386 = 250\nset 615 = 0.8\nselect 614 = 弱电标注\nclick ok\n[end]\n");
    CEditRdRoomCmd().Execute();
    EXPECT_TRUE(printed(L"选择的实体类型不合要求, 请再次选择...\n"));
    cad::ObjectGuard<OstrelRdJiGui> edited(cabinet, cad::OpenMode::forRead);
    EXPECT_EQ(edited->GetName(), L"弱电机柜");
    EXPECT_DOUBLE_EQ(edited->GetTextHeight(), 250.0);
    EXPECT_DOUBLE_EQ(edited->GetWidthFactor(), 0.8);
    EXPECT_EQ(edited->GetTextStyleId(), style);
    std::vector<CDevice> devices;
    edited->GetDevices(devices);
    // The new device follows the one already mounted.
    EXPECT_EQ(sequences(devices), (std::vector<int>{1, 2}));
    // The added device must carry the handle of the cabinet it was written to, since its identity
    // has to lead back to that entity.
    EXPECT_EQ(devices[1].identity.GetEntityHandle(), cabinet.handle().toString());
    // Released before the command runs again: an object that is still open for reading cannot be
    // opened for writing.
    edited.close();

    answers(pick(cabinet) + L"\n[dialog 302]\nset 434 = 另一个\nclick cancel\n[end]\n");
    CEditRdRoomCmd().Execute();
    cad::ObjectGuard<OstrelRdJiGui> kept(cabinet, cad::OpenMode::forRead);
    // The name from the first run remains, so Cancel wrote nothing.
    EXPECT_EQ(kept->GetName(), L"弱电机柜");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

} // namespace
