/*
 * Lets the user pick one item from a catalog tree and a grid and give it a quantity. A change of
 * the tree's selection refills the grid through FillGrid, which keeps the item's database id in
 * the row's first cell. onOK loads the record by that id into m_item, and GetSelectedItem hands it
 * out with m_dQuantity, so the pair is a valid choice only once the dialog has ended with kOk.
 */
#include "main/tables/CSelectOtherRdItemDlg.h"

#include "appcommon/projectdb/COtherRDItemCatalogDbUtil.h"
#include "appcommon/projectdb/COtherRDItemDbUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <vector>

namespace {

constexpr int kOtherItemTree = 207;
constexpr int kOtherItemGrid = 206;
constexpr int kOtherItemQuantity = 435;

} // namespace

CSelectOtherRdItemDlg::CSelectOtherRdItemDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kOtherItemTree, cad::UiEvent::selChanged, [this](cad::Notification&) { FillGrid(); });
    // A double click takes the same path as the OK button, so the row and the quantity are checked
    // for it too.
    bind(kOtherItemGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
}

CSelectOtherRdItemDlg::~CSelectOtherRdItemDlg() = default;

double CSelectOtherRdItemDlg::GetSelectedItem(COtherRDItem& item) const
{
    item = m_item;
    return m_dQuantity;
}

bool CSelectOtherRdItemDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_images.addResource(267);
    m_images.addResource(268);
    m_tree.setImageList(&m_images);
    COtherRDItemCatalogDbUtil::FillCatalogTree(&m_tree);
    m_grid.setRowCount(1);
    m_grid.setFixedRowCount(1);
    m_grid.setColumnCount(6);
    m_grid.setFixedColumnCount(1);
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"规格", L"单位", L"公式", L"备注"}, m_grid, 1, false);
    m_grid.setEditable(false);
    // Fills the grid once at the start, without waiting for the user to change the selection in
    // the tree.
    FillGrid();
    return true;
}

void CSelectOtherRdItemDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kOtherItemTree, m_tree);
    dx.control(kOtherItemGrid, m_grid);
    dx.number(kOtherItemQuantity, m_dQuantity);
    dx.range(m_dQuantity, 0.0, 1000000.0);
}

void CSelectOtherRdItemDlg::FillGrid()
{
    const int nCatalog = COtherRDItemCatalogDbUtil::GetSelectedCatalogId(&m_tree);
    std::vector<COtherRDItem> items;
    // A positive id lists that catalog and 0 lists the items of all catalogs. A negative id leaves
    // the vector empty, so the grid shrinks to its header row.
    if (nCatalog > 0)
        COtherRDItemDbUtil::GetOtherRDItemsOfCatalog(nCatalog, items);
    else if (nCatalog == 0)
        COtherRDItemDbUtil::GetAllOtherRDItems(items);
    m_grid.setRowCount(static_cast<int>(items.size()) + 1);
    for (int i = 1; i < m_grid.rowCount(); ++i) {
        const COtherRDItem& item = items[static_cast<std::size_t>(i - 1)];
        // The id travels with the row because onOK has only a row number to go by; the item list
        // itself is gone when this method returns.
        m_grid.setItemData(i, 0, static_cast<std::uintptr_t>(item.OtherRDItemID));
        const std::wstring texts[] = {std::to_wstring(i), item.MaterialName, item.Spec, item.Unit, item.Formula,
                                      item.Remark};
        for (int c = 0; c < 6; ++c)
            m_grid.setItemText(i, c, texts[c]);
    }
    m_grid.autoSize();
    m_grid.refresh();
}

void CSelectOtherRdItemDlg::onOK()
{
    // Brings the typed quantity into m_dQuantity under the range set in doDataExchange; when that
    // fails the dialog stays open.
    if (!updateData(true))
        return;
    const int nRow = m_grid.selectedCellRange().minRow;
    // Row 0 is the header, so a choice counts only from row 1 up to the last row.
    if (nRow <= 0 || nRow >= m_grid.rowCount()) {
        cad::MessageBox::show(L"请选择一行弱电项");
        return;
    }
    COtherRDItemDbUtil::GetOtherRDItemById(static_cast<int>(m_grid.itemData(nRow, 0)), m_item);
    // The range in doDataExchange lets 0 through, so a zero quantity is turned away here.
    if (CMathUtil::IsLessOrEqual(m_dQuantity, 0.0)) {
        cad::MessageBox::show(L"请输入合理的数量");
        return;
    }
    endDialog(kOk);
}

bool CSelectOtherRdItemDlg::onKeepFocus() { return true; }
