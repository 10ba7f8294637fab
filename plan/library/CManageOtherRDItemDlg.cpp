/*
 * Shows a category tree beside a grid of items and writes each add, edit or delete to the database
 * as soon as it is confirmed. The tree selection decides what FillGrid loads, and each grid row
 * carries its item's ID, which SelectedItemId reads back for edit and delete. Add and edit run the
 * same item dialog, then set the IDs, test for a duplicate and store the record with its
 * relations. After a successful write the grid is loaded again from the database, so it is not
 * patched row by row.
 */
#include "plan/library/CManageOtherRDItemDlg.h"

#include "plan/library/CAddEditOtherRDItemDlg.h"
#include "plan/library/CCatalogGridUtil.h"
#include "plan/library/StoredLibraryItem.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/COtherRDItemDbUtil.h"

#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kOtherItemCatalogTree = 207;
constexpr int kOtherItemGrid = 206;
constexpr int kOtherItemKind = 5;

// Another item of the category already has the engineering name and spec.
bool IsDuplicateOtherItem(const COtherRDItem& item)
{
    int found = 0;
    // A match with the item's own ID is the item itself, so an edit that keeps name and spec
    // passes: item 12 finding 12 is no duplicate, finding 15 is. A new item has ID 0, so a stored
    // match counts against it.
    if (!COtherRDItemDbUtil::FindOtherRDItemId(item.MaterialName.c_str(), item.Spec.c_str(),
                                               item.OtherRDItemCatalogID, found) ||
        found == item.OtherRDItemID)
        return false;
    CRefusalUtil::ShowBox(L"已经存在重复的工程名称与规格",
                          L"the item " + item.MaterialName + L" " + item.Spec +
                              L" was not stored: another has its name and spec");
    return true;
}

} // namespace

CManageOtherRDItemDlg::CManageOtherRDItemDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    // Each change of category reloads the grid.
    bind(kOtherItemCatalogTree, cad::UiEvent::selChanged, [this](cad::Notification&) { FillGrid(); });
    bind(kOtherItemGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { OnEditItem(); });
    bindClicked(374, [this] { m_catalogs.Add(m_tree); });
    bindClicked(430, [this] { m_catalogs.Edit(m_tree); });
    bindClicked(375, [this] { m_catalogs.Delete(m_tree); });
    bindClicked(372, [this] { OnAddItem(); });
    bindClicked(429, [this] { OnEditItem(); });
    bindClicked(373, [this] { OnDeleteItem(); });
}

CManageOtherRDItemDlg::~CManageOtherRDItemDlg() = default;

bool CManageOtherRDItemDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_images.addResource(267);
    m_images.addResource(268);
    m_tree.setImageList(&m_images);
    // The tree is filled before the grid because FillGrid takes its category from the tree's
    // selection.
    m_catalogs.Fill(m_tree);
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"规格", L"单位", L"公式", L"备注"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
    FillGrid();
    return true;
}

void CManageOtherRDItemDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kOtherItemCatalogTree, m_tree);
    dx.control(kOtherItemGrid, m_grid);
}

bool CManageOtherRDItemDlg::onKeepFocus() { return true; }

void CManageOtherRDItemDlg::FillGrid()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    const std::vector<COtherRDItem> items = CCatalogGridUtil::ItemsOfCatalog<COtherRDItem>(
        catalogId, COtherRDItemDbUtil::GetOtherRDItemsOfCatalog, COtherRDItemDbUtil::GetAllOtherRDItems);
    // Row 0 is the header, so item i stands in row i + 1 and three items need four rows.
    m_grid.setRowCount(static_cast<int>(items.size()) + 1);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const COtherRDItem& item = items[i];
        const std::wstring texts[] = {std::to_wstring(i + 1), item.MaterialName, item.Spec,
                                      item.Unit,              item.Formula,      item.Remark};
        for (int c = 0; c < 6; ++c)
            m_grid.setItemText(i + 1, c, texts[c]);
        // The ID is kept in column 0, where SelectedItemId looks for it; the number shown there is
        // only the position in the list.
        m_grid.setItemData(i + 1, 0, static_cast<std::uintptr_t>(item.OtherRDItemID));
    }
    m_grid.autoSize();
}

int CManageOtherRDItemDlg::SelectedItemId() const
{
    // Row 0 is the header and so can stand for "no data row selected".
    if (const int row = CCatalogGridUtil::SelectedDataRow(m_grid))
        return static_cast<int>(m_grid.itemData(row, 0));
    cad::MessageBox::show(L"未选择条目");
    return 0;
}

void CManageOtherRDItemDlg::OnAddItem()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    // An item has to belong to a stored category, so an ID of 0 or less is refused before the
    // dialog opens.
    if (catalogId <= 0) {
        cad::MessageBox::show(L"请选择合理分类");
        return;
    }
    CAddEditOtherRDItemDlg dialog;
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<COtherRDItem> edit = dialog.GetItem();
    // Both IDs are set before the duplicate test, which compares them: 0 marks an item that is not
    // stored yet, and the category limits the search.
    edit.Item.OtherRDItemID = 0;
    edit.Item.OtherRDItemCatalogID = catalogId;
    if (IsDuplicateOtherItem(edit.Item))
        return;
    // A new ID above 0 means the item was stored; otherwise the grid stays as it is.
    if (COtherRDItemDbUtil::InsertOtherRDItem(edit.Item, edit.Quotas, edit.Materials) > 0)
        FillGrid();
}

void CManageOtherRDItemDlg::OnEditItem()
{
    COtherRDItem item;
    // SelectedItemId has already told the user when no row is selected, so there is no second
    // message here.
    if (!COtherRDItemDbUtil::GetOtherRDItemById(SelectedItemId(), item))
        return;
    // The relations are loaded with the item, because the update below writes the lists that come
    // back from the dialog.
    const CLibraryItemEdit<COtherRDItem> stored = StoredLibraryItem(item, item.OtherRDItemID, kOtherItemKind);
    CAddEditOtherRDItemDlg dialog;
    dialog.SetItem(stored.Item, stored.Quotas, stored.Materials);
    if (dialog.doModal() != kOk)
        return;
    CLibraryItemEdit<COtherRDItem> edit = dialog.GetItem();
    // The item keeps its stored ID and category whatever the tree shows now; with the root
    // selected, the grid lists items of many categories.
    edit.Item.OtherRDItemID = item.OtherRDItemID;
    edit.Item.OtherRDItemCatalogID = item.OtherRDItemCatalogID;
    if (IsDuplicateOtherItem(edit.Item))
        return;
    if (COtherRDItemDbUtil::UpdateOtherRDItem(edit.Item, edit.Quotas, edit.Materials))
        FillGrid();
}

void CManageOtherRDItemDlg::OnDeleteItem()
{
    const int itemId = SelectedItemId();
    // The message for a missing selection has been shown by SelectedItemId.
    if (itemId <= 0)
        return;
    if (cad::MessageBox::show(L"确定要删除记录？", L"", cad::MessageBox::okCancel | cad::MessageBox::iconQuestion) !=
        kOk)
        return;
    if (COtherRDItemDbUtil::DeleteOtherRDItem(itemId))
        FillGrid();
}
