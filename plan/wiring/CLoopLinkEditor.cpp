/*
 * Applies a caller's edit to the links that a set of devices holds to one owner loop, one device
 * at a time.
 */
#include "plan/wiring/CLoopLinkEditor.h"

#include "appcommon/CFasUtil.h"

void CLoopLinkEditor::EditLinksOnLoop(const std::vector<CDevice>& devices, const CDeviceIdentity& owner,
                                      const std::wstring& loopName, const Edit& edit)
{
    for (const CDevice& device : devices) {
        if (device.identity == owner)
            continue;
        std::vector<CDeviceLink> links;
        if (!CFasUtil::GetDeviceLinks(device.identity, links))
            continue;
        const int nLink = CFasUtil::FindLinkIndex(links, owner, loopName);
        if (nLink < 0)
            continue;
        // The full list goes along with the index, and is then written back whole.
        edit(links, nLink);
        CFasUtil::SetDeviceLinks(device.identity, links);
    }
}
