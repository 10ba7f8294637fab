/*
 * Manages the device library in one dialog: a category tree, a filter and a grid of devices. The
 * tree selection and the filter together decide what FillDeviceGrid reads, and the grid keeps each
 * device's id as item data in column 0, through which the edit, symbol and resize commands find
 * their device. Category changes go to m_catalogs, which updates the tree itself. Device changes
 * go to the database first, after which the grid is read again. Only front-end devices
 * (IsTerminalDevice) are given a symbol file, so adding one also involves picking in the editor.
 */
#include "plan/library/CDeviceManageDlg.h"

#include "plan/library/CAddEditDeviceDlg.h"
#include "plan/library/CCatalogGridUtil.h"
#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/library/CDeviceSymbolFile.h"
#include "plan/library/CDeviceSymbolScaler.h"
#include "plan/library/CModifyBlockSizeDlg.h"
#include "plan/library/StoredLibraryItem.h"

#include "appcommon/DeleteGridRecords.h"
#include "appcommon/projectdb/CDeviceCableRelationDBUtil.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/Menu.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>

namespace {

constexpr int kDeviceCatalogTree = 472;
constexpr int kLibraryDeviceGrid = 247;
constexpr int kDeviceFilterCombo = 667;
// Column 0 plus the eight texts of WriteDeviceRow. The header list in onInitDialog and the texts
// array must change along with this number, or texts[c - 1] would read past the end of the array.
constexpr int kDeviceGridColumns = 9;
constexpr cad::ColorRef kCabinetDeviceColor = cad::rgb(0, 0, 255);
constexpr cad::ColorRef kFrontEndDeviceColor = cad::rgb(0, 0, 0);
constexpr int kDeviceMenu = 286;
// These command ids must match the items of menu 286, because the chosen id is compared with them
// directly.
constexpr int kAddFrontEndDeviceCmd = 32785;
constexpr int kAddCabinetDeviceCmd = 32786;
constexpr int kEditDeviceCmd = 32768;
constexpr int kRedoSymbolCmd = 32769;
constexpr int kResizeSymbolCmd = 32770;
constexpr int kDeviceItemKind = 1;

// The id of the item chosen in the popup of menu 286; 0 for none.
int ChooseInDevicePopup(int popup, cad::Dialog* pOwner, bool bSymbolItems)
{
    // Makes this module's resources the current ones while the menu is loaded and shown.
    cad::ResourceScope resources(cad::thisModuleResources());
    cad::Menu menu;
    if (!menu.loadResource(kDeviceMenu))
        return 0;
    cad::Menu* pPopup = menu.subMenu(popup);
    if (!pPopup)
        return 0;
    // Redoing and resizing make sense only for a device with a symbol, so both are greyed out for
    // the others.
    if (!bSymbolItems) {
        pPopup->enableItem(kRedoSymbolCmd, false);
        pPopup->enableItem(kResizeSymbolCmd, false);
    }
    // The choice comes back as a return value instead of being sent to the owner as a command; a
    // negative result counts as no choice.
    return std::max(0, pPopup->trackPopup(cad::UiPoint{}, pOwner, true));
}

void WriteDeviceRow(cad::Grid& grid, int row, const CDevice& device)
{
    grid.setItemText(row, 0, std::to_wstring(row));
    // The id sits on column 0 of the row, where OnResizeSymbols reads it. The visible text there
    // is only a running number.
    grid.setItemData(row, 0, static_cast<std::uintptr_t>(device.DeviceID));
    const std::wstring texts[] = {device.Name,
                                  CConvertUtil::ToString(device.Elevation, 2, true),
                                  device.Spec,
                                  device.Unit,
                                  device.Remark,
                                  device.GetDeviceTypeName(),
                                  device.GetPropertiesText(),
                                  device.number.prefix};
    // Column 0 is already written, so column c takes texts[c - 1]: column 1 shows the name, column
    // 8 the number prefix.
    for (int c = 1; c < kDeviceGridColumns; ++c)
        grid.setItemText(row, c, texts[c - 1]);
    for (int c = 0; c < kDeviceGridColumns; ++c)
        grid.setItemFgColor(row, c, device.IsTerminalDevice ? kFrontEndDeviceColor : kCabinetDeviceColor);
}

} // namespace

CDeviceManageDlg::CDeviceManageDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    // A change of category and a change of filter lead to the same refill, which reads both
    // controls anew, so neither handler has to pass anything on.
    bind(kDeviceCatalogTree, cad::UiEvent::selChanged, [this](cad::Notification&) { FillDeviceGrid(); });
    bind(kDeviceFilterCombo, cad::UiEvent::selChange, [this](cad::Notification&) { FillDeviceGrid(); });
    bindClicked(374, [this] { OnAddCatalog(); });
    bindClicked(430, [this] { OnEditCatalog(); });
    bindClicked(375, [this] { OnDeleteCatalog(); });
    bindClicked(373, [this] { OnDeleteDevices(); });
    bindClicked(429, [this] { OnEditDevice(); });
    bindClicked(372, [this] { OnAddMenu(); });
    bindClicked(566, [this] { OnEditMenu(); });
    bind(kLibraryDeviceGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { OnEditDevice(); });
}

CDeviceManageDlg::~CDeviceManageDlg() = default;

bool CDeviceManageDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // The order matters: an image is addressed by its position in the list, so 267 becomes image 0
    // and 266 image 3.
    for (int icon : {267, 268, 264, 266})
        m_images.addResource(icon);
    m_tree.setImageList(&m_images);
    m_catalogs.Fill(m_tree);
    // The position of an entry is itself the filter value handed to the database: 0 all, 1
    // front-end, 2 cabinet devices. Reordering the texts would change what each one shows.
    for (const wchar_t* text : {L"全部设备", L"前端设备", L"机柜设备"})
        m_filter.addString(text);
    m_filter.setCurSel(0);
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"默认标高(m)", L"规格型号", L"单位", L"备注", L"设备类型",
                                   L"附加属性", L"编号前缀"},
                                  m_grid, 1, false);
    m_grid.setFixedColumnCount(1);
    m_grid.setEditable(false);
    // Comes last because it needs the filled tree, the selected filter and the grid's columns.
    FillDeviceGrid();
    return true;
}

void CDeviceManageDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kDeviceCatalogTree, m_tree);
    dx.control(kLibraryDeviceGrid, m_grid);
    dx.control(kDeviceFilterCombo, m_filter);
}

bool CDeviceManageDlg::onKeepFocus() { return true; }

void CDeviceManageDlg::FillDeviceGrid()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    // No selection in the combo box (a negative index) counts as filter 0, all devices.
    const int terminalFilter = std::max(0, m_filter.curSel());
    std::vector<CDevice> devices;
    // The root entry has id 0, so with it, or with nothing selected, the devices of the whole
    // library are listed.
    if (catalogId > 0)
        CDeviceDbUtil::GetDevicesOfCatalog(catalogId, true, false, terminalFilter, devices);
    else
        CDeviceDbUtil::GetDevices(true, false, terminalFilter, devices);
    // Row 0 is the header: three devices need four rows, and device i goes to row i + 1. Setting
    // the count also drops rows left over from a longer list.
    m_grid.setRowCount(static_cast<int>(devices.size()) + 1);
    for (int i = 0; i < static_cast<int>(devices.size()); ++i)
        WriteDeviceRow(m_grid, i + 1, devices[i]);
    m_grid.autoSize();
}

void CDeviceManageDlg::OnAddCatalog() { m_catalogs.Add(m_tree); }

void CDeviceManageDlg::OnEditCatalog() { m_catalogs.Edit(m_tree); }

void CDeviceManageDlg::OnDeleteCatalog() { m_catalogs.Delete(m_tree); }

void CDeviceManageDlg::OnDeleteDevices()
{
    // The helper is given both the row's delete function and the path of the symbol file. The grid
    // is read again only if it reports success, which also renews the running numbers.
    if (DeleteSelectedGridRecords(m_grid, CDeviceDbUtil::DeleteDevice, CDeviceSymbolFile::PathOf))
        FillDeviceGrid();
}

void CDeviceManageDlg::OnAddMenu()
{
    const int command = ChooseInDevicePopup(0, this, true);
    if (command == kAddFrontEndDeviceCmd)
        OnAddFrontEndDevice();
    else if (command == kAddCabinetDeviceCmd)
        OnAddCabinetDevice();
}

void CDeviceManageDlg::OnEditMenu()
{
    CDevice device;
    // The device is read from the database, not judged by its row. If no row is selected or the
    // device is gone, the symbol items are disabled like those of a cabinet device.
    const bool bFrontEnd =
        CDeviceDbUtil::GetDeviceById(CCatalogGridUtil::SelectedItemId(m_grid), device) && device.IsTerminalDevice;
    const int command = ChooseInDevicePopup(1, this, bFrontEnd);
    if (command == kEditDeviceCmd)
        OnEditDevice();
    else if (command == kRedoSymbolCmd)
        OnRedoSymbol();
    else if (command == kResizeSymbolCmd)
        OnResizeSymbols();
}

// Returns -1 when the dialog was cancelled, 0 when the database inserted nothing, otherwise the
// new id. Callers must keep the first two apart, as only 0 is reported as a failure.
int CDeviceManageDlg::AddDevice(bool bFrontEnd)
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    CDeviceCatalog catalog;
    CDeviceCatalogUtil::GetDeviceCatalog(catalogId, catalog);
    CAddEditDeviceDlg dialog;
    // The category decides the sub-system the dialog works with.
    dialog.SetSubSystemAndKind(catalog.SubSystemID, bFrontEnd);
    if (dialog.doModal() != kOk)
        return -1;
    CDeviceEdit edit = dialog.GetDeviceData();
    // The category comes from the tree and not from the dialog, so it is set on the record before
    // the insert.
    edit.Item.DeviceCatalogID = catalogId;
    return CDeviceDbUtil::InsertDevice(edit.Item, edit.Cables, edit.Quotas, edit.Materials);
}

void CDeviceManageDlg::OnAddFrontEndDevice()
{
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    if (catalogId <= 0) {
        cad::MessageBox::show(L"选择前端设备的分类.");
        return;
    }
    // Picking the symbol happens in the editor, so it is enclosed by begin and complete. Each path
    // below reaches completeEditorCommand; an early return in between would leave the editor
    // command open.
    beginEditorCommand();
    CDeviceSymbolFile symbol;
    // The device row stays when its symbol cannot be written; the reason is
    // on the command line and 重做图块 makes it again.
    if (symbol.Pick()) {
        // The symbol is picked before the device is entered, so a cancelled pick adds no row. It
        // is written only afterwards, because the file needs the new device's id.
        const int deviceId = AddDevice(true);
        if (deviceId > 0)
            symbol.Write(deviceId, catalogId);
        else if (deviceId == 0)
            CRefusalUtil::Report(L"no front-end device was added: the library did not take it");
    }
    completeEditorCommand();
    FillDeviceGrid();
}

void CDeviceManageDlg::OnAddCabinetDevice()
{
    if (CCatalogDbUtil::GetSelectedItemData(&m_tree) <= 0)
        return;
    const int deviceId = AddDevice(false);
    if (deviceId > 0)
        FillDeviceGrid();
    else if (deviceId == 0)
        CRefusalUtil::ShowBox(L"添加设备失败.", L"no cabinet device was added: the library did not take it");
}

void CDeviceManageDlg::OnEditDevice()
{
    CDevice device;
    // The id comes from the grid but the record is read afresh, so the dialog starts from what the
    // database holds now. This also ends a double click that hits no device.
    if (!CDeviceDbUtil::GetDeviceById(CCatalogGridUtil::SelectedItemId(m_grid), device))
        return;
    CDeviceCatalog catalog;
    CDeviceCatalogUtil::GetDeviceCatalog(device.DeviceCatalogID, catalog);
    std::vector<CDeviceCableRelation> cables;
    CDeviceCableRelationDBUtil::GetRelationsOfDevice(device.DeviceID, cables);
    // Collects the norms and materials linked to the device; the item kind tells the lookup that
    // the id belongs to a device.
    const CLibraryItemEdit<CDevice> stored = StoredLibraryItem(device, device.DeviceID, kDeviceItemKind);
    CAddEditDeviceDlg dialog;
    dialog.SetEditMode(true);
    dialog.SetDeviceData(catalog.SubSystemID, stored.Item, cables, stored.Quotas, stored.Materials);
    if (dialog.doModal() != kOk)
        return;
    CDeviceEdit edit = dialog.GetDeviceData();
    // The id is put back on the dialog's record because UpdateDevice receives no other hint as to
    // which row to change.
    edit.Item.DeviceID = device.DeviceID;
    CDeviceDbUtil::UpdateDevice(edit.Item, edit.Cables, edit.Quotas, edit.Materials);
    FillDeviceGrid();
}

void CDeviceManageDlg::OnRedoSymbol()
{
    CDevice device;
    // Tests the kind again on its own, since this method does not rely on the menu having disabled
    // the item.
    if (!CDeviceDbUtil::GetDeviceById(CCatalogGridUtil::SelectedItemId(m_grid), device) || !device.IsTerminalDevice)
        return;
    beginEditorCommand();
    CDeviceSymbolFile symbol;
    if (symbol.Pick())
        symbol.Write(device.DeviceID, device.DeviceCatalogID);
    completeEditorCommand();
}

void CDeviceManageDlg::OnResizeSymbols()
{
    const cad::GridCellRange selection = m_grid.selectedCellRange();
    const auto isDeviceRow = [this](int row) { return row > 0 && row < m_grid.rowCount(); };
    // Both ends must be device rows: row 0 is the header, and an empty selection must not reach
    // the loop. With four rows, 1 to 3 are valid.
    if (!isDeviceRow(selection.minRow) || !isDeviceRow(selection.maxRow)) {
        cad::MessageBox::show(L"选择需要批量修改大小的设备.");
        return;
    }
    CModifyBlockSizeDlg dialog;
    if (dialog.doModal() != kOk)
        return;
    const CModifyBlockSizeDlg::ResizeParameters resize = dialog.GetResizeParameters();
    // Rows without a symbol file (cabinet devices), with an empty one, or
    // whose file cannot be read or saved are passed over without a word;
    // the rows done stay done. A file not rescaled still fails a run nobody
    // watches.
    std::wstring notRescaled;
    for (int row = selection.minRow; row <= selection.maxRow; ++row) {
        const int deviceId = static_cast<int>(m_grid.itemData(row, 0));
        // Only the outcome notRescaled is collected, giving a list such as "12, 15"; the loop goes
        // on after it, so one bad file does not stop the others.
        if (CDeviceSymbolScaler::Rescale(deviceId, resize.mode, resize.scale) ==
            CDeviceSymbolScaler::Outcome::notRescaled)
            notRescaled += (notRescaled.empty() ? L"" : L", ") + std::to_wstring(deviceId);
    }
    if (!notRescaled.empty())
        CRefusalUtil::Report(L"the symbols of the devices " + notRescaled +
                             L" were not resized: their files could not be read or saved");
}
