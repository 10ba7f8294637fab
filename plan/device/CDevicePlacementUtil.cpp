/*
 * Carries a library device from the picker into the drawing. A command gets the scales, lets the
 * user pick a record and block file, obtains a block definition and a layer, and hands these to
 * PostDevice. The methods keep no state of their own, so the caller passes each result on to the
 * next step.
 */
#include "plan/device/CDevicePlacementUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/ui/Dialog.h"
#include "plan/device/CSelectDeviceDlg.h"
#include "plan/library/CDeviceCatalogUtil.h"

namespace {

constexpr int kCategoryLayerColor = 7;

} // namespace

bool CDevicePlacementUtil::GetDrawingScale(int& nInfoScale, int& nLabelScale)
{
    // Both scales hold 1 before the lookup, so the caller's variables are set before it runs.
    nInfoScale = 1;
    nLabelScale = 1;
    if (CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, cad::workingDatabase()))
        return true;
    CDwgScaleUtil::RefuseWithoutScale(L"\n绘图比例未设置,请设置绘图比例后重试.");
    return false;
}

bool CDevicePlacementUtil::PickDevice(std::wstring& strBlockFile, CDevice& device, double& dScale)
{
    CSelectDeviceDlg dlg;
    if (dlg.doModal() != cad::Dialog::kOk)
        return false;
    CDeviceChoice choice = dlg.GetResult();
    strBlockFile = std::move(choice.BlockFile);
    device = std::move(choice.Device);
    dScale = choice.Scale;
    return true;
}

std::wstring CDevicePlacementUtil::GetBlockName(const CDevice& device)
{
    return device.Name + L"_" + std::to_wstring(device.DeviceID);
}

cad::ObjectId CDevicePlacementUtil::GetDeviceBlock(const CDevice& device, const std::wstring& strBlockFile,
                                                   bool bOverwrite)
{
    cad::Database* pDb = cad::workingDatabase();
    const std::wstring name = GetBlockName(device);
    // A definition already in the drawing wins, so bOverwrite matters only when none has this
    // name. Name "A" with DeviceID 12 looks for "A_12".
    const cad::ObjectId existing = CBlockUtil::GetBlkDefId(name, pDb);
    if (!existing.isNull())
        return existing;
    return CBlockUtil::InsertDwgBlockDef(strBlockFile, name, bOverwrite, pDb);
}

std::wstring CDevicePlacementUtil::PrepareCategoryLayer(const CDevice& device)
{
    CDeviceCatalog catalog;
    CDeviceCatalogUtil::GetDeviceCatalog(device.DeviceCatalogID, catalog);
    cad::Database* pDb = cad::workingDatabase();
    // An existing layer is left alone, so its own colour stays. An empty name skips both the
    // lookup and the creation.
    if (!catalog.LayerName.empty() && !CLayerUtil::Exist(catalog.LayerName, pDb))
        CLayerUtil::Add(catalog.LayerName, kCategoryLayerColor, pDb);
    return catalog.LayerName;
}

cad::ObjectId CDevicePlacementUtil::PostDevice(CDevice device, const cad::ObjectId& blockId,
                                               const cad::Point3d& ptPosition, double dScale, double dRotation,
                                               const std::wstring& strLayer, int nLabelScale)
{
    // The record is passed by value, so setting position 1 leaves the caller's copy unchanged.
    device.identity.SetRoomDeviceSequence(1);
    auto* pDevice = new OstrelRDDevice();
    pDevice->SetDevices(std::vector<CDevice>{device});
    pDevice->Set(blockId, ptPosition, cad::Scale3d(dScale), dRotation);
    // Without a layer name the entity's layer is not touched here.
    if (!strLayer.empty())
        pDevice->setLayer(strLayer);
    pDevice->SetDefaultTextHeight(nLabelScale);
    return CDwgDatabaseUtil::PostToModelSpace(pDevice);
}
