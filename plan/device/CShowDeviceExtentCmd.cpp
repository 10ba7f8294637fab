/*
 * Asks whether coverage is to be shown, lets the user select devices, and writes the answer into
 * each one before a Regen. Giving up either prompt ends the command with nothing changed.
 */
#include "plan/device/CShowDeviceExtentCmd.h"

#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/editor/CommandProcessor.h"

CShowDeviceExtentCmd::CShowDeviceExtentCmd() = default;

CShowDeviceExtentCmd::~CShowDeviceExtentCmd() = default;

void CShowDeviceExtentCmd::Execute()
{
    bool show = true;
    if (!CGetInputUtil::GetYesNo(L"\n请选择设备是否显示覆盖范围", true, show))
        return;
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择要设置的设备: ", ids, OstrelRDDevice::desc()))
        return;
    for (const cad::ObjectId& id : ids) {
        OstrelRDDevice* pDevice = nullptr;
        // A device that cannot be opened for write is skipped, and the others still change.
        if (cad::openObject(pDevice, id, cad::OpenMode::forWrite) != cad::Status::ok)
            continue;
        pDevice->SetShowExtent(show);
        pDevice->close();
    }
    cad::CommandProcessor::instance().command({L"Regen"});
}
