/*
 * Drives the controls directly, with no real window: items are added, selected and deleted, and
 * the state is read back after each step. Tree rows and drop-down lists are checked by their pixel
 * places, timers by moving their clock by hand. Dragging goes through the text commands of
 * DialogActions, with small recording controls that write down the mouse events and paint a mark.
 */
#include "host/ui/CellCanvas.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/DialogTemplate.h"
#include "host/ui/ListBox.h"
#include "host/ui/MouseCapture.h"
#include "host/ui/ScriptedDriver.h"
#include "host/ui/StaticText.h"
#include "host/ui/Timers.h"
#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cad;

TEST(ComboBoxTest, SortedEntriesAndFinds)
{
    ComboBox combo;
    combo.setStyle(L"droplist", true);
    ComboBox sorted;
    // Sorting comes with the resource style; set it as a resource would.
    ControlTemplate t;
    // The template is applied before the entries are added, so each addString finds its sorted
    // place.
    t.kind = ControlKind::comboBox;
    t.styles = {L"sorted", L"dropdown"};
    sorted.applyTemplate(t, {});
    for (const wchar_t* s : {L"beta", L"Alpha", L"gamma", L"ALPHA"})
        sorted.addString(s);
    // Sorting ignores case, and entries that are then equal keep the order they were added in:
    // Alpha before ALPHA.
    EXPECT_EQ(sorted.items().texts(), (std::vector<std::wstring>{L"Alpha", L"ALPHA", L"beta", L"gamma"}));
    // The search begins after the given index, so -1 starts at entry 0.
    EXPECT_EQ(sorted.findStringExact(-1, L"alpha"), 0);
    EXPECT_EQ(sorted.findStringExact(0, L"alpha"), 1);   // after entry 0
    EXPECT_EQ(sorted.findStringExact(1, L"alpha"), 0);   // wraps around
    // findString matches the beginning of an entry, whatever the case: "GA" finds gamma.
    EXPECT_EQ(sorted.findString(-1, L"GA"), 3);
    EXPECT_EQ(sorted.findString(-1, L"x"), -1);
    EXPECT_EQ(sorted.selectString(-1, L"be"), 2);
    EXPECT_EQ(sorted.text(), L"beta");
    // An index out of range returns -1 and also clears the selection that was there.
    EXPECT_EQ(sorted.setCurSel(9), -1);
    EXPECT_EQ(sorted.curSel(), -1);
    sorted.setCurSel(3);
    // gamma was selected at 3; with entry 0 gone it stands at 2.
    sorted.deleteString(0);
    EXPECT_EQ(sorted.curSel(), 2);  // the selection follows its entry
    sorted.setItemData(1, 7);
    EXPECT_EQ(sorted.itemData(1), 7u);

    combo.addString(L"a");
    std::wstring reason;
    // A droplist offers its entries but takes no typed text, so this is refused while picking
    // entry 0 works.
    EXPECT_FALSE(combo.userType(L"typed", reason));
    EXPECT_TRUE(combo.userSelect(0, reason));
}

TEST(ListBoxTest, SingleAndMultipleSelection)
{
    ListBox single;
    // An empty text is an entry like the others, so b has index 2.
    for (const wchar_t* s : {L"a", L"", L"b"})
        single.addString(s);
    EXPECT_EQ(single.setCurSel(2), 2);
    // In a list with single selection, selecting 1 drops the selection of 2.
    single.setSel(1, true);
    EXPECT_EQ(single.selItems(), std::vector<int>{1});
    ListBox multi;
    multi.setStyle(L"multiple", true);
    for (const wchar_t* s : {L"a", L"b", L"c"})
        multi.addString(s);
    multi.setSel(0, true);
    multi.setSel(2, true);
    EXPECT_EQ(multi.selCount(), 2);
    // Entries 0 and 2 were selected. Deleting 0 takes its mark with it, and c moves from 2 to 1
    // still selected.
    multi.deleteString(0);
    EXPECT_EQ(multi.selItems(), std::vector<int>{1});
}

TEST(TreeViewTest, WalksInsertsAndHitTests)
{
    TreeView tree;
    const TreeItem a = tree.insertItem(L"a");
    const TreeItem c = tree.insertItem(L"c");
    // Inserted last but sorted between a and c, so the case is ignored: by character codes "B"
    // would come before "a".
    const TreeItem b = tree.insertItem(L"B", 1, 2, TreeView::kRoot, TreeView::kSort);
    // The -1 leaves the image for the selected state open; itemImage below then reports 3 for
    // both.
    const TreeItem a1 = tree.insertItem(L"a1", 3, -1, a);
    const TreeItem a0 = tree.insertItem(L"a/0", 3, -1, a, TreeView::kFirst);
    // The last argument can also be an item: a2 goes right after a0, ahead of the older a1.
    const TreeItem a2 = tree.insertItem(L"a2", 3, -1, a, a0);
    EXPECT_EQ(tree.rootItem(), a);
    EXPECT_EQ(tree.nextSibling(a), b);
    EXPECT_EQ(tree.nextSibling(b), c);
    // 0 stands for no item, here because a is the first of the roots.
    EXPECT_EQ(tree.prevSibling(a), 0u);
    EXPECT_EQ(tree.children(a), (std::vector<TreeItem>{a0, a2, a1}));
    EXPECT_EQ(tree.parent(a1), a);
    int image = 0, selected = 0;
    ASSERT_TRUE(tree.itemImage(a1, image, selected));
    EXPECT_EQ(selected, 3);  // defaults to the image
    // '/' separates the steps of a path, so one inside a name is written with a backslash before
    // it. Names are matched regardless of case; pathOf adds the same escape and keeps the names as
    // they are.
    EXPECT_EQ(tree.findPath(L"A/a\\/0"), a0);
    EXPECT_EQ(tree.pathOf(a0), L"a/a\\/0");
    EXPECT_EQ(tree.findPath(L"a/zz"), 0u);

    // Rows: a, b, c; then a's children once it is expanded.
    EXPECT_EQ(tree.hitTest({5, 20}), b);
    tree.expand(a);
    // Rows are 16 pixels high, so y = 20 lies in the second one. That was b while a was closed and
    // is a0 now.
    EXPECT_EQ(tree.hitTest({5, 20}), a0);
    // Six rows show: a, a0, a2, a1, b and c. They cover 0 to 95, so y = 97 hits nothing.
    EXPECT_EQ(tree.hitTest({5, 16 * 6 + 1}), 0u);
    EXPECT_EQ(tree.itemRect(c).top, 16 * 5);

    tree.selectItem(a1);
    // The children go with their parent, among them the selected a1, so the selection is cleared
    // and just b and c remain.
    tree.deleteItem(a);
    EXPECT_EQ(tree.count(), 2);
    EXPECT_EQ(tree.selectedItem(), 0u);
    EXPECT_FALSE(tree.exists(a2));
    tree.deleteAllItems();
    EXPECT_EQ(tree.count(), 0);
}

TEST(TimersTest, FireInTimeOrderOnlyWhenTheClockMoves)
{
    std::vector<int> fired;
    int owner = 0;
    // Timers are shared by the whole process and keyed by owner and number; the address of `owner`
    // serves as a key of this test's own.
    Timers& timers = Timers::instance();
    timers.set(&owner, 1, 300, [&] { fired.push_back(1); });
    // This one kills itself from within its own callback, so it fires once although the clock goes
    // on.
    timers.set(&owner, 2, 200, [&] {
        fired.push_back(2);
        timers.kill(&owner, 2);
    });
    EXPECT_EQ(timers.advance(100), 0);
    // The clock goes from 100 to 700: timer 2 fires at 200, timer 1 at 300 and 600. That makes
    // three calls, in the order of their times and not of their setting.
    EXPECT_EQ(timers.advance(600), 3);
    EXPECT_EQ(fired, (std::vector<int>{2, 1, 1}));
    // The callbacks refer to locals of this test, so they must be gone before it returns.
    timers.killAll(&owner);
    EXPECT_FALSE(timers.isSet(&owner, 1));
}

TEST(ComboBoxTest, ADropDownListGivenByTheCallerShowsTheEntriesBelowTheEditPart)
{
    Dialog dialog(0);
    ComboBox combo;
    dialog.addControl(combo, 10, {20, 30, 120, 200});
    for (const wchar_t* s : {L"a", L"b", L"c"})
        combo.addString(s);
    combo.setCurSel(1);
    combo.showDropDown(true);
    EXPECT_TRUE(combo.isDroppedDown()) << "without a list only the state changes";

    // The caller owns the list; the combo box fills, places and shows it when dropped down.
    ListBox list;
    combo.setDropDownList(&list);
    combo.showDropDown(true);
    EXPECT_EQ(combo.dropDownList(), &list);
    EXPECT_TRUE(list.isVisible());
    // The list knows the dialog it appears in, though it is not entered among the dialog's
    // controls.
    EXPECT_EQ(list.dialog(), &dialog);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.curSel(), 1);
    // Placed right under the edit part and as wide as the box. Its height follows the three
    // entries, 3 * 16 = 48, and not the bottom of 200 given to the combo box.
    EXPECT_EQ(list.rect(), (UiRect{20, 30 + ComboBox::kEditHeight, 120, 30 + ComboBox::kEditHeight + 3 * 16}));
    EXPECT_EQ(std::ranges::count(dialog.controls(), &list), 0) << "not one of the dialog's controls";

    combo.showDropDown(false);
    EXPECT_FALSE(list.isVisible());
    // `list` is declared after `combo` and so destroyed before it; detaching it leaves the combo
    // box no pointer to a dead list.
    combo.setDropDownList(nullptr);
    EXPECT_EQ(combo.dropDownList(), nullptr);
}

namespace {

// A static that paints a mark of its own and records the mouse; with
// `captures` it holds the mouse from the press to the release.
class MouseRecorder : public StaticText {
public:
    explicit MouseRecorder(bool captures) : captures_(captures) {}
    void onLButtonDown(UiPoint p) override
    {
        heard.push_back(L"down " + at(p));
        if (captures_)
            MouseCapture::set(this);
    }
    void onMouseMove(UiPoint p) override { heard.push_back(L"move " + at(p)); }
    void onLButtonUp(UiPoint p) override
    {
        heard.push_back(L"up " + at(p));
        // Called on each release, also by a recorder that did not take the mouse.
        MouseCapture::release();
    }
    // Fills its own rectangle, so the canvas afterwards lists one rectangle for each control that
    // was painted.
    void onPaintSelf(CellCanvas& canvas) override { canvas.fill(rect(), rgb(1, 2, 3)); }
    std::vector<std::wstring> heard;

private:
    static std::wstring at(UiPoint p) { return std::to_wstring(p.x) + L"," + std::to_wstring(p.y); }
    bool captures_;
};

} // namespace

TEST(DialogActionsTest, ADragPressesMovesAndReleasesWhereTheMouseIsHeld)
{
    Dialog dialog(0);
    MouseRecorder plain(false), holder(true), hidden(false);
    dialog.addControl(plain, 1, {10, 10, 50, 50});
    dialog.addControl(holder, 2, {100, 10, 150, 50});
    ScriptedDriver driver;
    DialogActions actions(driver);
    std::wstring error;
    ASSERT_TRUE(actions.apply(dialog, {L"drag 1 5,6 -> 200,-4"}, error)) << error;
    // Points are in the control's own pixels and may lie outside it or below zero, as 200,-4 does.
    // Without capture, too, the control pressed hears the move and the release.
    EXPECT_EQ(plain.heard, (std::vector<std::wstring>{L"down 5,6", L"move 200,-4", L"up 200,-4"}));
    // The control that took the mouse hears the rest, in its own pixels.
    ASSERT_TRUE(actions.apply(dialog, {L"drag 2 -> 0,0"}, error)) << error;
    // With no starting point the press falls on the middle: the control is 50 by 40, so 25,20.
    EXPECT_EQ(holder.heard, (std::vector<std::wstring>{L"down 25,20", L"move 0,0", L"up 0,0"}));
    // The release gave the mouse back, so nothing stays captured for the steps after it.
    EXPECT_EQ(MouseCapture::control(), nullptr);
    // A missing arrow, a target that is no point and a start with one number are each refused with
    // the same hint.
    for (const wchar_t* wrong : {L"drag 1", L"drag 1 -> x", L"drag 1 5 -> 1,1"}) {
        EXPECT_FALSE(actions.apply(dialog, {wrong}, error)) << wrong;
        EXPECT_NE(error.find(L"drag needs"), std::wstring::npos) << wrong;
    }

    // Painting the dialog lets every visible control paint itself.
    dialog.addControl(hidden, 3, {0, 0, 5, 5});
    hidden.show(false);
    CellCanvas canvas;
    dialog.paint(canvas);
    std::vector<UiRect> painted;
    for (const CellCanvas::Item& item : canvas.items())
        painted.push_back(item.rect);
    // In the order in which the controls were added, and without the hidden third one.
    EXPECT_EQ(painted, (std::vector<UiRect>{{10, 10, 50, 50}, {100, 10, 150, 50}}));
}
