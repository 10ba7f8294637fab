/*
 * Reads the working drawing into a station model, splits its links into tree links and left-off
 * links, and hands both with the model to a modal dialog.
 */
#include "main/topology/CCalculateLinkCableCmd.h"

#include "main/topology/CAllDeviceLinksDlg.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/RunCommand.h"

#include "host/ui/ResourceScope.h"

#include <algorithm>
#include <iterator>
#include <vector>

CCalculateLinkCableCmd::CCalculateLinkCableCmd() = default;

CCalculateLinkCableCmd::~CCalculateLinkCableCmd() = default;

void CCalculateLinkCableCmd::Execute()
{
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    std::vector<CDeviceLink> treeLinks, leftOffLinks;
    CFasUtil::CollectSystemLinks(model.GetDevices(), treeLinks, leftOffLinks);
    cad::ResourceScope resources(cad::thisModuleResources());
    CAllDeviceLinksDlg dialog;
    // The dialog holds on to the model while it is open, so the model has to outlive doModal; as a
    // local declared before the dialog it does.
    dialog.SetLinks(model, treeLinks, leftOffLinks);
    dialog.doModal();
}

void CCalculateLinkCableCmd::CollectParentLinks(const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links)
{
    for (const CDevice& device : devices) {
        // A fresh list for each device, so links of an earlier device cannot be appended twice.
        std::vector<CDeviceLink> held;
        CFasUtil::GetDeviceLinks(device.identity, held);
        std::copy_if(held.begin(), held.end(), std::back_inserter(links),
            [](const CDeviceLink& link) { return !link.parentDeviceIdentity.IsEmpty(); });
    }
    CFasUtil::SortLinks(links);
}

void RunCalculateLinkCable() { RunCommand<CCalculateLinkCableCmd>(); }
