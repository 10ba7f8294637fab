/*
 * Lists the block definitions of the working database in a grid, one row each, and stores the
 * ticked ones as library devices. Grid rows and m_blockIds run in step, with row 1 showing index
 * 0, and nearly every method relies on that offset. OK works in two passes: ReadTickedRows checks
 * and collects all ticked rows, then StoreDevice inserts each record and writes its symbol file.
 * Bad input therefore stops the batch before anything is stored, while a failure in the second
 * pass costs only the device concerned.
 */
#include "plan/library/CBatchAddDeviceDlg.h"

#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/library/CDeviceNameRule.h"
#include "plan/library/CLibraryBlockDevice.h"

#include "appcommon/projectdb/CDevice.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Notification.h"

namespace {

constexpr int kBatchAddGrid = 247;
constexpr int kBatchAddPreview = 538;
constexpr int kBatchAddAutoSizeCheck = 481;
constexpr int kBatchAddAutoConvertCheck = 509;
constexpr int kBatchAddTickAll = 482;
constexpr int kBatchAddTickNone = 483;
constexpr int kBatchAddBlockColumn = 1;
constexpr int kBatchAddTickColumn = 2;
constexpr int kBatchAddNameColumn = 3;
constexpr int kBatchAddCatalogColumn = 4;
constexpr int kBatchAddElevationColumn = 5;

} // namespace

CBatchAddDeviceDlg::CBatchAddDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent), m_tooltip(this)
{
    bind(kBatchAddGrid, cad::UiEvent::click, [this](cad::Notification& n) { OnGridClick(n); });
    bindClicked(kBatchAddTickAll, [this] { TickAllRows(true); });
    bindClicked(kBatchAddTickNone, [this] { TickAllRows(false); });
}

CBatchAddDeviceDlg::~CBatchAddDeviceDlg() = default;

// An empty result means that the row can be stored. A catalog ID of 0, which CatalogIdOfEntry
// gives for an unknown text, shares its message with an empty name. The name must also do as a
// block name.
std::optional<std::wstring> CBatchAddDeviceDlg::RowError(const std::wstring& name, int catalogId)
{
    if (catalogId <= 0 || name.empty())
        return L"输入有效的设备名称!";
    if (!CDeviceNameRule::FitsBlockName(name))
        return CDeviceNameRule::kInvalidNameMessage;
    return std::nullopt;
}

bool CBatchAddDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::InitGridHeader({L"序号", L"图块", L"选择", L"设备名称", L"子系统", L"默认标高(m)"}, m_grid, 1,
                                  false);
    m_grid.setFixedColumnCount(2);
    CBlockUtil::GetBlkDefList(m_blockIds, cad::workingDatabase());
    CDeviceCatalogUtil::GetAllCatalogs(m_catalogs);
    m_catalogEntries = CDeviceCatalogUtil::EntryTexts(m_catalogs);
    // One row more than there are blocks, for the header: 5 blocks make 6 rows, numbered 0 to 5.
    m_grid.setRowCount(static_cast<int>(m_blockIds.size()) + 1);
    for (int i = 0; i < static_cast<int>(m_blockIds.size()); ++i) {
        const int row = i + 1;
        const std::wstring blockName = CBlockUtil::GetBlkDefName(m_blockIds[i]);
        m_grid.setItemText(row, 0, std::to_wstring(row));
        m_grid.setItemText(row, kBatchAddBlockColumn, blockName);
        CGridCtrlUtil::SetCellCheckType(false, m_grid, row, kBatchAddTickColumn);
        // The block's name is only a proposal; the text in this cell at OK becomes the device
        // name.
        m_grid.setItemText(row, kBatchAddNameColumn, blockName);
        CGridCtrlUtil::SetCellComboType(m_grid, row, kBatchAddCatalogColumn);
        CGridCtrlUtil::SetCellComboOptions(m_grid, row, kBatchAddCatalogColumn, m_catalogEntries);
        CGridCtrlUtil::SetCellComboDwStyle(m_grid, row, kBatchAddCatalogColumn, cad::GridCellCombo::kDropDownList);
        // Without catalogs the cell stays blank, its lookup gives 0, and RowError refuses the row
        // if it is ticked.
        if (!m_catalogEntries.empty())
            m_grid.setItemText(row, kBatchAddCatalogColumn, m_catalogEntries.front());
        m_grid.setItemText(row, kBatchAddElevationColumn, L"0");
    }
    m_grid.autoSizeColumns();
    m_preview.Init(ThisModuleInstance(), true);
    m_preview.SetDatabase(nullptr);
    m_tooltip.addTool(kBatchAddAutoSizeCheck, L"调整图块大小(X、Y、Z方向)为1");
    m_tooltip.activate(true);
    return true;
}

void CBatchAddDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kBatchAddGrid, m_grid);
    dx.control(kBatchAddPreview, m_preview);
    dx.check(kBatchAddAutoSizeCheck, m_nAutoSize);
    dx.check(kBatchAddAutoConvertCheck, m_nAutoConvert);
}

void CBatchAddDeviceDlg::OnGridClick(cad::Notification& n)
{
    // Clicks on the header or outside the block rows leave the preview as it is. Row 3, for
    // example, shows m_blockIds[2].
    if (n.row >= 1 && n.row <= static_cast<int>(m_blockIds.size()))
        m_preview.SetBlock(m_blockIds[n.row - 1]);
}

void CBatchAddDeviceDlg::TickAllRows(bool ticked)
{
    // Starts at 1 to pass over the header, which has no check box.
    for (int row = 1; row < m_grid.rowCount(); ++row)
        CGridCtrlUtil::SetCellChecked(m_grid, row, kBatchAddTickColumn, ticked);
}

int CBatchAddDeviceDlg::CatalogIdOfEntry(const std::wstring& entry) const
{
    // m_catalogEntries and m_catalogs are matched by index, so neither may be sorted or filtered
    // alone. Where two entries have the same text, the first one's ID is taken.
    for (std::size_t i = 0; i < m_catalogEntries.size(); ++i)
        if (m_catalogEntries[i] == entry)
            return m_catalogs[i].DeviceCatalogID;
    return 0;
}

// Fills two lists of equal length in which devices[i] belongs to blockIds[i]. Unticked rows are
// skipped without a check, so their cells may hold anything. On false the lists may be partly
// filled and must not be used.
bool CBatchAddDeviceDlg::ReadTickedRows(std::vector<CDevice>& devices, cad::ObjectIdArray& blockIds)
{
    for (int row = 1; row < m_grid.rowCount() && row <= static_cast<int>(m_blockIds.size()); ++row) {
        if (!CGridCtrlUtil::GetCellChecked(m_grid, row, kBatchAddTickColumn))
            continue;
        CDevice device;
        device.Name = m_grid.itemText(row, kBatchAddNameColumn);
        device.DeviceCatalogID = CatalogIdOfEntry(m_grid.itemText(row, kBatchAddCatalogColumn));
        device.Elevation = CConvertUtil::ToDouble(m_grid.itemText(row, kBatchAddElevationColumn));
        // Devices made from blocks are placed like any front-end device.
        device.IsTerminalDevice = true;
        device.Enabled = true;
        // The first bad row ends the reading with one message, and the dialog stays open for the
        // user to correct it.
        if (const auto error = RowError(device.Name, device.DeviceCatalogID)) {
            cad::MessageBox::show(*error);
            return false;
        }
        devices.push_back(device);
        blockIds.push_back(m_blockIds[row - 1]);
    }
    return true;
}

bool CBatchAddDeviceDlg::StoreDevice(CDevice& device, cad::ObjectId blockId) const
{
    // The record goes in first because the symbol file is written under the ID that the insertion
    // returns; 0 or less means that it failed.
    const int deviceId = CLibraryBlockDevice::Insert(device);
    if (deviceId <= 0) {
        CRefusalUtil::Report(L"the device " + device.Name + L" was not stored: the library did not take it");
        return false;
    }
    const auto written = CLibraryBlockDevice::WriteSymbolFile(blockId, deviceId, device.DeviceCatalogID,
                                                              cad::Point3d(0, 0, 0), m_nAutoSize == 1, true);
    if (written == CLibraryBlockDevice::BlockFile::writeOutFailed)
        CRefusalUtil::Print(
            cad::format(L"\n处理%s设备时, Wblock失败, 没有成功创建设备对应的图块文件.", device.Name.c_str()),
            L"the device " + device.Name + L" was not stored: its block could not be written out");
    // Only a written file counts as success, so a device with any other result is left out of the
    // total.
    return written == CLibraryBlockDevice::BlockFile::written;
}

void CBatchAddDeviceDlg::NoticeConversion(cad::ObjectId blockId)
{
    cad::ObjectIdArray references;
    if (cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead); block)
        block->getBlockReferenceIds(references, true);
    cad::MessageBox::show(L"待实现");
    for (std::size_t i = 0; i < references.size(); ++i)
        cad::MessageBox::show(L"待实现");
}

void CBatchAddDeviceDlg::onOK()
{
    if (!updateData(true))
        return;
    std::vector<CDevice> devices;
    cad::ObjectIdArray blockIds;
    if (!ReadTickedRows(devices, blockIds))
        return;
    int stored = 0;
    // A device that fails is skipped and the rest still go in: with 3 ticked and 1 failing, the
    // closing line reports 2.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (!StoreDevice(devices[i], blockIds[i]))
            continue;
        ++stored;
        if (m_nAutoConvert == 1)
            NoticeConversion(blockIds[i]);
    }
    cad::print(L"\n成功入库%d个设备.", stored);
    // The dialog closes once the batch has run, whatever the count; the command line tells how
    // many devices went in.
    endDialog(kOk);
}
