// The sequences of the devices on a loop.
#include "appcommon/CDeviceUtil.h"

#include "appcommon/CDeviceHolder.h"
#include "appcommon/CFasUtil.h"
#include "common/base/CStringUtil.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace loop_sequences {

// Numbered devices first: by prefix ignoring case, running number (a
// custom number, -1, is all prefix) and suffix; the others by their
// unnumbered texts.
bool PrecedesByNumber(const CDevice& a, const CDevice& b)
{
    // Returns true only when a comes strictly before b, the strict ordering std::stable_sort
    // requires; two devices with equal keys give false both ways.
    const bool aNumbered = a.number.IsNumbered();
    if (aNumbered != b.number.IsNumbered())
        return aNumbered;
    // Mixed pairs are settled above, so a and b are of the same sort from here on and one test
    // covers both.
    if (!aNumbered)
        return CStringUtil::CompareNoCase(a.GetNumber(), b.GetNumber()) < 0;
    if (const int prefix = CStringUtil::CompareNoCase(a.number.prefix, b.number.prefix); prefix != 0)
        return prefix < 0;
    // Compared as integers, so 9 comes before 10, where comparing the texts would put "10" first.
    // Two custom numbers both hold -1 and go on to the suffix.
    if (a.number.number != b.number.number)
        return a.number.number < b.number.number;
    return CStringUtil::CompareNoCase(a.number.suffix, b.number.suffix) < 0;
}

// Gives the child's first link to the parent on the loop the sequence, in
// the child's holder, which is written back whatever it held.
void SetLoopSequence(const CDeviceIdentity& child, const CDeviceIdentity& parent, const std::wstring& loopName,
                     int nSequence)
{
    const CDeviceHolder holder(child, cad::OpenMode::forWrite);
    // A child whose holder does not open keeps its old sequence; the caller goes on with the next
    // child.
    if (!holder)
        return;
    std::vector<CDevice> devices;
    // The link is changed in this copy of the holder's list and reaches the drawing only through
    // SetDevices below.
    holder.GetDevices(devices);
    const auto held = std::find_if(devices.begin(), devices.end(),
                                   [&](const CDevice& device) { return device.identity == child; });
    if (held != devices.end()) {
        const int index = CFasUtil::FindLinkIndex(held->deviceLinks, parent, loopName);
        if (index >= 0)
            held->deviceLinks[index].sequence = static_cast<std::int16_t>(nSequence);
    }
    holder.SetDevices(devices);
}

} // namespace loop_sequences

int CDeviceUtil::GetMaxChildOrder(const std::wstring& parentIdentityText, const std::wstring& loopName)
{
    const CDeviceIdentity parent(parentIdentityText);
    std::vector<CDevice> devices;
    GetAllDevices(devices);
    int highest = 0;
    std::vector<CDeviceLink> links;
    for (const CDevice& device : devices) {
        // Links are read afresh for each device, and a device without readable links adds nothing
        // to the maximum.
        if (!CFasUtil::GetDeviceLinks(device.identity, links))
            continue;
        const int index = CFasUtil::FindLinkIndex(links, parent, loopName);
        if (index >= 0)
            highest = std::max(highest, static_cast<int>(links[index].sequence));
    }
    return highest;
}

int CDeviceUtil::GetMaxChildOrderInList(const CDeviceIdentity& parent, const std::wstring& loopName,
                                        const std::vector<CDevice>& devices)
{
    // Works on the records as passed and opens no holder, so changes the caller has not written
    // back yet count too. Sequences 3, 7 and 5 give 7.
    int highest = 0;
    for (const CDevice& device : devices)
        for (const CDeviceLink& link : device.deviceLinks)
            if (link.parentDeviceIdentity == parent && cad::equalsNoCase(link.parentSubDeviceName, loopName))
                highest = std::max(highest, static_cast<int>(link.sequence));
    return highest;
}

void CDeviceUtil::ReorderLoopByNumber(const CDeviceIdentity& parent, const std::wstring& loopName)
{
    std::vector<CDevice> devices;
    GetAllDevices(devices);
    std::vector<CDevice> children;
    CFasUtil::GetChildDevices(parent, loopName, devices, children);
    // Devices that compare equal, such as prefixes "A" and "a" with the same number and suffix,
    // keep the order in which GetChildDevices listed them.
    std::stable_sort(children.begin(), children.end(), loop_sequences::PrecedesByNumber);
    // The sequence is the place in the sorted list plus one, so the third child gets 3. A child
    // that cannot be written still uses up its place. Two children in one holder do not overwrite
    // each other, because SetLoopSequence reads the holder's list again each time.
    for (std::size_t i = 0; i < children.size(); ++i)
        loop_sequences::SetLoopSequence(children[i].identity, parent, loopName, static_cast<int>(i + 1));
}
