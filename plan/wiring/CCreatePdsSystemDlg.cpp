/*
 * Builds the table for the cabling diagram, from the plan or by hand, and hands it over at OK.
 * ReadPlan counts devices per floor extent, FillGrid writes the counts to the grid, and from then
 * on the grid holds the data: ReadGrid rebuilds the result from its cells, so manual edits count.
 * The library id travels as item data of each row's first cell. Both routes store rows through
 * AddRow, which keeps the rows of one device floor together.
 */
#include "plan/wiring/CCreatePdsSystemDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelFloorExtent.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"
#include "host/ui/Notification.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <memory>

namespace {

constexpr int kPdsGrid = 247;
constexpr int kPdsReadPlanButton = 543;
constexpr int kPdsLoopIntervalEdit = 544;
constexpr int kPdsFeederLengthEdit = 545;
constexpr int kPdsFramePreview = 553;
constexpr int kPdsDeviceFloorColumn = 0;
constexpr int kPdsFrameFloorColumn = 1;
constexpr int kPdsDeviceNameColumn = 2;
constexpr int kPdsDeviceCountColumn = 3;
constexpr int kPdsSubSystem = 3;
constexpr double kPdsFloorTolerance = 1e-6;

// Compares by characters, not by numeric value, so "1" comes before "10", and "B1" and "b1" tie.
bool PdsFloorLess(const std::wstring& first, const std::wstring& second)
{
    return std::lexicographical_compare(first.begin(), first.end(), second.begin(), second.end(),
                                        [](wchar_t a, wchar_t b) { return std::towlower(a) < std::towlower(b); });
}

// One device entity read from the plan, kept as a copy so that entities are opened once and not
// again for each floor extent.
struct PdsPlanDevice {
    cad::Point2d position;
    std::vector<CDevice> records;
};

std::vector<PdsPlanDevice> PdsDevicesOfPlan(const cad::ObjectIdArray& ids)
{
    std::vector<PdsPlanDevice> devices;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (!device)
            continue;
        const cad::Point3d position = device->GetPosition();
        devices.push_back({{position.x, position.y}, {}});
        // Filled in place after the push, so the records land in the stored element.
        device->GetDevices(devices.back().records);
    }
    return devices;
}

// Counts the structured-cabling devices inside the extent into the floor's
// rows, by DeviceID.
void CountPdsDevicesInFloor(const OstrelFloorExtent& floor, const std::vector<PdsPlanDevice>& devices,
                            std::map<int, CPdsSystemRow>& rows)
{
    // The polyline comes back as a raw pointer; it is owned here and freed when the count ends.
    const std::unique_ptr<cad::Polyline> boundary(floor.GetBoundaryPolyline());
    for (const PdsPlanDevice& device : devices) {
        // Each extent is tested by itself, so a device standing inside two extents counts in both.
        if (!CPolylineUtil::IsIn(boundary.get(), device.position, kPdsFloorTolerance))
            continue;
        for (const CDevice& record : device.records) {
            if (record.SubSystemID != kPdsSubSystem)
                continue;
            // The first hit creates the row; later records with the same DeviceID only raise its
            // count.
            CPdsSystemRow& row = rows[record.DeviceID];
            row.deviceId = record.DeviceID;
            row.deviceName = record.Name;
            ++row.deviceCount;
        }
    }
}

} // namespace

CCreatePdsSystemDlg::CCreatePdsSystemDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kPdsReadPlanButton, [this] { OnReadPlan(); });
    bind(kPdsGrid, cad::UiEvent::endLabelEdit, [this](cad::Notification& n) { OnGridEndEdit(n); });
}

CCreatePdsSystemDlg::~CCreatePdsSystemDlg() = default;

CPdsSystemInput CCreatePdsSystemDlg::GetResult() const
{
    // The feeder length comes before the loop interval here, while DrawSystem takes them the other
    // way round. Both are doubles, so a swap would compile unnoticed.
    return {m_resultTable, m_dResultFeederLength, m_dResultLoopInterval};
}

bool CCreatePdsSystemDlg::CompareRowFloor(const CPdsSystemRow& first, const CPdsSystemRow& second)
{
    return PdsFloorLess(first.deviceFloor, second.deviceFloor);
}

void CCreatePdsSystemDlg::AddRow(CPdsFrameTable& table, const CPdsSystemRow& row)
{
    std::vector<CPdsSystemRow>& rows = table[row.frameFloor];
    rows.push_back(row);
    // Sorting after each append keeps equal floors in order of arrival. DrawSystem opens a new
    // band whenever the device floor changes, so rows of one floor must stay adjacent.
    std::stable_sort(rows.begin(), rows.end(), CompareRowFloor);
}

void CCreatePdsSystemDlg::ReadPlan(CPdsFrameTable& table)
{
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, nullptr);
    const std::vector<PdsPlanDevice> devices = PdsDevicesOfPlan(ids);
    // Keyed by floor number and then by DeviceID, so extents that share a number add to the same
    // rows. An extent without matching devices leaves an empty inner map and gives no table row.
    std::map<std::wstring, std::map<int, CPdsSystemRow>> floors;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelFloorExtent> floor(id, cad::OpenMode::forRead);
        if (floor)
            CountPdsDevicesInFloor(*floor.object(), devices, floors[floor->GetNumber()]);
    }
    for (auto& [number, rows] : floors)
        for (auto& [deviceId, row] : rows) {
            row.deviceFloor = number;
            row.frameFloor = number;
            AddRow(table, row);
        }
}

bool CCreatePdsSystemDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CGridCtrlUtil::SetGridProperty(m_grid);
    CGridCtrlUtil::InitGridHeader({L"楼层", L"配线架所在楼层", L"设备", L"数量"}, m_grid, 1, false);
    // One row is the header alone, which ReadGrid takes as an empty table.
    m_grid.setRowCount(1);
    m_grid.autoSizeColumns();
    m_preview.Init(ThisModuleInstance(), true);
    // The same drawing that InsertFrameBlock places in the diagram.
    m_preview.SetDwgFile((CAppDirectoryUtility::GetBlockDirectory() + L"DistributeFrame\\1.dwg").c_str());
    updateData(false);
    return true;
}

void CCreatePdsSystemDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kPdsGrid, m_grid);
    dx.control(kPdsFramePreview, m_preview);
    dx.number(kPdsLoopIntervalEdit, m_dLoopInterval);
    dx.range(m_dLoopInterval, 0.0, 1e10);
    // The frames stand twice the feeder length left of the picked point.
    dx.number(kPdsFeederLengthEdit, m_dFeederLength, 2.0);
}

void CCreatePdsSystemDlg::OnReadPlan()
{
    // ReadPlan appends, so without the clear a second click would list every device twice.
    m_gridTable.clear();
    ReadPlan(m_gridTable);
    FillGrid();
}

void CCreatePdsSystemDlg::FillGrid()
{
    // Starts at 1 for the header. Lists of 3 and 0 rows give 1 + 3 + 1 = 5, as an empty list still
    // takes a row for its frame floor.
    int rowCount = 1;
    for (const auto& [frameFloor, rows] : m_gridTable)
        rowCount += std::max<int>(1, static_cast<int>(rows.size()));
    m_grid.setRowCount(rowCount);
    int gridRow = 1;
    for (const auto& [frameFloor, rows] : m_gridTable) {
        // The frame floor on the list's first row, the device floor where
        // it changes; empty cells repeat the floor above.
        m_grid.setItemText(gridRow, kPdsFrameFloorColumn, frameFloor);
        // Reset for each list, so its first row shows the device floor even when the list before
        // ended on the same one.
        std::wstring floorAbove;
        for (const CPdsSystemRow& row : rows) {
            if (row.deviceFloor != floorAbove)
                m_grid.setItemText(gridRow, kPdsDeviceFloorColumn, row.deviceFloor);
            floorAbove = row.deviceFloor;
            m_grid.setItemData(gridRow, kPdsDeviceFloorColumn, static_cast<std::uintptr_t>(row.deviceId));
            m_grid.setItemText(gridRow, kPdsDeviceNameColumn, row.deviceName);
            m_grid.setItemText(gridRow, kPdsDeviceCountColumn, std::to_wstring(row.deviceCount));
            ++gridRow;
        }
        if (rows.empty())
            ++gridRow;
    }
    m_grid.autoSizeColumns();
    m_grid.refresh();
}

void CCreatePdsSystemDlg::OnGridEndEdit(cad::Notification& n)
{
    // Only a changed device name needs a new library id; row 0 is the header.
    if (n.column != kPdsDeviceNameColumn || n.row < 1)
        return;
    CDevice device;
    const bool found = CDeviceDbUtil::GetDeviceByName(n.text, device);
    // The id must follow the name, because the diagram picks the block file by id. An unknown name
    // stores 0.
    m_grid.setItemData(n.row, kPdsDeviceFloorColumn, static_cast<std::uintptr_t>(found ? device.DeviceID : 0));
}

bool CCreatePdsSystemDlg::ReadGrid(CPdsFrameTable& table)
{
    if (m_grid.rowCount() <= 1)
        return true;
    // Row 1 has no row above to take a frame floor from, so its cell must be filled.
    std::wstring frameFloor = m_grid.itemText(1, kPdsFrameFloorColumn);
    if (frameFloor.empty()) {
        cad::MessageBox::show(L"第一列未设置配线架所在楼层");
        return false;
    }
    std::wstring deviceFloor;
    // Blank floor cells take the last value seen: "1", "", "2" reads as 1, 1, 2. The two floor
    // columns carry down independently.
    for (int gridRow = 1; gridRow < m_grid.rowCount(); ++gridRow) {
        if (!m_grid.itemText(gridRow, kPdsDeviceFloorColumn).empty())
            deviceFloor = m_grid.itemText(gridRow, kPdsDeviceFloorColumn);
        if (!m_grid.itemText(gridRow, kPdsFrameFloorColumn).empty())
            frameFloor = m_grid.itemText(gridRow, kPdsFrameFloorColumn);
        CPdsSystemRow row;
        row.frameFloor = frameFloor;
        row.deviceFloor = deviceFloor;
        row.deviceName = m_grid.itemText(gridRow, kPdsDeviceNameColumn);
        // Parsing stops at the first character that is not a digit: "12x" gives 12 and a blank
        // cell gives 0.
        row.deviceCount =
            static_cast<std::int32_t>(std::wcstol(m_grid.itemText(gridRow, kPdsDeviceCountColumn).c_str(), nullptr, 10));
        row.deviceId = static_cast<std::int32_t>(m_grid.itemData(gridRow, kPdsDeviceFloorColumn));
        AddRow(table, row);
    }
    return true;
}

void CCreatePdsSystemDlg::onOK()
{
    if (!updateData(true))
        return;
    // Cleared first because ReadGrid appends. The lengths are copied only once the grid has been
    // accepted, so a refused OK leaves the dialog open with the earlier lengths.
    m_resultTable.clear();
    if (!ReadGrid(m_resultTable))
        return;
    m_dResultFeederLength = m_dFeederLength;
    m_dResultLoopInterval = m_dLoopInterval;
    endDialog(kOk);
}
