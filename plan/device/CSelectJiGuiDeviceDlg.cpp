/*
 * Lists the library's non-terminal devices for the category picked in a tree and hands one back to
 * the caller. The tree selection, the order check box and the opening of the dialog all lead to
 * FillDevices, which reloads the grid with a device id for each row. OK or a double click turns
 * the selected row back into that id and reads the record again into m_chosen, which
 * GetSelectedDevice copies out afterwards.
 */
#include "plan/device/CSelectJiGuiDeviceDlg.h"

#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/shell/PlanRecordGrid.h"

#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/CEditDialogUtil.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/base/CConvertUtil.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kCabinetDeviceTree = 472;
constexpr int kCabinetDeviceGrid = 247;
constexpr int kCabinetDeviceByLastUseCheck = 675;
// Devices mounted in a cabinet are never terminal devices.
constexpr int kCabinetDeviceNotTerminal = 2;

// The eight texts follow the headings of onInitDialog from the second one on, so a change of order
// here needs the same change there.
std::vector<std::wstring> CabinetDeviceRowTexts(const CDevice& device)
{
    return {device.Name,
            CConvertUtil::ToString(device.Elevation, 2, true),
            device.Spec,
            device.Unit,
            device.Remark,
            CDeviceTypeUtil::GetDeviceTypeName(device.DeviceTypeID),
            device.GetPropertiesText(),
            device.number.prefix};
}

} // namespace

CSelectJiGuiDeviceDlg::CSelectJiGuiDeviceDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bind(kCabinetDeviceTree, cad::UiEvent::selChanged, [this](cad::Notification&) { FillDevices(); });
    bindClicked(kCabinetDeviceByLastUseCheck, [this] { FillDevices(); });
    bind(kCabinetDeviceGrid, cad::UiEvent::dblClick, [this](cad::Notification&) { onOK(); });
}

CSelectJiGuiDeviceDlg::~CSelectJiGuiDeviceDlg() = default;

bool CSelectJiGuiDeviceDlg::GetSelectedDevice(CDevice& device) const
{
    if (!m_chosen)
        return false;
    device = *m_chosen;
    return true;
}

bool CSelectJiGuiDeviceDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Connects the tree and grid members to their controls through doDataExchange, so it must come
    // before either is filled.
    updateData(false);
    for (int image : {267, 268, 264, 266})
        m_images.addResource(image);
    m_tree.setImageList(&m_images);
    CDeviceCatalogUtil::FillCatalogTree(&m_tree);
    InitPlanRecordGrid(m_grid, {L"序号", L"名称", L"默认标高(m)", L"规格型号", L"单位", L"备注", L"设备类型",
                                L"附加属性", L"编号前缀"});
    FillDevices();
    return true;
}

void CSelectJiGuiDeviceDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kCabinetDeviceTree, m_tree);
    dx.control(kCabinetDeviceGrid, m_grid);
    dx.check(kCabinetDeviceByLastUseCheck, m_nByLastUse);
}

void CSelectJiGuiDeviceDlg::FillDevices()
{
    // Brings the check box into m_nByLastUse; when the exchange fails the grid keeps its present
    // rows.
    if (!updateData(true))
        return;
    const bool byLastUse = m_nByLastUse != 0;
    const int catalogId = CCatalogDbUtil::GetSelectedItemData(&m_tree);
    std::vector<CDevice> devices;
    // A positive id asks for that category and 0 for devices without a category filter; a negative
    // id leaves the list empty.
    if (catalogId > 0)
        CDeviceDbUtil::GetDevicesOfCatalog(catalogId, false, byLastUse, kCabinetDeviceNotTerminal, devices);
    else if (catalogId == 0)
        CDeviceDbUtil::GetDevices(false, byLastUse, kCabinetDeviceNotTerminal, devices);
    std::vector<std::pair<int, std::vector<std::wstring>>> records;
    for (const CDevice& device : devices)
        records.emplace_back(device.DeviceID, CabinetDeviceRowTexts(device));
    FillPlanRecordGrid(m_grid, records);
}

void CSelectJiGuiDeviceDlg::onOK()
{
    // Drops an earlier choice, so that a failed lookup cannot return it.
    m_chosen.reset();
    const int index = CEditDialogUtil::GetSelectedDataIndex(&m_grid);
    CDevice device;
    // The data index counts from 0 without the heading row, so index 0 reads grid row 1.
    if (index >= 0 && CDeviceDbUtil::GetDeviceById(static_cast<int>(m_grid.itemData(index + 1, 0)), device)) {
        CDeviceDbUtil::UpdateLastUseTime(device.DeviceID);
        m_chosen = device;
    }
    endDialog(kOk);
}
