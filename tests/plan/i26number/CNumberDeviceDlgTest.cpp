// Dialog 261: the enabling rule, validation, what it stores where, and the
// lists it restores, loops included.
#include "plan/device/CNumberDeviceDlg.h"

#include "NumberingTestSupport.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Control.h"
#include "plan/device/CNumberDeviceParam.h"

namespace {

class NumberDeviceDlgTest : public NumberingTest {
protected:
    static bool Enabled(const cad::Dialog& dialog, int id) { return dialog.control(id)->isEnabled(); }
    static std::vector<std::wstring> Items(const cad::Dialog& dialog, int id)
    {
        const auto* combo = dialog.controlAs<cad::ComboBox>(id);
        std::vector<std::wstring> items;
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i));
        return items;
    }
    // A combo box without a selection has a negative index, which is reported as an empty string
    // instead of being passed to itemText.
    static std::wstring Selected(const cad::Dialog& dialog, int id)
    {
        const auto* combo = dialog.controlAs<cad::ComboBox>(id);
        return combo->curSel() < 0 ? std::wstring() : combo->itemText(combo->curSel());
    }
    static std::wstring Setting(const wchar_t* key)
    {
        // The marker survives when the key is absent, so a test can tell a key that was not stored
        // from one stored empty.
        std::wstring value = L"(missing)";
        CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"NumberDeviceDlg", key, value);
        return value;
    }
};

TEST_F(NumberDeviceDlgTest, OpensWithItsDefaultsAndDirectionsOnlyForCoordinates)
{
    CNumberDeviceDlg dialog;
    dialog.SetPrefix(L"YG");
    // The dialog is created without a modal loop so its controls can be examined directly; each
    // such test therefore calls destroy itself.
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(dialog.caption(), L"设备编号");
    EXPECT_EQ(dialog.control(460)->text(), L"YG");
    EXPECT_EQ(dialog.control(463)->text(), L"1");
    EXPECT_EQ(Selected(dialog, 461), L"0001");
    EXPECT_EQ(dialog.isChecked(471), 1) << "along a curve";
    EXPECT_EQ(dialog.isChecked(458), 1);
    EXPECT_EQ(dialog.control(469)->text(), L"-1");
    EXPECT_EQ(Items(dialog, 581), std::vector<std::wstring>{L"不添加到回路"});
    // The priority pair and both reversal boxes matter for coordinate sorting alone, so they are
    // disabled while the curve order is chosen.
    for (int id : {458, 459, 456, 457})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, 470));
    dialog.checkRadio(470);
    // The button was set from code, so the test applies the enabling rule itself; the next test
    // reaches it through scripted clicks.
    dialog.UpdateControlStates();
    for (int id : {458, 459, 456, 457})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    dialog.destroy();
}

TEST_F(NumberDeviceDlgTest, RadioClicksSwitchTheDirectionsAndOkStoresTheDigitItemIndex)
{
    CNumberDeviceDlg dialog;
    dialog.SetPrefix(L"YG");
    // Choosing 470 enables the directions, so 459 and 456 can be set. Going back to 471 disables
    // them again, and the click on 457 has to fail.
    answers(L"[dialog 261]\ncheck 470 on\ncheck 459 on\ncheck 456 on\ncheck 471 on\ncheck 457 on\n"
            L"select 461 = 001\nset 462 = a\nset 386 = 5\npress ok\n[end]\n");
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    // Checking 457 while along a curve is refused: its box is disabled.
    EXPECT_EQ(cad::UiDriver::current().failures(), 1);
    CNumberDeviceParam param;
    dialog.GetData(param);
    EXPECT_EQ(param.digitLength, 3);
    // The setting holds the position in the list and not the length: "001" has three digits and is
    // item 2 counted from zero.
    EXPECT_EQ(Setting(L"digitLength"), L"2");
    EXPECT_EQ(param.sortMode, CNumberSortMode::alongCurve);
    // Disabling the direction controls does not reset them: 459 and 456 keep the state they had
    // before 471 was chosen, while 457 was refused and stays off.
    EXPECT_FALSE(param.bHorPrior);
    EXPECT_TRUE(param.bRevHor);
    EXPECT_FALSE(param.bRevVer);
    EXPECT_EQ(param.prefix, L"YG");
    EXPECT_EQ(param.jointString, L"a");
    EXPECT_DOUBLE_EQ(param.height, 5.0);
    EXPECT_EQ(param.loopName, L"不添加到回路");
    EXPECT_EQ(Setting(L"textHeight"), L"5.00");
    EXPECT_EQ(Setting(L"postfix"), L"a");
    // The stored 1 goes with bHorPrior being false, so this setting must not be read as that flag.
    EXPECT_EQ(Setting(L"horPrior"), L"1");
    EXPECT_EQ(Setting(L"prefix"), L"(missing)") << "the prefix is not kept";
}

TEST_F(NumberDeviceDlgTest, StartNumberZeroOrWidthFactorThreeKeepsTheDialogOpen)
{
    CNumberDeviceDlg dialog;
    // Each OK is refused with one message box and leaves the dialog open. The start number is put
    // back to 1 before the width factor becomes 3, so the second refusal comes from the factor
    // alone.
    answers(L"[dialog 261]\nset 463 = 0\npress ok\n[message] press ok\nset 463 = 1\nset 467 = 3\npress ok\n"
            L"[message] press ok\npress cancel\n[end]\n");
    EXPECT_EQ(dialog.doModal(), cad::Dialog::kCancel);
    EXPECT_EQ(ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(Setting(L"startNumber"), L"(missing)") << "nothing stored without OK";
}

TEST_F(NumberDeviceDlgTest, StoredListTextsSelectTheirItemsAndMissingOnesTheFirst)
{
    CLayerUtil::Add(L"编号", 3, db());
    CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, db());
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    // The settings have to be written before create, which is when the lists are filled and their
    // stored texts looked up.
    ini.SetValueOfKey(L"NumberDeviceDlg", L"Layer", L"编号");
    ini.SetValueOfKey(L"NumberDeviceDlg", L"TextStyle", L"弱电文字");
    {
        CNumberDeviceDlg dialog;
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(Selected(dialog, 464), L"编号");
        EXPECT_EQ(Selected(dialog, 465), L"弱电文字");
        dialog.destroy();
    }
    // Neither name exists in the drawing any more, as after a layer or style was deleted. The
    // lists must then fall back to index 0 and not end up without a selection.
    ini.SetValueOfKey(L"NumberDeviceDlg", L"Layer", L"已删除的图层");
    ini.SetValueOfKey(L"NumberDeviceDlg", L"TextStyle", L"已删除的样式");
    ini.SetValueOfKey(L"NumberDeviceDlg", L"loopName", L"C9,回路9");
    CNumberDeviceDlg dialog;
    dialog.SetLoopMode(true);
    ASSERT_TRUE(dialog.create());
    for (int id : {464, 465, 581})
        EXPECT_EQ(dialog.controlAs<cad::ComboBox>(id)->curSel(), 0) << id;
    EXPECT_EQ(Items(dialog, 581), std::vector<std::wstring>{L"不添加到回路"}) << "no controller in the drawing";
    dialog.destroy();
}

TEST_F(NumberDeviceDlgTest, LoopModeOffersTheControllersLoopsAndOnlyPicking)
{
    const cad::ObjectId controller = AddController({0, 0, 0}, 1, {L"回路1", L"回路2"});
    // A controller without loops adds no entry, so the list checked at the end holds just the two
    // loops of the first one.
    AddController({5000, 0, 0}, 2, {});
    CNumberDeviceDlg dialog;
    dialog.SetLoopMode(true);
    // The choice is the entry's full text: the controller's label, a comma and the loop name.
    answers(L"[dialog 261]\ncheck 472 on\nselect 581 = C1,回路2\npress ok\n[end]\n");
    ASSERT_EQ(dialog.doModal(), cad::Dialog::kOk);
    CNumberDeviceParam param;
    dialog.GetData(param);
    EXPECT_EQ(param.loopName, L"C1,回路2");
    // The text alone does not identify the controller in the drawing, so the dialog also hands
    // over the identity of the one behind the chosen entry.
    EXPECT_EQ(param.parentDeviceIdentity, Identity(controller));
    EXPECT_EQ(param.sortMode, CNumberSortMode::byPicking);
    EXPECT_EQ(Setting(L"loopName"), L"C1,回路2");

    // A second dialog shows that the loop stored by OK is found again in a freshly filled list.
    CNumberDeviceDlg again;
    again.SetLoopMode(true);
    ASSERT_TRUE(again.create());
    EXPECT_EQ(Items(again, 581), (std::vector<std::wstring>{L"不添加到回路", L"C1,回路1", L"C1,回路2"}));
    EXPECT_EQ(Selected(again, 581), L"C1,回路2");
    // Loop mode leaves picking as the way to number, so the coordinate and curve buttons are both
    // disabled.
    EXPECT_FALSE(Enabled(again, 470));
    EXPECT_FALSE(Enabled(again, 471));
    again.destroy();
}

} // namespace
