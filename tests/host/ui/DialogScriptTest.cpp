/*
 * Runs script text against dialogs and checks what the person's input would have done. A test
 * queues lines with script(), then either runs a dialog modally, which reads its own [dialog]
 * block, or creates it modeless and lets driver().takeEvents() apply the block. Results are read
 * back from the dialog's members and controls, from the log, and from driver().failures(), which
 * counts script lines that could not be carried out. What is left in input_ shows how far the
 * script was consumed. The NumberText tests stand apart and call the number reader directly, with
 * no dialog.
 */
#include "SampleDialog.h"
#include "UiTestFixture.h"

#include "host/platform/CodePage.h"
#include "host/ui/Button.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/ComboBox.h"
#include "host/ui/DataExchange.h"
#include "host/ui/DialogActions.h"
#include "host/ui/EditBox.h"
#include "host/ui/GridCellCheck.h"
#include "host/ui/ListView.h"
#include "host/ui/NumberText.h"
#include "host/ui/SpinButton.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptSyntax.h"
#include "host/ui/TabControl.h"

using namespace cad;

// Adds nothing to the fixture but the suite's name; script(), driver(), logged() and input_ are
// inherited.
class DialogScriptTest : public UiTestFixture {};

TEST_F(DialogScriptTest, ValuesReachMembersAfterARangeCheckRefusedOk)
{
    // 500 is an integer, so the set itself succeeds; only OK finds it outside 1 to 100. The
    // [message] line answers the box that follows, and the dialog stays open with 500 still in
    // 1001, ready for 42 and a second OK.
    script(L"[dialog 100]\n"
           L"set 1001 = 500\n"
           L"set 1002 = 12.5\n"
           L"check 1005 on\n"
           L"check 1007 on\n"
           L"set 1011 = 自定义\n"
           L"select 1018 = 3\n"
           L"press ok\n"
           L"[message] press ok\n"
           L"expect 1001 = 500\n"
           L"set 1001 = 42\n"
           L"press ok\n"
           L"[end]\n");
    SampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_EQ(dialog.quantity, 42);
    EXPECT_DOUBLE_EQ(dialog.length, 12.5);
    EXPECT_EQ(dialog.merge, 1);
    // A radio group reaches its member as an index counted from 0, so 1 means the second button,
    // here 1007.
    EXPECT_EQ(dialog.align, 1);
    EXPECT_EQ(dialog.name, L"自定义");
    EXPECT_EQ(dialog.colorIndex, 3);
    EXPECT_TRUE(logged(L"请输入一个介于 1 和 100 之间的整数。"));
    // A range refusal at OK is the dialog's normal behaviour, not a script failure, so the count
    // stays at 0.
    EXPECT_EQ(driver().failures(), 0);
    EXPECT_TRUE(input_.atEnd());
}

// A box the dialog exchanges as a number refuses, when it is set, a text
// that holds no number of its kind: the line is an error naming the box,
// the box keeps its text, and nothing waits for OK to say so.
TEST_F(DialogScriptTest, ANumberBoxRefusesOtherTextWhenItIsSet)
{
    // Four of the sets are refused: two for the integer box 1001, two for the real box 1002, the
    // last of them for an empty text. The two expects then find the starting values 10 and 2.5
    // untouched. 1e1 is a valid real and arrives as 10.0.
    script(L"[dialog 100]\n"
           L"set 1001 = 99999999999\n" // past the range of an int
           L"set 1001 = 2.5\n"
           L"set 1002 = abc\n"
           L"set 1002 = \n"
           L"expect 1001 = 10\n"
           L"expect 1002 = 2.5\n"
           L"set 1001 = 7\n"
           L"set 1002 = 1e1\n"
           L"press ok\n"
           L"[end]\n");
    SampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_EQ(dialog.quantity, 7);
    EXPECT_DOUBLE_EQ(dialog.length, 10.0);
    EXPECT_EQ(driver().failures(), 4);
    EXPECT_TRUE(logged(L"set 1001 = 2.5: dialog 100: box 1001 (数量) takes a number: 请输入一个整数。"));
    EXPECT_TRUE(logged(L"set 1002 = abc: dialog 100: box 1002 takes a number: 请输入一个数字。"));
    // The refusal is reported on the script line alone. Had it waited for OK, a message box would
    // have been logged and, with no [message] line here, left unanswered.
    EXPECT_FALSE(logged(L"message box"));
    EXPECT_TRUE(input_.atEnd());
}

// The window sends a box's text as the person types it: the keystrokes on
// the way to a number are let through, and what is left when the dialog
// closes is refused there, with the exchange's message.
TEST_F(DialogScriptTest, TextTypedKeyByKeyIsLeftToTheExchange)
{
    // There is no [dialog] block because the lines are applied by hand below; the script only
    // holds the answer to the message box that updateData(true) raises.
    script(L"[message] press ok\n");
    SampleDialog dialog;
    ASSERT_TRUE(dialog.create());
    DialogActions keys(driver(), DialogActions::TextEntry::keystrokes);
    std::wstring error;
    // Each set replaces the whole text, as the window would send it after a key. The boxes are
    // left holding -0. and x.
    for (const wchar_t* typed : {L"set 1002 = -", L"set 1002 = -0.", L"set 1001 = x"})
        EXPECT_TRUE(keys.apply(dialog, ScriptLine{typed, false, 0}, error)) << toUtf8(error);
    // The message logged is the one for an integer, so it is the x in 1001 that stops the
    // exchange.
    EXPECT_FALSE(dialog.updateData(true));
    EXPECT_TRUE(logged(L"请输入一个整数。"));
    dialog.destroy();
}

// What a box of each kind takes, as the exchange reads it.
TEST(NumberTextTest, TheKindsTakeTheirNumbers)
{
    using Kind = NumberText::Kind;
    // The integer cases sit at the edges of 32 bits: 2147483648 is one past the largest int,
    // 4294967295 is the largest unsigned value. Blanks around a number are accepted, an empty text
    // is not. For reals the bound is on magnitude: 1e100 is taken, -1e101 is not.
    const struct {
        Kind kind;
        const wchar_t* text;
        bool taken;
    } cases[] = {
        {Kind::integer, L" -42 ", true},       {Kind::integer, L"2147483648", false},
        {Kind::integer, L"2.5", false},        {Kind::integer, L"", false},
        {Kind::unsignedInteger, L"0", true},   {Kind::unsignedInteger, L"-1", false},
        {Kind::unsignedInteger, L"4294967295", true},
        {Kind::real, L"-0.5", true},           {Kind::real, L"1e3", true},
        {Kind::real, L"1,5", false},           {Kind::real, L"abc", false},
        // Numbers no drawing holds: the drawing could no longer be saved.
        {Kind::real, L"nan", false},           {Kind::real, L"inf", false},
        {Kind::real, L"-inf", false},          {Kind::real, L"1e200", false},
        {Kind::real, L"-1e101", false},        {Kind::real, L"1e100", true},
        {Kind::integer, L"nan", false},
    };
    // The text is streamed on failure because the loop gives no other hint of which row was wrong.
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(NumberText::read(c.kind, c.text, value), c.taken) << toUtf8(c.text);
    }
    EXPECT_EQ(NumberText::request(Kind::unsignedInteger), L"请输入一个正整数。");
}

// A box whose number the drawing holds scaled takes what the drawing can
// hold scaled: metres (1000) up to 1e97, not 1e98, which would be 1e101
// millimetres; a scale below 1 does not let through a number the drawing
// could not hold itself.
TEST(NumberTextTest, AScaledBoxTakesWhatTheDrawingHoldsScaled)
{
    // Both the typed number and its product with the scale must stay within 1e100. 4e99 at 2 gives
    // 8e99 and passes; 6e99 at 2 gives 1.2e100 and fails. 1e101 at 0.001 gives only 1e98, yet
    // fails because the number itself is too large.
    const struct {
        const wchar_t* text;
        double scale;
        bool taken;
    } cases[] = {
        {L"9e96", 1000, true},  {L"-9e96", 1000, true}, {L"1e98", 1000, false}, {L"-1e99", 1000, false},
        {L"1e100", 1000, false}, {L"4e99", 2, true},     {L"6e99", 2, false},    {L"1e100", 0.001, true},
        {L"1e101", 0.001, false},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(NumberText::read(NumberText::Kind::real, c.text, value, c.scale), c.taken)
            << toUtf8(c.text) << " at " << c.scale;
    }
    // fits() applies the same limit to a number already read: 9e96 becomes 9e99 and passes, 1e98
    // becomes 1e101 and does not.
    EXPECT_TRUE(NumberText::fits(9e96, 1000));
    EXPECT_FALSE(NumberText::fits(1e98, 1000));
}

// A box in metres: a script's text is judged, and so is what the exchange
// finds in the box when the dialog closes, by what the drawing will hold.
TEST_F(DialogScriptTest, ABoxInMetresRefusesWhatTheDrawingCannotHoldInMillimetres)
{
    // 1e98 would pass in an unscaled box; it is refused here only because 1000 times it is 1e101.
    // 9e96 becomes 9e99 and is accepted.
    script(L"[dialog 100]\n"
           L"set 1002 = 1e99\n"
           L"set 1002 = 1e98\n"
           L"expect 1002 = 2.5\n"
           L"set 1002 = 9e96\n"
           L"press ok\n"
           L"[end]\n");
    MetresSampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    // The member keeps the number as typed, in metres; the scale serves only to judge it.
    EXPECT_DOUBLE_EQ(dialog.length, 9e96);
    EXPECT_EQ(driver().failures(), 2);
    EXPECT_TRUE(logged(L"set 1002 = 1e99: dialog 100: box 1002 takes a number: 请输入一个数字。"));
    EXPECT_TRUE(logged(L"set 1002 = 1e98: dialog 100: box 1002 takes a number: 请输入一个数字。"));

    // Typed key by key (the window), the exchange judges it when the dialog closes.
    script(L"[message] press ok\n");
    MetresSampleDialog typed;
    ASSERT_TRUE(typed.create());
    DialogActions keys(driver(), DialogActions::TextEntry::keystrokes);
    std::wstring error;
    EXPECT_TRUE(keys.apply(typed, ScriptLine{L"set 1002 = 1e98", false, 0}, error)) << toUtf8(error);
    EXPECT_FALSE(typed.updateData(true));
    // A refused exchange leaves the member at its starting value.
    EXPECT_DOUBLE_EQ(typed.length, 2.5);
    EXPECT_TRUE(logged(L"请输入一个数字。"));
    typed.destroy();
}

TEST_F(DialogScriptTest, RefusedValueKeepsTheDialogOpenAndFocusesTheControl)
{
    // 0.01 is a number, so the set passes, but it lies below the minimum of 0.1. The one [message]
    // line answers the first refusal only.
    script(L"[dialog 100]\n"
           L"set 1002 = 0.01\n"
           L"press ok\n"
           L"[message] press ok\n"
           L"[end]\n");
    SampleDialog dialog;
    // The block ends with the dialog open: the default button is pressed,
    // refused again (the box unanswered), then the dialog is cancelled.
    EXPECT_EQ(dialog.doModal(), Dialog::kCancel);
    // The focus stays on the box that was refused, even after the forced second OK.
    EXPECT_EQ(dialog.focusId(), 1002);
    EXPECT_TRUE(logged(L"请输入一个介于 0.1 和 200 之间的数字。"));
    EXPECT_TRUE(logged(L"unanswered"));
}

TEST_F(DialogScriptTest, UnansweredDialogTakesItsDefaultButton)
{
    // A line that opens no dialog block is not the dialog's to read. The default button, 1, closes
    // the dialog, and LINE must still be there for whoever reads the script next.
    script(L"LINE\n");
    Dialog dialog(104);
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_TRUE(logged(L"dialog 104 unanswered: pressing 1"));
    EXPECT_EQ(input_.peek()->text, L"LINE");
}

TEST_F(DialogScriptTest, ReturnInAnEditPressesTheDefaultButton)
{
    script(L"[dialog 104]\nset 434 = 名称\nkey 434 Return\n[end]\n");
    Dialog dialog(104);
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_EQ(dialog.itemText(434), L"名称");
    EXPECT_FALSE(logged(L"unanswered"));
}

TEST_F(DialogScriptTest, BlockForAnotherDialogIsLeftForIt)
{
    // A modal dialog takes only a block addressed to it. With 999 at the head it counts as
    // unanswered, closes by its default button and leaves the block in place.
    script(L"[dialog 999]\npress ok\n[end]\n");
    Dialog dialog(104);
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_EQ(input_.peek()->text, L"[dialog 999]");
}

TEST_F(DialogScriptTest, BlockMatchesByClassName)
{
    // The name stands where the number 100 would; either one addresses this dialog.
    script(L"[dialog SampleDialog]\npress cancel\n[end]\n");
    SampleDialog dialog;
    EXPECT_EQ(dialog.className(), L"SampleDialog");
    EXPECT_EQ(dialog.doModal(), Dialog::kCancel);
    EXPECT_FALSE(logged(L"unanswered"));
}

TEST_F(DialogScriptTest, GridIsEditedAndSortedByItsHeader)
{
    // Cells are given as row,column with the header as row 0, so the click on 0,1 sorts by column
    // 1. The edits come first, so the sort sees 30 in place of the old text of row 1.
    script(L"[dialog 100]\n"
           L"grid 1020 edit 1,1 = 30\n"
           L"grid 1020 edit 3,1 = bad\n"
           L"grid 1020 edit 1,2 = 线槽\n"
           L"grid 1020 edit 1,2 = 钢管\n"
           L"grid 1020 check 2,2 on\n"
           L"grid 1020 click 0,1\n"
           L"press ok\n"
           L"[end]\n");
    SampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    Grid& g = dialog.grid;
    // Leading integers: abc (0), 3, 30, 100; the sequence column renumbered.
    const std::vector<std::wstring> lengths{L"abc", L"3", L"30", L"100"};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(g.itemText(r, 1), lengths[r - 1]);
        EXPECT_EQ(g.itemText(r, 0), std::to_wstring(r));
    }
    // Item data and cell types moved with their rows.
    EXPECT_EQ(g.itemData(1, 0), 102u);
    EXPECT_EQ(g.itemData(3, 0), 101u);
    EXPECT_EQ(g.itemText(3, 2), L"线槽");
    auto* check = dynamic_cast<GridCellCheck*>(g.cell(1, 2));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->check(), 1);
    // The refused text and the text outside the drop list left failures.
    EXPECT_EQ(driver().failures(), 2);
    EXPECT_TRUE(logged(L"the dialog refused the text"));
    EXPECT_TRUE(logged(L"does not take \"钢管\""));
}

TEST_F(DialogScriptTest, TreeIsWalkedAndSelectedByPath)
{
    script(L"[dialog 100]\n"
           L"tree 1014 expand 设备\n"
           L"tree 1014 select 设备/模块\n"
           L"tree 1014 check 设备/探测器 on\n"
           L"tree 1014 select 设备/天线\n"
           L"press ok\n"
           L"[end]\n");
    SampleDialog dialog;
    dialog.doModal();
    // Two selects, but one event and one failure: a path that cannot be selected tells the dialog
    // nothing.
    EXPECT_EQ(dialog.events, std::vector<std::wstring>{L"tree 12"});
    const TreeItem detector = dialog.tree.findPath(L"设备/探测器");
    EXPECT_TRUE(dialog.tree.check(detector));
    EXPECT_TRUE(dialog.tree.isExpanded(dialog.tree.findPath(L"设备")));
    EXPECT_EQ(driver().failures(), 1);
}

TEST_F(DialogScriptTest, EveryOtherControlTakesInput)
{
    // Items are named in several ways: by text without regard to case (GAMMA finds Gamma), by text
    // in a list, or by index with # counted from 0. A control on a tab page, such as 1201, is
    // addressed by its own number once the page is shown.
    script(L"[dialog 100]\n"
           L"select 1010 = GAMMA\n"
           L"list 1013 check 乙 on\n"
           L"list 1013 select #0\n"
           L"spin 1015 up 3\n"
           L"set 1004 = 12a\n"
           L"set 1003 = x\n"
           L"click 1025\n"
           L"click 1026\n"
           L"tab 1022 page 通用\n"
           L"check 1201 on\n"
           L"expect 1016 = 3\n"
           L"press ok\n"
           L"[end]\n");
    SampleDialog dialog;
    dialog.doModal();
    EXPECT_EQ(dialog.controlAs<ComboBox>(1010)->text(), L"Gamma");
    auto* list = dialog.controlAs<ListView>(1013);
    EXPECT_TRUE(list->check(1));
    EXPECT_TRUE(list->isSelected(0));
    // The expect on 1016 checks the same 3 in the edit box that follows the spin button.
    EXPECT_EQ(dialog.controlAs<SpinButton>(1015)->pos(), 3);
    EXPECT_EQ(dialog.activeTab(1022), 1);
    EXPECT_EQ(dialog.page2.isChecked(1201), 1);
    // digits-only edit, read-only edit, hidden and disabled buttons refuse.
    EXPECT_EQ(driver().failures(), 4);
    // One bad character refuses the whole text; the leading 12 is not kept.
    EXPECT_TRUE(dialog.controlAs<EditBox>(1004)->text().empty());
}

TEST_F(DialogScriptTest, PressHandsOverToTheEditorUntilResume)
{
    // The press runs a handler that reads the lines after it as its own input, up to [resume]. The
    // empty line is an answer too and must reach picked; the dialog then goes on with press
    // cancel.
    script(L"[dialog 100]\n"
           L"press 1023\n"
           L"10,20\n"
           L"\n"
           L"[resume]\n"
           L"press cancel\n"
           L"[end]\n");
    SampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kCancel);
    EXPECT_EQ(dialog.picked, (std::vector<std::wstring>{L"10,20", L""}));
    EXPECT_EQ(driver().failures(), 0);
}

TEST_F(DialogScriptTest, ContextMenuAnswersInPlace)
{
    // The [menu] line after each click picks an item by its path. The second pick names a grayed
    // item, so it counts as a failure and menuCommand keeps the 32770 of the first.
    script(L"[dialog 100]\n"
           L"click 1024\n"
           L"[menu] 编辑>更多>删除\n"
           L"click 1024\n"
           L"[menu] 编辑>重做图块\n"
           L"press cancel\n"
           L"[end]\n");
    SampleDialog dialog;
    dialog.doModal();
    EXPECT_EQ(dialog.menuCommand, 32770);
    EXPECT_EQ(driver().failures(), 1);
    EXPECT_TRUE(logged(L"is grayed"));
}

TEST_F(DialogScriptTest, TheMessageMapTellsWhatItBinds)
{
    script(L"[dialog 100]\n"
           L"press cancel\n"
           L"[end]\n");
    SampleDialog dialog;
    // Bindings are set up when the dialog starts, not when it is constructed, so the same question
    // has another answer after doModal(). They are still there once the dialog has closed.
    EXPECT_FALSE(dialog.isBound(1024, cad::UiEvent::clicked)) << "bound once the dialog starts";
    dialog.doModal();
    EXPECT_TRUE(dialog.isBound(1024, cad::UiEvent::clicked));
    EXPECT_FALSE(dialog.isBound(1024, cad::UiEvent::dblClick));
    EXPECT_TRUE(dialog.isBound(32770, cad::UiEvent::command)) << "the last of a range";
    EXPECT_FALSE(dialog.isBound(32771, cad::UiEvent::command));
}

TEST_F(DialogScriptTest, TimersFireOnWait)
{
    // The ticks have to come from the wait itself, since the next line closes the dialog.
    script(L"[dialog 100]\nwait 1200\npress cancel\n[end]\n");
    SampleDialog dialog;
    dialog.doModal();
    EXPECT_EQ(dialog.timerTicks, 2);
}

namespace {

// A modeless result list that deletes nothing but records its life.
class ResultList : public Dialog {
public:
    ResultList() : Dialog(103) {}
    Grid grid;
    // -1 until button 1302 is pressed, so an unpressed button cannot be taken for row 0.
    int located = -1;
    bool destroyed = false;

    bool onInitDialog() override
    {
        Dialog::onInitDialog();
        grid.setColumnCount(2);
        grid.setRowCount(4);
        // Row 0 is the header, which leaves rows 1 to 3 for data; the script's select 2,1 must
        // come back as row 2.
        grid.setFixedRowCount(1);
        bindClicked(1302, [this] { located = grid.selectedCellRange().minRow; });
        return true;
    }
    // Ties the grid member to control 1301; without it the handler of 1302 would read a grid the
    // script never touches.
    void doDataExchange(DataExchange& dx) override { dx.control(1301, grid); }
    // The dialog runs no modal loop to end, so cancelling destroys its window directly.
    void onCancel() override { destroy(); }
    // The object lives on the test's stack and must not delete itself here; the flag stays
    // readable after the window has gone.
    void postNcDestroy() override { destroyed = true; }
};

} // namespace

TEST_F(DialogScriptTest, BlockAppliesToAnOpenModelessDialog)
{
    // Each takeEvents() applies one block, whatever number of lines it holds, and stops before
    // LINE. That line has to be taken with next() before the second block can be reached.
    script(L"[dialog 103]\n"
           L"grid 1301 select 2,1\n"
           L"press 1302\n"
           L"[end]\n"
           L"LINE\n"
           L"[dialog 103]\n"
           L"press cancel\n"
           L"[end]\n");
    ResultList list;
    ASSERT_TRUE(list.create());
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(driver().takeEvents(), 1);
    EXPECT_EQ(list.located, 2);
    EXPECT_EQ(input_.next()->text, L"LINE");
    EXPECT_EQ(driver().takeEvents(), 1);
    EXPECT_TRUE(list.destroyed);
    EXPECT_FALSE(list.isOpen());
}

TEST_F(DialogScriptTest, BlockForNoOpenDialogIsSkipped)
{
    // Unlike a modal dialog, which leaves a foreign block alone, takeEvents() drops a block that
    // no open dialog can take. It still counts as one event, and also as a failure, so that the
    // script can go on with LINE.
    script(L"[dialog 103]\npress 1302\n[end]\nLINE\n");
    EXPECT_EQ(driver().takeEvents(), 1);
    EXPECT_EQ(input_.peek()->text, L"LINE");
    EXPECT_EQ(driver().failures(), 1);
}

TEST_F(DialogScriptTest, AnEndOfEditHandlerMayStoreAnotherTextInPlaceOfTheTyped)
{
    script(L"[dialog 100]\ngrid 1020 edit 2,1 = 999\ngrid 1020 edit 3,1 = 7\npress ok\n[end]\n");
    struct ReplacingDialog : SampleDialog {
        bool onInitDialog() override
        {
            SampleDialog::onInitDialog();
            // The notification is passed by reference, and the grid stores the text the handler
            // leaves in it: 999 becomes 1, while 7 passes through unchanged.
            bind(1020, UiEvent::endLabelEdit, [](Notification& n) {
                if (n.text == L"999")
                    n.text = L"1";
            });
            return true;
        }
    } dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_EQ(dialog.grid.itemText(2, 1), L"1");
    EXPECT_EQ(dialog.grid.itemText(3, 1), L"7");
    EXPECT_EQ(driver().failures(), 0);
}

TEST_F(DialogScriptTest, ADialogRunsAgainFromItsResource)
{
    // The 5 stored by the first OK lives in the dialog's member and fills box 1001 again in the
    // second run. The tab page does not survive: the first run leaves page 1 active, the second
    // starts on page 0.
    script(L"[dialog 100]\nset 1001 = 5\ntab 1022 page 1\npress ok\n[end]\n"
           L"[dialog 100]\nexpect 1001 = 5\ngrid 1020 edit 2,1 = 8\npress ok\n[end]\n");
    SampleDialog dialog;
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    EXPECT_FALSE(dialog.page2.isOpen());
    EXPECT_EQ(dialog.doModal(), Dialog::kOk);
    // The pages are made anew on each run; more than 2 children would mean that those of the first
    // run had stayed.
    EXPECT_EQ(dialog.children().size(), 2u);
    EXPECT_EQ(dialog.activeTab(1022), 0);
    EXPECT_EQ(dialog.grid.itemText(2, 1), L"8");
    EXPECT_EQ(driver().failures(), 0);
}

TEST_F(DialogScriptTest, MissingResourceFailsTheModalRun)
{
    Dialog dialog(4242);
    // -1 is neither kOk nor kCancel, so a caller can tell a dialog that never opened from one that
    // was closed.
    EXPECT_EQ(dialog.doModal(), -1);
}

// A modeless dialog whose handler reads its answers while it stays shown.
class PromptingModeless : public SampleDialog {
public:
    PromptingModeless()
    {
        // The loop peeks before it takes, so the line that ends the answers stays in the script
        // for the driver. It also stops when there is no current input or the script has run out.
        bindClicked(1025, [this] {
            cad::ScriptInput* input = cad::ScriptInput::current();
            while (input && input->peek() && !cad::ScriptSyntax::endsAnswers(*input->peek()))
                answers.push_back(input->next()->text);
        });
    }
    std::vector<std::wstring> answers;
};

TEST_F(DialogScriptTest, ModelessHandlerPromptsUntilResume)
{
    PromptingModeless dialog;
    ASSERT_TRUE(dialog.create());
    // Button 1025 starts hidden, and a press on a hidden button is refused.
    dialog.showItem(1025, true);
    // The first press collects two answers, one of them empty. The second meets [resume] at once
    // and adds none, so answers still holds two entries at the end.
    script(L"[dialog 100]\n"
           L"press 1025\n"
           L"#2F\n"
           L"\n"
           L"[resume]\n"
           L"press 1025\n"
           L"[resume]\n"
           L"[end]\n");
    driver().takeEvents();
    EXPECT_EQ(dialog.answers, (std::vector<std::wstring>{L"#2F", L""}));
    EXPECT_EQ(driver().failures(), 0);
    EXPECT_TRUE(input_.atEnd());
    dialog.destroy();
}
