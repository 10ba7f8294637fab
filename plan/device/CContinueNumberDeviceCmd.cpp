/*
 * Resumes device numbering from stored parameters. Execute refuses when the drawing has no scale
 * or the settings hold no earlier run; otherwise it prints the parameters and passes them to the
 * shared numbering routine.
 */
#include "plan/device/CContinueNumberDeviceCmd.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "host/database/Database.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CNumberDeviceParam.h"
#include "plan/device/CNumberDeviceUtil.h"

CContinueNumberDeviceCmd::CContinueNumberDeviceCmd() = default;

CContinueNumberDeviceCmd::~CContinueNumberDeviceCmd() = default;

void CContinueNumberDeviceCmd::Execute()
{
    const cad::ResourceScope resources(cad::thisModuleResources());
    int nInfoScale = 1, nLabelScale = 1;
    // Just the success of this call matters here: it stops the command before any settings are
    // read.
    if (!CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, cad::workingDatabase())) {
        CDwgScaleUtil::RefuseWithoutScale(L"\n绘图比例未设置, 请设置绘图比例后重试.");
        return;
    }
    CNumberDeviceParam param;
    param.recordLastPoint = true;
    if (!param.Load()) {
        CRefusalUtil::Print(L"\n未从配置文件中读取到继续编号信息!",
                            L"no device was numbered: the settings hold no numbering to continue");
        return;
    }
    // No dialog shows the loaded values, so they are printed before numbering starts.
    param.Print();
    CNumberDeviceUtil::PrintSelectMode(param.selectDeviceMode);
    CNumberDeviceUtil::Number(param, false);
}
