/*
 * Takes one snapshot of the links that devices have in their drawing holders and answers questions
 * about parents and siblings from it. The constructor opens a holder for each device, copies the
 * links found there and builds the index over the copies; later queries go to the index alone.
 */
#include "appcommon/CHeldDeviceLinks.h"

#include "appcommon/CDeviceHolder.h"
#include "appcommon/CFasUtil.h"

namespace {

std::vector<CDevice> HeldLinksOf(const std::vector<CDevice>& devices)
{
    std::vector<CDevice> held(devices.size());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        held[i].identity = devices[i].identity;
        const CDeviceHolder holder(devices[i].identity, cad::OpenMode::forRead);
        if (const CDevice* pHeld = holder.FindDevice(devices[i].identity.GetRoomDeviceSequence()))
            held[i].deviceLinks = pHeld->deviceLinks;
    }
    return held;
}

} // namespace

// m_held is declared before m_index, so it is already filled when the index is built from it;
// swapping the two members would break this.
CHeldDeviceLinks::CHeldDeviceLinks(const std::vector<CDevice>& devices) : m_held(HeldLinksOf(devices)), m_index(m_held)
{
}

std::vector<CDeviceLink> CHeldDeviceLinks::ChildLinks(const CDeviceIdentity& parent, const std::wstring& loopName) const
{
    std::vector<CDeviceLink> links;
    for (const CDeviceLink* pLink : m_index.FirstLinksOn(parent, loopName))
        links.push_back(*pLink);
    CFasUtil::SortLinks(links);
    return links;
}

std::vector<CDeviceLink> CHeldDeviceLinks::LinksTo(const CDeviceIdentity& parent) const
{
    std::vector<CDeviceLink> links = m_index.LinksTo(parent);
    CFasUtil::SortLinks(links);
    return links;
}

const CDeviceLink* CHeldDeviceLinks::PreviousLink(const CDeviceLink& link) const
{
    return m_index.PreviousLinkOn(link.parentDeviceIdentity, link.parentSubDeviceName, link.sequence);
}
