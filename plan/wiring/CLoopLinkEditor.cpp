#include "plan/wiring/CLoopLinkEditor.h"

#include "appcommon/CDeviceIndex.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/projectdb/CDevice.h"

void CLoopLinkEditor::EditLinksOnLoop(const CDeviceIdentity& owner, const std::wstring& loopName, const Edit& edit)
{
    const CDeviceIndex devices = CDeviceIndex::ReadWorkingDrawing();
    for (const CDevice& device : devices.GetDevices()) {
        if (device.identity == owner)
            continue;
        std::vector<CDeviceLink> links;
        if (!CFasUtil::GetDeviceLinks(device.identity, links))
            continue;
        const int nLink = CFasUtil::FindLinkIndex(links, owner, loopName);
        if (nLink < 0)
            continue;
        edit(links, nLink);
        CFasUtil::SetDeviceLinks(device.identity, links);
    }
}
