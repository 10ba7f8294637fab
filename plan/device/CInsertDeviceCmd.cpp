/*
 * Lets the user pick a library device and then place it repeatedly, one entity per picked point,
 * until the drag is cancelled. The drawing scale, the device record, its symbol file and its block
 * must all be available before the first drag. Rotation and scale live outside the loop, so a turn
 * or resize made during one placement carries over to the next.
 */
#include "plan/device/CInsertDeviceCmd.h"

#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CDevicePlacementUtil.h"
#include "plan/device/CInsertDeviceJig.h"

CInsertDeviceCmd::CInsertDeviceCmd() = default;

CInsertDeviceCmd::~CInsertDeviceCmd() = default;

void CInsertDeviceCmd::Execute()
{
    int infoScale = 1, labelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(infoScale, labelScale))
        return;
    const cad::ResourceScope resources(cad::thisModuleResources());
    std::wstring blockFile;
    CDevice device;
    double scale = 1.0;
    if (!CDevicePlacementUtil::PickDevice(blockFile, device, scale))
        return;
    if (!CFileUtil::Exist(blockFile)) {
        CRefusalUtil::ShowBox(blockFile + L" 文件不存在!", L"no device was placed: its symbol file " + blockFile +
                                                           L" does not exist");
        return;
    }
    // A block that could not be made ends the command: no device without
    // its symbol is posted.
    const cad::ObjectId blockId = CDevicePlacementUtil::GetDeviceBlock(device, blockFile, true);
    if (blockId.isNull())
        return;
    double rotation = 0.0;
    cad::DocumentManager& documents = cad::DocumentManager::instance();
    // Document switching stays off for the whole loop; a return added between here and the
    // matching enable call would leave it off.
    documents.disableDocumentActivation();
    CInsertDeviceJig jig;
    cad::Point3d point;
    bool placed = false;
    while (jig.DoIt(blockId, point, rotation, scale)) {
        // Prepared after a pick, so cancelling at the first point does not touch the category
        // layer.
        const std::wstring layer = CDevicePlacementUtil::PrepareCategoryLayer(device);
        CDevicePlacementUtil::PostDevice(device, blockId, point, scale, rotation, layer, labelScale);
        placed = true;
    }
    documents.enableDocumentActivation();
    // Cancelled at the first point: the symbol's block goes again.
    if (!placed)
        cad::CommandProcessor::instance().revertRunningCommand();
}
