/*
 * Carries out adding, renaming and deleting categories in a numbered tree, keeping the table and
 * the tree control in step. Add and Edit run in the same order: take the selection, fetch the node
 * and its parent, run the tree's own dialog, refuse a name already used at that level, write the
 * row, then refill the tree and select the row again. Delete drops a single leaf and removes just
 * its tree item. The table is written only after the checks have passed, and a false return means
 * the tree was not refilled. RunDialog, Insert, Update and RootTakesChildren are the points where
 * a derived tree differs.
 */
#include "plan/library/CCatalogTreeProcedure.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CTreeCtrlUtil.h"

#include "host/platform/Format.h"
#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"
#include "host/ui/TreeView.h"

#include <algorithm>

namespace {

// Each level of the tree adds three digits to the Number, so a child's code is its parent's code
// plus three. A fourth digit would break both ParentNumberOf and the Number order, hence the limit
// of 999.
constexpr std::size_t kCatalogCodeLength = 3;
constexpr int kMaxChildNumber = 999;
constexpr const wchar_t* kAllCatalogs = L"所有分类";

// Cuts off the last level: "003001" gives "003", and "003" gives an empty string, which stands for
// the root. The min keeps the unsigned subtraction from wrapping when a number is shorter than
// three characters.
std::wstring ParentNumberOf(const std::wstring& number)
{
    return number.substr(0, number.size() - std::min(number.size(), kCatalogCodeLength));
}

} // namespace

CCatalogTreeProcedure::CCatalogTreeProcedure(CCatalogTable::Kind kind) : m_table(kind) {}

CCatalogTreeProcedure::~CCatalogTreeProcedure() = default;

void CCatalogTreeProcedure::Fill(cad::TreeView& tree) const
{
    std::vector<CCatalogNode> catalogs;
    m_table.ReadAll(catalogs);
    CCatalogDbUtil::FillCatalogTree(&tree, catalogs);
}

// The entry is looked up by its database id after the fill, so no tree item from before the fill
// is used. When the id is not found, no selection is made here.
void CCatalogTreeProcedure::RefillAndSelect(cad::TreeView& tree, int id) const
{
    Fill(tree);
    cad::TreeItem item = cad::TreeView::kRoot;
    if (CTreeCtrlUtil::FindNodeById(tree, id, item))
        tree.selectItem(item);
}

bool CCatalogTreeProcedure::NextChildNumber(const std::wstring& parentNumber, std::wstring& number) const
{
    const int greatest = m_table.GetMaxChildNumber(parentNumber);
    // The greatest number counts, not how many children there are: once child 999 exists the
    // parent takes no more, even if lower numbers are free.
    if (greatest >= kMaxChildNumber)
        return false;
    // With parent "003" and greatest child 4 the result is "003005"; under the root, whose number
    // is empty, a greatest of 4 gives "005".
    number = parentNumber + cad::format(L"%03d", greatest + 1);
    return true;
}

bool CCatalogTreeProcedure::ChooseParent(const cad::TreeView& tree, CCatalogNode& parent) const
{
    const int id = CCatalogDbUtil::GetSelectedItemData(&tree);
    // A tree whose root takes no children refuses the root entry (id 0) along with a missing
    // selection. The other trees refuse only a negative id, so for them 0 means a new top-level
    // category.
    if (!RootTakesChildren() && id <= 0) {
        cad::MessageBox::show(L"请选择父分类，不能选择\"所有分类\"项！");
        return false;
    }
    if (id < 0) {
        cad::MessageBox::show(L"请选择父分类!");
        return false;
    }
    parent = CCatalogNode{0, L"", kAllCatalogs};
    if (id > 0)
        m_table.ReadById(id, parent);
    return true;
}

bool CCatalogTreeProcedure::Add(cad::TreeView& tree)
{
    CCatalogNode parent;
    if (!ChooseParent(tree, parent))
        return false;
    CCatalogNode node;
    // The number is fixed before the dialog opens, because RunDialog receives it in the node and
    // the name check below uses it to find the level.
    if (!NextChildNumber(parent.Number, node.Number)) {
        CRefusalUtil::ShowBox(L"该分类子分类数量已达上限",
                              L"no catalog was added: its parent holds the most children a catalog may have");
        return false;
    }
    if (!RunDialog(true, parent, node))
        return false;
    if (m_table.GetSameNameCount(node.Number, node.Name) > 0) {
        CRefusalUtil::ShowBox(L"数据库中已经存在同名、同级的分类，请修改要添加的分类的名称！",
                              L"the catalog " + node.Name + L" was not added: one of its name exists at its level");
        return false;
    }
    // Insert is virtual: a tree with more fields than a name writes the record its dialog left
    // behind, so RunDialog must have succeeded first.
    const int id = Insert(node);
    if (id <= 0)
        return false;
    RefillAndSelect(tree, id);
    return true;
}

bool CCatalogTreeProcedure::Edit(cad::TreeView& tree)
{
    const bool bNothingSelected = tree.selectedItem() == cad::TreeView::kRoot;
    const int id = CCatalogDbUtil::GetSelectedItemData(&tree);
    if (id < 0 || (bNothingSelected && !RootTakesChildren())) {
        cad::MessageBox::show(L"选择要编辑的分类!");
        return false;
    }
    if (id == 0) {
        cad::MessageBox::show(L"不能对\"所有分类\"项进行编辑！");
        return false;
    }
    CCatalogNode node;
    if (!m_table.ReadById(id, node))
        return false;
    // The parent is found through the Number, not the tree. An empty parent number means a
    // top-level category, which has no row to read and gets a display name only.
    const std::wstring parentNumber = ParentNumberOf(node.Number);
    CCatalogNode parent;
    if (parentNumber.empty())
        parent.Name = RootTakesChildren() ? kAllCatalogs : L"";
    else
        m_table.ReadByNumber(parentNumber, parent);
    if (!RunDialog(false, parent, node))
        return false;
    // The node still has its own Number here, which tells the count which row is being edited.
    if (m_table.GetSameNameCount(node.Number, node.Name) > 0) {
        CRefusalUtil::ShowBox(L"数据库中已经存在同名、同级的分类，请修改要编辑的分类的名称！",
                              L"the catalog was not renamed to " + node.Name + L": one of that name exists at its level");
        return false;
    }
    if (!Update(node))
        return false;
    RefillAndSelect(tree, id);
    return true;
}

bool CCatalogTreeProcedure::Delete(cad::TreeView& tree)
{
    const cad::TreeItem item = tree.selectedItem();
    if (item == cad::TreeView::kRoot) {
        cad::MessageBox::show(L"选择要删除的分类!");
        return false;
    }
    // Children are checked in the tree control, items of the library in the table further down.
    // Deleting a category with children would leave rows whose parent number no longer exists.
    if (tree.hasChildren(item)) {
        CRefusalUtil::ShowBox(L"删除分类失败，该分类包含子结点，不能删除！\n请先删除子分类！",
                              L"the catalog was not deleted: it holds catalogs");
        return false;
    }
    if (cad::MessageBox::show(L"删除后将不能恢复，是否确认删除?", L"", cad::MessageBox::yesNo) != cad::Dialog::kYes)
        return false;
    const int id = CCatalogDbUtil::GetSelectedItemData(&tree);
    if (id <= 0) {
        cad::MessageBox::show(L"不能删除\"所有分类\"项！");
        return false;
    }
    if (m_table.HasItems(id)) {
        CRefusalUtil::ShowBox(L"删除分类失败，该分类已经在使用中，不能删除！",
                              L"the catalog was not deleted: items of the library are in it");
        return false;
    }
    if (!m_table.Delete(id))
        return false;
    // The item is known to be a leaf, so removing it alone brings the tree in line with the table,
    // without a refill.
    tree.deleteItem(item);
    return true;
}
