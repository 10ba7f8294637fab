#include "host/ui/ComboBox.h"
#include "host/ui/DialogTemplate.h"
#include "host/ui/ListBox.h"
#include "host/ui/Timers.h"
#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

using namespace cad;

TEST(ComboBoxTest, SortedEntriesAndFinds)
{
    ComboBox combo;
    combo.setStyle(L"droplist", true);
    ComboBox sorted;
    // Sorting comes with the resource style; set it as a resource would.
    ControlTemplate t;
    t.kind = ControlKind::comboBox;
    t.styles = {L"sorted", L"dropdown"};
    sorted.applyTemplate(t, {});
    for (const wchar_t* s : {L"beta", L"Alpha", L"gamma", L"ALPHA"})
        sorted.addString(s);
    EXPECT_EQ(sorted.items().texts(), (std::vector<std::wstring>{L"Alpha", L"ALPHA", L"beta", L"gamma"}));
    EXPECT_EQ(sorted.findStringExact(-1, L"alpha"), 0);
    EXPECT_EQ(sorted.findStringExact(0, L"alpha"), 1);   // after entry 0
    EXPECT_EQ(sorted.findStringExact(1, L"alpha"), 0);   // wraps around
    EXPECT_EQ(sorted.findString(-1, L"GA"), 3);
    EXPECT_EQ(sorted.findString(-1, L"x"), -1);
    EXPECT_EQ(sorted.selectString(-1, L"be"), 2);
    EXPECT_EQ(sorted.text(), L"beta");
    EXPECT_EQ(sorted.setCurSel(9), -1);
    EXPECT_EQ(sorted.curSel(), -1);
    sorted.setCurSel(3);
    sorted.deleteString(0);
    EXPECT_EQ(sorted.curSel(), 2);  // the selection follows its entry
    sorted.setItemData(1, 7);
    EXPECT_EQ(sorted.itemData(1), 7u);

    combo.addString(L"a");
    std::wstring reason;
    EXPECT_FALSE(combo.userType(L"typed", reason));
    EXPECT_TRUE(combo.userSelect(0, reason));
}

TEST(ListBoxTest, SingleAndMultipleSelection)
{
    ListBox single;
    for (const wchar_t* s : {L"a", L"", L"b"})
        single.addString(s);
    EXPECT_EQ(single.setCurSel(2), 2);
    single.setSel(1, true);
    EXPECT_EQ(single.selItems(), std::vector<int>{1});
    ListBox multi;
    multi.setStyle(L"multiple", true);
    for (const wchar_t* s : {L"a", L"b", L"c"})
        multi.addString(s);
    multi.setSel(0, true);
    multi.setSel(2, true);
    EXPECT_EQ(multi.selCount(), 2);
    multi.deleteString(0);
    EXPECT_EQ(multi.selItems(), std::vector<int>{1});
}

TEST(TreeViewTest, WalksInsertsAndHitTests)
{
    TreeView tree;
    const TreeItem a = tree.insertItem(L"a");
    const TreeItem c = tree.insertItem(L"c");
    const TreeItem b = tree.insertItem(L"B", 1, 2, TreeView::kRoot, TreeView::kSort);
    const TreeItem a1 = tree.insertItem(L"a1", 3, -1, a);
    const TreeItem a0 = tree.insertItem(L"a/0", 3, -1, a, TreeView::kFirst);
    const TreeItem a2 = tree.insertItem(L"a2", 3, -1, a, a0);
    EXPECT_EQ(tree.rootItem(), a);
    EXPECT_EQ(tree.nextSibling(a), b);
    EXPECT_EQ(tree.nextSibling(b), c);
    EXPECT_EQ(tree.prevSibling(a), 0u);
    EXPECT_EQ(tree.children(a), (std::vector<TreeItem>{a0, a2, a1}));
    EXPECT_EQ(tree.parent(a1), a);
    int image = 0, selected = 0;
    ASSERT_TRUE(tree.itemImage(a1, image, selected));
    EXPECT_EQ(selected, 3);  // defaults to the image
    EXPECT_EQ(tree.findPath(L"A/a\\/0"), a0);
    EXPECT_EQ(tree.pathOf(a0), L"a/a\\/0");
    EXPECT_EQ(tree.findPath(L"a/zz"), 0u);

    // Rows: a, b, c; then a's children once it is expanded.
    EXPECT_EQ(tree.hitTest({5, 20}), b);
    tree.expand(a);
    EXPECT_EQ(tree.hitTest({5, 20}), a0);
    EXPECT_EQ(tree.hitTest({5, 16 * 6 + 1}), 0u);
    EXPECT_EQ(tree.itemRect(c).top, 16 * 5);

    tree.selectItem(a1);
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
    Timers& timers = Timers::instance();
    timers.set(&owner, 1, 300, [&] { fired.push_back(1); });
    timers.set(&owner, 2, 200, [&] {
        fired.push_back(2);
        timers.kill(&owner, 2);
    });
    EXPECT_EQ(timers.advance(100), 0);
    EXPECT_EQ(timers.advance(600), 3);
    EXPECT_EQ(fired, (std::vector<int>{2, 1, 1}));
    timers.killAll(&owner);
    EXPECT_FALSE(timers.isSet(&owner, 1));
}
