/*
 * Collects everything a numbering run needs and hands it to CNumberDeviceUtil::Number. The sample
 * device comes first, because its prefix fills the dialog and the selection filter is built from
 * it. Leaving the sample pick or the dialog ends the command before anything is numbered.
 */
#include "plan/device/CNumberDeviceCmd.h"

#include "appcommon/CAppConfigUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/Database.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CDevicePlacementUtil.h"
#include "plan/device/CNumberDeviceDlg.h"
#include "plan/device/CNumberDeviceParam.h"
#include "plan/device/CNumberDeviceUtil.h"

CNumberDeviceCmd::CNumberDeviceCmd() = default;

CNumberDeviceCmd::CNumberDeviceCmd(bool bLoopMode) : m_bLoopMode(bLoopMode) {}

CNumberDeviceCmd::~CNumberDeviceCmd() = default;

void CNumberDeviceCmd::Execute()
{
    const cad::ResourceScope resources(cad::thisModuleResources());
    int nInfoScale = 1, nLabelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(nInfoScale, nLabelScale))
        return;
    CNumberDeviceParam param;
    param.recordLastPoint = m_bLoopMode;
    CDevice sample;
    if (!CNumberDeviceUtil::SelectSampleDevice(sample))
        return;
    CNumberDeviceDlg dlg;
    dlg.SetPrefix(sample.number.prefix);
    dlg.SetLoopMode(m_bLoopMode);
    dlg.SetTextScale(m_bLoopMode ? 1 : nLabelScale);
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    dlg.GetData(param);
    if (!m_bLoopMode) {
        param.height *= nLabelScale;
        param.xOffset *= nLabelScale;
        param.yOffset *= nLabelScale;
    }
    // The dialog knows the style only by name; numbering gets the id.
    param.textStyleId = CTextStyleUtil::GetAt(param.textStyle, cad::workingDatabase());
    // Needs GetData to have run, since the select mode chosen in the dialog decides which filter
    // text the sample yields.
    param.filterString = CNumberDeviceUtil::GetFilterText(param.selectDeviceMode, sample);
    CNumberDeviceUtil::PrintSelectMode(param.selectDeviceMode);
    // Loop mode overrides the configuration: even where block devices are in use, it works on
    // device entities.
    const bool blockMode = !m_bLoopMode && CAppConfigUtil::GetUseBlockDevice();
    CNumberDeviceUtil::Number(param, blockMode);
}
