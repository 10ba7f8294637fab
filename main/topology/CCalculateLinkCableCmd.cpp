#include "main/topology/CCalculateLinkCableCmd.h"

#include "main/topology/CAllDeviceLinksDlg.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/RunCommand.h"

#include "host/ui/ResourceScope.h"

#include <vector>

CCalculateLinkCableCmd::CCalculateLinkCableCmd() = default;

CCalculateLinkCableCmd::~CCalculateLinkCableCmd() = default;

void CCalculateLinkCableCmd::Execute()
{
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::vector<CDeviceLink> treeLinks, leftOffLinks;
    CFasUtil::CollectSystemLinks(devices, treeLinks, leftOffLinks);
    cad::ResourceScope resources(cad::thisModuleResources());
    CAllDeviceLinksDlg dialog;
    dialog.SetLinks(treeLinks, leftOffLinks);
    dialog.doModal();
}

void RunCalculateLinkCable() { RunCommand<CCalculateLinkCableCmd>(); }
