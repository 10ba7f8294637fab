/*
 * Runs the steps the series commands share: drawing scale, device choice, layers, block, layout
 * and finally the record of each device. Execute holds the order and asks the derived class for
 * what differs, through RunLayout, ReadsBlockFirst and NeedsDeviceLayer. The device, its scale and
 * its layer are put into members before RunLayout, which can then work from them.
 */
#include "plan/device/CSeriesPlacementCmd.h"

#include "appcommon/CLayerManager.h"
#include "appcommon/projectdb/CDevicePropertyUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "host/database/Database.h"
#include "host/editor/CommandProcessor.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CDevicePlacementUtil.h"
#include "plan/device/CInsertByCurveDlg.h"

CSeriesPlacementCmd::CSeriesPlacementCmd() = default;

CSeriesPlacementCmd::~CSeriesPlacementCmd() = default;

void CSeriesPlacementCmd::Execute()
{
    int infoScale = 1, labelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(infoScale, labelScale))
        return;
    // Held for the rest of the command, so that the dialogs opened below find this module's
    // resources.
    const cad::ResourceScope resources(cad::thisModuleResources());
    if (!CDevicePlacementUtil::PickDevice(m_strBlockFile, m_device, m_dScale))
        return;
    m_device.identity.SetRoomDeviceSequence(1);
    m_strLayer = CDevicePlacementUtil::PrepareCategoryLayer(m_device);
    if (NeedsDeviceLayer())
        CLayerManager::GetInstance()->GetLayerInfo(L"设备", true, cad::workingDatabase());
    // When the derived class answers false, m_blockId is still unset after this, and its RunLayout
    // has to call ReadDeviceBlock itself.
    if (ReadsBlockFirst())
        m_blockId = ReadDeviceBlock();
    cad::ObjectIdArray deviceIds;
    // Cancelled before the devices were placed: the layers and the symbol's
    // block made for them go again.
    if (!RunLayout(deviceIds)) {
        cad::CommandProcessor::instance().revertRunningCommand();
        return;
    }
    FinishDevices(deviceIds, labelScale);
}

cad::ObjectId CSeriesPlacementCmd::ReadDeviceBlock() const
{
    return CDevicePlacementUtil::GetDeviceBlock(m_device, m_strBlockFile, false);
}

bool CSeriesPlacementCmd::AskCurveLayout(bool bArcMode)
{
    CInsertByCurveDlg dlg;
    dlg.SetArcMode(bArcMode);
    if (dlg.doModal() != cad::Dialog::kOk)
        return false;
    m_layout = dlg.GetLayoutParams();
    return true;
}

void CSeriesPlacementCmd::FinishDevices(const cad::ObjectIdArray& deviceIds, int nLabelScale)
{
    // One working copy serves all devices: only the entity handle changes from one to the next,
    // and it must be set before SetDevice stores the record.
    CDevice device = m_device;
    for (const cad::ObjectId& id : deviceIds) {
        if (id.isNull())
            continue;
        OstrelDeviceCollection::SetDefaultTextHeight(id, nLabelScale);
        device.identity.SetEntityHandle(CEntityUtil::GetHandleString(id));
        OstrelDeviceCollection::SetDevice(device);
        CDevicePropertyUtil::WritePropertiesToXData(id, device.properties);
        if (!m_strLayer.empty())
            CEntityUtil::SetLayer(id, m_strLayer.c_str());
    }
}
