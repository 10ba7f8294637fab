// The splitter bar, the tip combo and list boxes and the drag-and-drop tree
// on a dialog without a resource, its window placed away from the screen's
// origin so that screen and client pixels differ.

#include "plan/shell/CSplitterControl.h"
#include "plan/shell/CXTipComboBox.h"
#include "plan/shell/CXTipListBox.h"
#include "plan/shell/CXTreeCtrl.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogActions.h"
#include "host/ui/DragImage.h"
#include "host/ui/HitTest.h"
#include "host/ui/MouseCapture.h"
#include "host/ui/ScriptedDriver.h"
#include "host/ui/StaticText.h"
#include "host/ui/SystemColors.h"
#include "host/ui/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parent for the controls under test. It keeps a copy of each notification in arrival order and
// does not hand it on to the base class, so a test can count them or look at the last.
class ControlsHost : public cad::Dialog {
public:
    ControlsHost() : cad::Dialog(0) { setWindowPos({300, 200, 900, 700}); }
    void onNotify(cad::Notification& n) override { heard.push_back(n); }
    std::vector<cad::Notification> heard;
};

// One call of Create: the rectangle asked for, then the orientation, the final bar rectangle and
// the client-area cursor expected from it.
struct SplitterShapeCase {
    cad::UiRect rect;
    int orientation;
    cad::UiRect bar;
    cad::CursorShape cursor;
};

TEST(CSplitterControlTest, CreateChoosesOrientationThicknessAndAFixedRange)
{
    using S = CSplitterControl;
    // The longer side decides the orientation: 100 x 300 gives a vertical bar, 300 x 100 a
    // horizontal one, and the 200 x 200 square counts as horizontal. The bar keeps the top left
    // corner and the long side, while the short side shrinks to 5 pixels, as from 10..110 to
    // 10..15.
    const SplitterShapeCase cases[] = {
        {{10, 20, 110, 320}, S::SPLITTER_VERTICAL, {10, 20, 15, 320}, cad::CursorShape::sizeWE},
        {{10, 20, 310, 120}, S::SPLITTER_HORIZONTAL, {10, 20, 310, 25}, cad::CursorShape::sizeNS},
        {{10, 20, 210, 220}, S::SPLITTER_HORIZONTAL, {10, 20, 210, 25}, cad::CursorShape::sizeNS},
    };
    for (const auto& c : cases) {
        ControlsHost host;
        S bar;
        ASSERT_TRUE(bar.Create(0, c.rect, &host, 500));
        EXPECT_EQ(bar.GetOrientation(), c.orientation);
        EXPECT_EQ(bar.rect(), c.bar);
        EXPECT_EQ(host.control(500), &bar);
        EXPECT_EQ(bar.onSetCursor(cad::ht::client), c.cursor);
        EXPECT_EQ(bar.onSetCursor(cad::ht::border), cad::CursorShape::arrow);
        // Until its owner sets a range, the bar stays where it is.
        const int centre = c.orientation == S::SPLITTER_VERTICAL ? bar.rect().center().x : bar.rect().center().y;
        // Both limits equal the centre in whole pixels (12 for a bar from 10 to 15), which leaves
        // a drag no room.
        EXPECT_EQ(bar.TrackMinimum(), centre);
        EXPECT_EQ(bar.TrackMaximum(), centre);
    }
}

TEST(CSplitterControlTest, DragIsClampedToTheRangeAndTellsTheOwnerTheDelta)
{
    ControlsHost host;
    CSplitterControl bar;
    // One pixel wide and 390 tall, so the bar is vertical and is widened to 200..205, with its
    // centre at 202.
    bar.Create(0, {200, 10, 201, 400}, &host, 500);
    bar.SetTrackRange(100, 400);
    const int startCentre = bar.rect().center().x;  // 202

    // Mouse points are relative to the bar, not to the dialog. The press takes the mouse capture,
    // which keeps the moves coming to the bar after the pointer has left it.
    bar.onLButtonDown({2, 50});
    EXPECT_EQ(cad::MouseCapture::control(), &bar);
    // To client x 50: the line stops at the range's minimum.
    bar.onMouseMove({50 - bar.rect().left, 50});
    ASSERT_TRUE(bar.TrackLine().has_value());
    // The track line is held in screen pixels, hence the conversion of the client limit 100 before
    // comparing.
    EXPECT_EQ(bar.TrackLine()->x, host.clientToScreen({100, 0}).x);
    bar.onLButtonUp({50 - bar.rect().left, 50});

    // The release ends the drag as a whole: the line goes, the capture is given back and the bar
    // is centred on the clamped position with its thickness and top unchanged.
    EXPECT_FALSE(bar.TrackLine().has_value());
    EXPECT_EQ(cad::MouseCapture::control(), nullptr);
    EXPECT_EQ(bar.rect().center().x, 100);
    EXPECT_EQ(bar.rect().width(), CSplitterControl::kThickness);
    EXPECT_EQ(bar.rect().top, 10);
    ASSERT_FALSE(host.heard.empty());
    const cad::Notification& moved = host.heard.back();
    EXPECT_EQ(moved.event, cad::UiEvent::moved);
    EXPECT_EQ(moved.controlId, 500);
    // The owner hears the distance the bar really moved, 100 - 202 = -102, and not the -152 that
    // the pointer asked for. An owner that shifts neighbours by this delta stays in step with the
    // bar.
    EXPECT_EQ(moved.delta, 100 - startCentre);

    // A release without a press only lets the mouse go.
    host.heard.clear();
    // The capture is set by hand here, without onLButtonDown, so no drag is under way when the
    // release arrives.
    cad::MouseCapture::set(&bar);
    bar.onLButtonUp({0, 0});
    EXPECT_TRUE(host.heard.empty());
    EXPECT_EQ(cad::MouseCapture::control(), nullptr);
}

TEST(CSplitterControlTest, AScriptDragsTheBarAndTheBarPaintsItself)
{
    ControlsHost host;
    CSplitterControl bar;
    // Wide and one pixel high, so this bar is horizontal: it lies at 200..205 with its centre at y
    // 202.
    bar.Create(0, {10, 200, 400, 201}, &host, 500);
    bar.SetTrackRange(150, 250);
    cad::ScriptedDriver driver;
    cad::DialogActions actions(driver);
    std::wstring error;
    // Down to client y 300, past the range: the bar stops at 250.
    ASSERT_TRUE(actions.apply(host, {L"drag 500 -> 20,98"}, error)) << error;
    EXPECT_EQ(bar.rect().center().y, 250);
    ASSERT_FALSE(host.heard.empty());
    // Clamped at 250, the move is 48 pixels; for a horizontal bar the delta is the vertical
    // distance.
    EXPECT_EQ(host.heard.back().delta, 250 - 202);
    EXPECT_EQ(cad::MouseCapture::control(), nullptr);

    // A raised frame, the pen's outline and the brush.
    cad::CellCanvas canvas;
    host.paint(canvas);
    const cad::UiRect r = bar.rect();
    std::vector<std::pair<cad::UiRect, cad::ColorRef>> fills;
    // The canvas keeps its items in drawing order, and the whole list is compared below, so an
    // extra fill or a changed order fails as well as a wrong colour.
    for (const cad::CellCanvas::Item& item : canvas.items())
        fills.emplace_back(item.rect, item.color);
    const cad::ColorRef light = cad::SystemColors::get(cad::SystemColor::buttonHighlight);
    const cad::ColorRef dark = cad::SystemColors::get(cad::SystemColor::buttonShadow);
    // The frame and the outline each take one pixel per side. The bar now lies at y 248..253, so
    // of its 5 pixels just the row 250..251 is left for the brush.
    const std::vector<std::pair<cad::UiRect, cad::ColorRef>> expected = {
        {{r.left, r.top, r.right - 1, r.top + 1}, light},
        {{r.left, r.top, r.left + 1, r.bottom - 1}, light},
        {{r.right - 1, r.top, r.right, r.bottom}, dark},
        {{r.left, r.bottom - 1, r.right, r.bottom}, dark},
        {{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, cad::rgb(200, 200, 200)},
        {{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, cad::rgb(200, 220, 220)},
    };
    EXPECT_EQ(fills, expected);
}

TEST(CSplitterControlTest, NeighboursGrowShrinkAndMoveOnlyInsideADialog)
{
    // Each change is a plain function, so that the same one can be applied first to a control
    // inside a dialog and then to one outside.
    struct Case {
        void (*apply)(cad::Control*);
        cad::UiRect expected;
    };
    // The edge named by the flag stays and the opposite one moves outwards: adding 7 to the width
    // 10..50 gives 10..57 when the left is kept and 3..50 when the right is kept. MoveNeighbour
    // keeps the size, and its two amounts have opposite signs: x goes 10 - 5 = 5, y goes 10 + 5 =
    // 15.
    const Case cases[] = {
        {[](cad::Control* w) { CSplitterControl::ResizeNeighbourWidth(w, 7, CSplitterControl::NEIGHBOUR_KEEP_LEFT); }, {10, 10, 57, 50}},
        {[](cad::Control* w) { CSplitterControl::ResizeNeighbourWidth(w, 7, CSplitterControl::NEIGHBOUR_KEEP_RIGHT); }, {3, 10, 50, 50}},
        {[](cad::Control* w) { CSplitterControl::ResizeNeighbourHeight(w, 7, CSplitterControl::NEIGHBOUR_KEEP_TOP); }, {10, 10, 50, 57}},
        {[](cad::Control* w) { CSplitterControl::ResizeNeighbourHeight(w, 7, CSplitterControl::NEIGHBOUR_KEEP_BOTTOM); }, {10, 3, 50, 50}},
        // The horizontal amount is taken away.
        {[](cad::Control* w) { CSplitterControl::MoveNeighbour(w, 5, 5); }, {5, 15, 45, 55}},
    };
    for (const auto& c : cases) {
        ControlsHost host;
        cad::StaticText neighbour;
        host.addControl(neighbour, 600, {10, 10, 50, 50});
        c.apply(&neighbour);
        EXPECT_EQ(neighbour.rect(), c.expected);

        // Never added to a dialog, this control must keep its rectangle through the same call.
        cad::StaticText loose;
        loose.setRect({10, 10, 50, 50});
        c.apply(&loose);
        EXPECT_EQ(loose.rect(), (cad::UiRect{10, 10, 50, 50}));
    }
    // A null neighbour must be accepted; nothing is compared, a crash would be the failure.
    CSplitterControl::MoveNeighbour(nullptr, 1, 1);
}

TEST(CXTipControlsTest, TipShowsOnlyForTextWiderThanItsRoom)
{
    ControlsHost host;
    // Text area: 84 less the 19-pixel button; room for 65 - 6 = 59 pixels.
    CXTipComboBox combo;
    host.addControl(combo, 700, {20, 30, 104, 51});
    // The texts measure 6 pixels a character, so nine fit into the 59 pixels of room and ten, at
    // 60, do not.
    combo.setText(L"123456789");  // 54 pixels
    combo.onMouseMove({5, 5});
    EXPECT_FALSE(combo.Tip().isActive());
    combo.setText(L"1234567890");  // 60 pixels
    combo.onMouseMove({5, 5});
    EXPECT_TRUE(combo.Tip().isActive());
    EXPECT_EQ(combo.Tip().text(), L"1234567890");
    // The tip is placed in screen pixels over the text itself, 1 pixel right of and 3 below the
    // combo's corner.
    EXPECT_EQ(combo.Tip().position(), host.clientToScreen({20 + 1, 30 + 3}));
    // While the tip shows, a timer runs on the combo under the id that the list box class defines.
    EXPECT_TRUE(cad::Timers::instance().isSet(&combo, CXTipListBox::kTipTimerId));
    // Over the drop-down button the tip goes.
    combo.onMouseMove({combo.TextArea().right + 1, 5});
    EXPECT_FALSE(combo.Tip().isActive());

    CXTipListBox list;
    host.addControl(list, 701, {40, 100, 103, 200});  // 63 wide
    // Here the room is the width less 3: ten characters fill the 60 pixels exactly and get no tip,
    // while eleven need 66 and do.
    list.addString(L"1234567890");                    // exactly 63 - 3
    list.addString(L"1234567890A");
    list.onMouseMove({5, 5});
    EXPECT_FALSE(list.Tip().isActive());
    list.onMouseMove({5, CXTipListBox::kItemHeight + 5});
    EXPECT_TRUE(list.Tip().isActive());
    EXPECT_EQ(list.Tip().text(), L"1234567890A");
    // Unlike the combo's, this tip starts right at the corner of the row.
    EXPECT_EQ(list.Tip().position(), host.clientToScreen({40, 100 + CXTipListBox::kItemHeight}));
    // Below the last entry nothing changes; outside the box the tip goes.
    list.onMouseMove({5, 3 * CXTipListBox::kItemHeight});
    EXPECT_TRUE(list.Tip().isActive());
    list.onMouseMove({-1, 5});
    EXPECT_FALSE(list.Tip().isActive());
}

TEST(CXTipControlsTest, TheDropDownListOfATipComboShowsTipsToo)
{
    ControlsHost host;
    CXTipComboBox combo;
    // The drop-down is as wide as the combo, so the limit of 60 pixels from the plain list box
    // applies again.
    host.addControl(combo, 700, {20, 30, 83, 200});  // a list 63 wide
    combo.addString(L"1234567890");
    combo.addString(L"1234567890A");
    combo.showDropDown(true);
    const CXTipListBox& list = combo.DropDownList();
    // The base class accessor must return the tip list too; a plain list there would show the
    // entries without tips.
    ASSERT_EQ(combo.dropDownList(), &list);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.count(), 2);
    const cad::UiRect r = list.rect();
    EXPECT_EQ(r.top, 30 + cad::ComboBox::kEditHeight);
    // Points are relative to the list, whose top lies below the edit field, and not to the combo.
    combo.dropDownList()->onMouseMove({5, 5});
    EXPECT_FALSE(list.Tip().isActive());
    combo.dropDownList()->onMouseMove({5, CXTipListBox::kItemHeight + 5});
    EXPECT_TRUE(list.Tip().isActive());
    EXPECT_EQ(list.Tip().text(), L"1234567890A");
    EXPECT_EQ(list.Tip().position(), host.clientToScreen({20, r.top + CXTipListBox::kItemHeight}));
    combo.showDropDown(false);
    EXPECT_FALSE(list.isVisible());
}

// A tree with two root items, A above B, on a recording host. The helpers split a drag into its
// press and its drop, so that a test can choose the wait and the place.
class CXTreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_.addControl(tree_, 800, {0, 0, 200, 300});
        a_ = tree_.insertItem(L"A");
        b_ = tree_.insertItem(L"B");
    }

    // Presses on the row of `item`, waits, then drags from there.
    void pressAndDrag(cad::TreeItem item, int waitMs)
    {
        const cad::UiPoint at = tree_.itemRect(item).center();
        tree_.onLButtonDown(at);
        // Moves the timers' clock on by hand, so the tests need no real waiting and can hit the
        // limit to the millisecond.
        cad::Timers::instance().advance(waitMs);
        // The drag is announced by a direct call, since no window system is there to notice the
        // movement.
        tree_.onBeginDrag(item, at);
    }

    void dropAt(cad::UiPoint point)
    {
        // The move comes before the release, as with a real mouse, so the tree has seen the
        // pointer at the drop point.
        tree_.onMouseMove(point);
        tree_.onLButtonUp(point);
    }

    int dropCommands() const
    {
        int n = 0;
        // Counts the commands sent under the tree's id since heard was last cleared; other
        // notifications are left out.
        for (const auto& h : host_.heard)
            n += h.event == cad::UiEvent::command && h.controlId == 800;
        return n;
    }

    ControlsHost host_;
    CXTreeCtrl tree_;
    cad::TreeItem a_ = 0, b_ = 0;
};

TEST_F(CXTreeCtrlTest, DragBeginsOnlySixtyMillisecondsAfterThePress)
{
    // One millisecond short of the limit: the drag is refused and the mouse is not captured.
    pressAndDrag(a_, 59);
    EXPECT_FALSE(tree_.IsDragging());
    EXPECT_EQ(cad::MouseCapture::control(), nullptr);

    pressAndDrag(a_, 60);
    ASSERT_TRUE(tree_.IsDragging());
    ASSERT_NE(tree_.DragImage(), nullptr);
    EXPECT_EQ(tree_.DragImage()->text(), L"A");
    EXPECT_EQ(tree_.DragImage()->hotSpot(), (cad::UiPoint{8, 8}));
    EXPECT_EQ(cad::MouseCapture::control(), &tree_);
    EXPECT_TRUE(cad::Timers::instance().isSet(&tree_, CXTreeCtrl::kScrollTimerId));

    tree_.onMouseMove(tree_.itemRect(b_).center());
    EXPECT_EQ(tree_.dropHighlight(), b_);
    EXPECT_EQ(tree_.DragImage()->position(), tree_.itemRect(b_).center());
    tree_.onLButtonUp(tree_.itemRect(b_).center());

    // The drop must undo all that the drag set up: image, highlight, capture and scroll timer.
    EXPECT_FALSE(tree_.IsDragging());
    EXPECT_EQ(tree_.DragImage(), nullptr);
    EXPECT_EQ(tree_.dropHighlight(), 0u);
    EXPECT_EQ(cad::MouseCapture::control(), nullptr);
    EXPECT_FALSE(cad::Timers::instance().isSet(&tree_, CXTreeCtrl::kScrollTimerId));
    EXPECT_EQ(dropCommands(), 1);
    cad::TreeItem dragged = 0, target = 0;
    // The pair can still be read after the drag has ended, which is when an owner handling the
    // command would ask for it.
    tree_.GetDragItems(dragged, target);
    EXPECT_EQ(dragged, a_);
    EXPECT_EQ(target, b_);

    // The scripted drag (tree ID drag PATH -> TARGET) pauses long enough.
    std::wstring reason;
    ASSERT_TRUE(tree_.userDrag(b_, tree_.itemRect(a_).center(), reason)) << reason;
    // The count runs on from the first drag because heard was not cleared in between.
    EXPECT_EQ(dropCommands(), 2);
    tree_.GetDragItems(dragged, target);
    EXPECT_EQ(dragged, b_);
    EXPECT_EQ(target, a_);
}

TEST_F(CXTreeCtrlTest, DropOnItselfIsSilentAndNoItemIsNull)
{
    struct Case {
        const char* name;
        // The point is worked out from the tree when the case runs, since the row positions come
        // from the tree itself.
        cad::UiPoint (*where)(const CXTreeCtrl&, cad::TreeItem self);
        int commands;
    };
    const Case cases[] = {
        {"on itself", [](const CXTreeCtrl& t, cad::TreeItem self) { return t.itemRect(self).center(); }, 0},
        {"empty space", [](const CXTreeCtrl&, cad::TreeItem) { return cad::UiPoint{100, 250}; }, 1},
        // On the next item's row, but at the edge.
        {"left margin", [](const CXTreeCtrl& t, cad::TreeItem self) {
             // One row below A is B's row, yet one pixel inside the margin the drop gives no
             // target instead of B.
             return cad::UiPoint{CXTreeCtrl::kLeftMargin - 1, t.itemRect(self).center().y + cad::TreeView::kRowHeight}; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tree and host, so the record is emptied to count the commands of
        // each case alone.
        host_.heard.clear();
        pressAndDrag(a_, 100);
        dropAt(c.where(tree_, a_));
        EXPECT_EQ(dropCommands(), c.commands);
        cad::TreeItem dragged = 0, target = 0;
        tree_.GetDragItems(dragged, target);
        EXPECT_EQ(dragged, a_);
        // A silent drop sends no command, so what the target then holds is left open.
        if (c.commands) {
            EXPECT_EQ(target, 0u);
        }
    }
}

TEST_F(CXTreeCtrlTest, CopyTreeBranchCopiesTheSubtreeInOrder)
{
    // The branch under A gets an image pair, item data, a check mark and a grandchild, one of each
    // property that the copy has to carry over.
    const cad::TreeItem c1 = tree_.insertItem(L"c1", 3, 4, a_);
    const cad::TreeItem c2 = tree_.insertItem(L"c2", -1, -1, a_);
    tree_.insertItem(L"g", -1, -1, c1);
    tree_.setItemData(c1, 42);
    tree_.setCheck(c2, true);
    const int before = tree_.count();

    const cad::TreeItem copy = tree_.CopyTreeBranch(a_, b_, cad::TreeView::kLast);

    ASSERT_NE(copy, 0u);
    // Four items are added: A, c1, c2 and g.
    EXPECT_EQ(tree_.count(), before + 4);
    EXPECT_EQ(tree_.pathOf(copy), L"B/A");
    const auto kids = tree_.children(copy);
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(tree_.itemText(kids[0]), L"c1");
    EXPECT_EQ(tree_.itemText(kids[1]), L"c2");
    int image = 0, selected = 0;
    tree_.itemImage(kids[0], image, selected);
    EXPECT_EQ(image, 3);
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(tree_.itemData(kids[0]), 42u);
    EXPECT_TRUE(tree_.check(kids[1]));
    ASSERT_EQ(tree_.children(kids[0]).size(), 1u);
    EXPECT_EQ(tree_.itemText(tree_.children(kids[0])[0]), L"g");

    // Into its own branch: copied once, not again and again.
    const int now = tree_.count();
    // The new copy becomes a child of the item being copied. A walk that met it among the children
    // would copy it in turn without end; the count rises by 4 because A's branch still has its
    // four items, the first copy having gone under B.
    tree_.CopyTreeBranch(a_, a_, cad::TreeView::kLast);
    EXPECT_EQ(tree_.count(), now + 4);
}

} // namespace
