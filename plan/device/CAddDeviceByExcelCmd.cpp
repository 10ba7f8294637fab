/*
 * Places a column of devices listed in a spreadsheet. The dialog supplies name and number pairs,
 * the user picks the top insertion point, and each name is looked up in the device library, turned
 * into a device entity and posted with its name as text to the right. A row that cannot be placed
 * is passed over without using up space in the column.
 */
#include "plan/device/CAddDeviceByExcelCmd.h"

#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CAddDeviceByExcelDlg.h"
#include "plan/device/CDevicePlacementUtil.h"
#include "plan/device/CSelectDeviceDlg.h"

namespace {

// Distance in drawing units from the right side of a symbol's width to its name.
constexpr double kNameTextGap = 200.0;
constexpr double kNameTextHeightFactor = 0.8;

// One line for all the rows that named no device, however many they are.
void ReportRowsWithoutName(std::size_t count)
{
    if (count > 0)
        cad::print(L"\n已跳过%d个设备名称为空的行.", static_cast<int>(count));
}

} // namespace

CAddDeviceByExcelCmd::CAddDeviceByExcelCmd() = default;

CAddDeviceByExcelCmd::~CAddDeviceByExcelCmd() = default;

void CAddDeviceByExcelCmd::Execute()
{
    int infoScale = 1, labelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(infoScale, labelScale))
        return;
    std::vector<CAddDeviceByExcelDlg::DeviceRow> rows;
    std::size_t skippedRows = 0;
    {
        // The block ends before the point prompt, so the dialog and its resource scope are gone by
        // then; rows and count are copied out first.
        const cad::ResourceScope resources(cad::thisModuleResources());
        CAddDeviceByExcelDlg dlg;
        if (dlg.doModal() != cad::Dialog::kOk)
            return;
        rows = dlg.GetDeviceRows();
        skippedRows = dlg.GetSkippedRowCount();
    }
    // With nothing to place no point is asked for, but the skipped rows are still reported.
    if (rows.empty()) {
        ReportRowsWithoutName(skippedRows);
        return;
    }
    cad::Point3d point;
    if (!CGetPointUtil::GetPoint(L"\n点取插入位置:", point))
        return;
    double labelHeight = 0.0;
    for (const auto& [name, number] : rows) {
        CDevice device;
        if (!CDeviceDbUtil::GetDeviceByName(name, device)) {
            CRefusalUtil::Print(cad::format(L"\n未找到设备%s.", name.c_str()),
                                L"the device " + name + L" was not placed: the library has no device of that name");
            // The insertion point has not moved yet, so the next device takes this place.
            continue;
        }
        device.number.prefix = number;
        device.number.SetCustom();
        // A block that cannot be read leaves its row out: no device is
        // posted without its symbol.
        const cad::ObjectId blockId =
            CDevicePlacementUtil::GetDeviceBlock(device, CSelectDeviceDlg::GetDeviceBlockFile(device), true);
        if (blockId.isNull())
            continue;
        device.identity.SetRoomDeviceSequence(1);
        // Allocated only after the block is known to be usable, so the early exits above have no
        // entity to clean up.
        auto* pDevice = new OstrelRDDevice();
        pDevice->SetDevices(std::vector<CDevice>{device});
        pDevice->Set(blockId, point, cad::Scale3d(1.0), 0.0);
        const std::wstring layer = CDevicePlacementUtil::PrepareCategoryLayer(device);
        if (!layer.empty())
            pDevice->setLayer(layer);
        pDevice->SetDefaultTextHeight(labelScale);
        pDevice->SetTextStyleId(cad::ObjectId());
        pDevice->SetNumberTextPoint(pDevice->GetDefaultLabelCenterPoint());
        cad::Extents3d extents;
        pDevice->getGeomExtents(extents);
        const double height = extents.maxPoint().y - extents.minPoint().y;
        const double width = extents.maxPoint().x - extents.minPoint().x;
        // The name text needs this device's own point, so it is saved before point moves on to the
        // next one.
        const cad::Point3d at = point;
        // The step is twice this symbol's height: a device 300 high at y = 1000 puts the next at y
        // = 400.
        point.y -= 2.0 * height;
        // The first height of at least 1 fixes the text size for the rest of the column. Heights
        // 300 and then 500 both give names of 0.8 * 300 = 240.
        if (labelHeight < 1.0)
            labelHeight = height;
        // Everything measured from the entity was read above; after posting only the saved values
        // are used.
        CDwgDatabaseUtil::PostToModelSpace(pDevice);
        CTextUtil::Add(cad::Point3d(at.x + width + kNameTextGap, at.y, at.z), name.c_str(),
                       kNameTextHeightFactor * labelHeight, cad::ObjectId(), 0.0, nullptr, cad::workingDatabase());
    }
    ReportRowsWithoutName(skippedRows);
}
