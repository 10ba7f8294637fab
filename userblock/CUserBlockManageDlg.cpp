/*
 * Manages the block library: a catalogue tree on one side and a grid with the blocks of the
 * selected catalogue on the other. Tree items and grid rows carry database ids, and the handlers
 * start from these ids, read or change the database and then bring the tree or grid up to date.
 * Catalogue handlers work on the tree, block handlers on the grid. Adding or redrawing a block
 * also leads into the drawing to pick entities, between beginEditorCommand and
 * completeEditorCommand.
 */
#include "userblock/CUserBlockManageDlg.h"

#include "userblock/CAddEditUserBlockCatalogDlg.h"
#include "userblock/CAddEditUserBlockDlg.h"
#include "userblock/CUserBlockCatalogDbUtil.h"
#include "userblock/CUserBlockDbUtil.h"
#include "userblock/CUserBlockFile.h"
#include "userblock/UserBlockGlobals.h"

#include "appcommon/DeleteGridRecords.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CTreeCtrlUtil.h"
#include "host/ui/DataExchange.h"
#include "host/ui/Menu.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"


namespace {

// The tree id and the two icon ids have the same values in CSelectUserBlockDlg, so a change to
// these resources concerns both dialogs.
constexpr int kUserBlockCatalogTree = 472;
constexpr int kUserBlockGrid = 247;
constexpr int kOpenBlockFileButton = 210;
constexpr int kUserBlockMenu = 203;
constexpr int kEditBlockCmd = 32768;
constexpr int kRedoBlockCmd = 32769;
constexpr int kUserBlockClosedIcon = 205;
constexpr int kUserBlockOpenIcon = 206;
constexpr const wchar_t* kAllCatalogsText = L"所有分类";
constexpr const wchar_t* kSameNameBlockMessage = L"数据库中已经存在同名的用户图块.";

// Cuts the last three digits to get the parent's Number: "002015" leads to "002". A Number of
// three digits is at the top level and gets the root's text, as does one whose parent row cannot
// be read.
std::wstring ParentNameOfNumber(const std::wstring& number)
{
    CUserBlockCatalog parent;
    if (number.size() > 3 && CUserBlockCatalogDbUtil::GetCatalogByNumber(number.substr(0, number.size() - 3), parent))
        return parent.Name;
    return kAllCatalogsText;
}

} // namespace

// OnEditBlock is reached in two ways, from button 429 and from the popup menu; OnRedoBlock is
// bound only to its menu command.
CUserBlockManageDlg::CUserBlockManageDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kUserBlockCatalogTree, cad::UiEvent::selChanged, [this](cad::Notification&) { OnCatalogChanged(); });
    bindClicked(374, [this] { OnAddCatalog(); });
    bindClicked(208, [this] { OnEditCatalog(); });
    bindClicked(375, [this] { OnDeleteCatalog(); });
    bindClicked(372, [this] { OnAddBlock(); });
    bindClicked(429, [this] { OnEditBlock(); });
    bindClicked(373, [this] { OnDeleteBlock(); });
    bindClicked(206, [this] { OnBlockMenu(); });
    bindCommand(kEditBlockCmd, [this] { OnEditBlock(); });
    bindCommand(kRedoBlockCmd, [this] { OnRedoBlock(); });
}

CUserBlockManageDlg::~CUserBlockManageDlg() = default;

// The tree is filled before the grid because FillGrid asks the tree for its selected catalogue,
// and InitGrid sets up the header row above the rows FillGrid writes.
bool CUserBlockManageDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    InitTreeImages();
    CUserBlockCatalogDbUtil::FillCatalogTree(m_tree);
    InitGrid();
    FillGrid();
    enableItem(kOpenBlockFileButton, false);
    return true;
}

void CUserBlockManageDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kUserBlockCatalogTree, m_tree);
    dx.control(kUserBlockGrid, m_grid);
}

void CUserBlockManageDlg::InitTreeImages()
{
    m_images.addResource(kUserBlockClosedIcon);
    m_images.addResource(kUserBlockOpenIcon);
    m_tree.setImageList(&m_images);
}

void CUserBlockManageDlg::InitGrid()
{
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称"}, m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
}

// An id above 0 lists that catalogue and those below it, 0 lists every block whose catalogue
// exists, and a negative id leaves the grid empty. Row 0 is the header, so block i goes to row i +
// 1 and three blocks make four rows. The block's id is kept as data of column 0, where
// SelectedBlockId looks for it.
void CUserBlockManageDlg::FillGrid()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    std::vector<CUserBlock> blocks;
    if (catalogId > 0)
        CUserBlockDbUtil::GetBlocksOfCatalog(catalogId, blocks);
    else if (catalogId == 0)
        CUserBlockDbUtil::GetAllBlocks(blocks);
    m_grid.setRowCount(static_cast<int>(blocks.size()) + 1);
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
        m_grid.setItemText(i + 1, 0, std::to_wstring(i + 1));
        m_grid.setItemData(i + 1, 0, static_cast<std::uintptr_t>(blocks[i].UserBlockID));
        m_grid.setItemText(i + 1, 1, blocks[i].Name);
    }
    m_grid.autoSize();
}

// Refilling builds the tree anew, so an item held from before cannot be used; the catalogue is
// found again by its id.
void CUserBlockManageDlg::RefillTreeAndSelect(int catalogId)
{
    CUserBlockCatalogDbUtil::FillCatalogTree(m_tree);
    cad::TreeItem item = cad::TreeView::kRoot;
    if (CTreeCtrlUtil::FindNodeById(m_tree, catalogId, item))
        m_tree.selectItem(item);
}

// Returns 0 for the header row, for no selection and for a row outside the grid, and the callers
// treat 0 as no block.
int CUserBlockManageDlg::SelectedBlockId() const
{
    const int row = m_grid.selectedCellRange().minRow;
    return row > 0 && row < m_grid.rowCount() ? static_cast<int>(m_grid.itemData(row, 0)) : 0;
}

// A selected root has no row of its own, so hasParent is false and the new catalogue goes to the
// top level. The Number is worked out before the name check, because that check uses it to tell
// which catalogues are siblings.
void CUserBlockManageDlg::OnAddCatalog()
{
    const int parentId = CTreeCtrlUtil::GetSelectedNodeId(m_tree);
    CUserBlockCatalog parent;
    const bool hasParent = CUserBlockCatalogDbUtil::GetCatalogById(parentId, parent);
    CAddEditUserBlockCatalogDlg dialog(this);
    dialog.SetParentName(hasParent ? parent.Name : kAllCatalogsText);
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != kOk)
            return;
    }
    CUserBlockCatalog catalog;
    if (!CUserBlockCatalogDbUtil::NextChildNumber(hasParent ? parentId : 0, catalog.Number)) {
        CRefusalUtil::ShowBox(L"该分类的子分类已达999个, 不能再添加!");
        return;
    }
    catalog.Name = dialog.GetName();
    if (CUserBlockCatalogDbUtil::GetSameNameCount(catalog.Number, catalog.Name) >= 1) {
        CRefusalUtil::ShowBox(L"数据库中已经存在同名、同级的分类，请修改要添加的分类的名称！");
        return;
    }
    if (const int id = catalog.Insert(); id > 0)
        RefillTreeAndSelect(id);
    else
        CRefusalUtil::ShowBox(L"分类未能写入图库数据库.");
}

void CUserBlockManageDlg::OnEditCatalog()
{
    const cad::TreeItem selected = m_tree.selectedItem();
    if (selected == cad::TreeView::kRoot) {
        CRefusalUtil::ShowBox(L"选择要编辑的分类!");
        return;
    }
    // The item "所有分类" carries the data 0 and has no row in the database, so it cannot be edited.
    const int id = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    if (id < 1) {
        CRefusalUtil::ShowBox(L"不能对\"所有分类\"项进行编辑！");
        return;
    }
    CUserBlockCatalog catalog;
    if (!CUserBlockCatalogDbUtil::GetCatalogById(id, catalog))
        return;
    CAddEditUserBlockCatalogDlg dialog(this);
    dialog.SetEditMode(true);
    dialog.SetParentName(ParentNameOfNumber(catalog.Number));
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != kOk)
            return;
    }
    // The catalogue's own row is not counted, so confirming an unchanged name is not refused as a
    // duplicate.
    if (CUserBlockCatalogDbUtil::GetSameNameCount(catalog.Number, dialog.GetName()) > 0) {
        CRefusalUtil::ShowBox(L"数据库中已经存在同名、同级的分类，请修改要编辑的分类的名称！");
        return;
    }
    // Only the Name changes; Update writes the Number back as it was read, so the catalogue keeps
    // its place in the tree.
    catalog.Name = dialog.GetName();
    if (catalog.Update())
        RefillTreeAndSelect(id);
    else
        CRefusalUtil::ShowBox(L"分类未能写入图库数据库.");
}

// Only an empty catalogue may go, so that no child or block is left without its parent. All checks
// come before the question, and the user is asked only about a deletion that can be tried.
void CUserBlockManageDlg::OnDeleteCatalog()
{
    const cad::TreeItem selected = m_tree.selectedItem();
    if (selected == cad::TreeView::kRoot) {
        CRefusalUtil::ShowBox(L"选择要删除的分类!");
        return;
    }
    if (m_tree.hasChildren(selected)) {
        CRefusalUtil::ShowBox(L"删除分类失败，该分类包含子结点，不能删除！\n请先删除子分类！");
        return;
    }
    const int id = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    if (id <= 0) {
        CRefusalUtil::ShowBox(L"不能删除\"所有分类\"项！");
        return;
    }
    std::vector<CUserBlock> blocks;
    CUserBlockDbUtil::GetBlocksOfCatalog(id, blocks);
    if (!blocks.empty()) {
        CRefusalUtil::ShowBox(L"删除分类失败，该分类包含用户图块，不能删除！\n请先删除其下用户图块！");
        return;
    }
    if (cad::MessageBox::show(L"删除后将不能恢复，是否确认删除?", L"", cad::MessageBox::yesNo) != kYes)
        return;
    // The tree item is removed only after the row is gone, so a failed deletion leaves the
    // catalogue visible.
    if (CUserBlockCatalogDbUtil::DeleteCatalog(id))
        m_tree.deleteItem(selected);
    else
        CRefusalUtil::ShowBox(L"删除分类失败，该分类已经在使用中，不能删除！");
}

// The catalogue is settled before any picking begins. Then the order is fixed: the entities are
// picked, the name is asked for and checked, the row is inserted, and the file is written last
// because its path needs the new id.
void CUserBlockManageDlg::OnAddBlock()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    if (catalogId < 1) {
        CRefusalUtil::ShowBox(L"选择用户图块的分类.");
        return;
    }
    // Must be matched by completeEditorCommand below; therefore the steps in between are nested
    // and none of them returns early.
    beginEditorCommand();
    bool made = false;
    CUserBlockFile file;
    if (file.Pick()) {
        CAddEditUserBlockDlg dialog;
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() == kOk) {
            CUserBlock block;
            block.Name = dialog.GetName();
            block.UserBlockCatalogID = catalogId;
            if (CUserBlockDbUtil::ExistBlockName(block.Name)) {
                CRefusalUtil::ShowBox(kSameNameBlockMessage);
            } else if ((block.UserBlockID = block.Insert()) > 0) {
                // A row without its drawing file would list a block that
                // cannot be inserted: it goes again.
                made = file.Write(block.UserBlockID);
                if (!made)
                    CUserBlockDbUtil::DeleteBlock(block.UserBlockID);
            } else {
                CRefusalUtil::ShowBox(L"用户图块未能写入图库数据库.");
            }
        }
    }
    completeEditorCommand();
    // After a cancel, a refused name or a failed write the list is as before, so the grid needs no
    // refill.
    if (made)
        FillGrid();
}

void CUserBlockManageDlg::OnEditBlock()
{
    CUserBlock block;
    // Without a selected block the id is 0, no row is found and the command ends silently.
    if (!CUserBlockDbUtil::GetBlockById(SelectedBlockId(), block))
        return;
    CAddEditUserBlockDlg dialog(this);
    dialog.SetEditMode(true);
    dialog.SetName(block.Name);
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != kOk)
            return;
    }
    if (CUserBlockDbUtil::ExistBlockName(dialog.GetName())) {
        CRefusalUtil::ShowBox(kSameNameBlockMessage);
        return;
    }
    // The id stays, and with it the block's file. The definition name does change, so a drawing
    // that holds the block under the old name reads the file again at the next insertion.
    block.Name = dialog.GetName();
    if (!block.Update())
        CRefusalUtil::ShowBox(L"用户图块未能写入图库数据库.");
    // Runs after a failed update too, so the grid shows what the database holds.
    FillGrid();
}

// The grid helper is given two functions: one deletes the row of an id and reports its own
// failure, the other turns an id into its file path. Refilling afterwards also renumbers the first
// column from 1.
void CUserBlockManageDlg::OnDeleteBlock()
{
    const auto deleteBlock = [](int id) {
        if (CUserBlockDbUtil::DeleteBlock(id))
            return true;
        CRefusalUtil::ShowBox(L"用户图块未能从图库数据库删除.");
        return false;
    };
    if (DeleteSelectedGridRecords(m_grid, deleteBlock, UserBlockFilePath))
        FillGrid();
}

void CUserBlockManageDlg::OnBlockMenu()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    cad::Menu menu;
    if (!menu.loadResource(kUserBlockMenu))
        return;
    // Only a submenu can be shown as a popup, so the first one of the loaded menu is taken. With
    // this dialog as its owner, its commands reach the handlers bound in the constructor.
    if (const cad::Menu* pPopup = menu.subMenu(0))
        pPopup->trackPopup(cad::UiPoint{}, this);
}

// Replaces only the geometry: the same id gives the same file path, so Write overwrites the old
// drawing. The row is untouched, so the grid is not refilled, and Write shows its own message on
// failure.
void CUserBlockManageDlg::OnRedoBlock()
{
    const int id = SelectedBlockId();
    if (id <= 0) {
        CRefusalUtil::ShowBox(L"请选择要编辑的图块。");
        return;
    }
    beginEditorCommand();
    CUserBlockFile file;
    if (file.Pick())
        file.Write(id);
    completeEditorCommand();
}
