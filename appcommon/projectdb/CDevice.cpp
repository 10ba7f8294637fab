/*
 * Answers questions about one device from the fields it already holds: property lookup and text,
 * the number to show, and its links to loops of parent devices. The number methods build on each
 * other, from name and number to number to the text for an unnumbered device, so a change in one
 * shows in those above it. Link queries scan deviceLinks from the front and match parents by
 * identity. Sub-system and type name are not stored; they are looked up by id on each call.
 */
#include "appcommon/projectdb/CDevice.h"

#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <iterator>

CDevice::CDevice() : identity(std::wstring(), 1) {}

std::wstring CDevice::GetPropertiesText() const
{
    std::wstring text;
    // Separators inside a name or value are not escaped, so the text cannot be split back
    // reliably; without properties it is empty.
    for (const CDeviceProperty& property : properties)
        text += property.Name + L":" + property.PropertyValue + L";";
    return text;
}

bool CDevice::GetProperty(const std::wstring& name, CDeviceProperty& out) const
{
    const auto found = std::find_if(properties.begin(), properties.end(), [&](const CDeviceProperty& property) {
        return cad::equalsNoCase(property.Name, name);
    });
    if (found == properties.end())
        return false;
    out = *found;
    return true;
}

std::wstring CDevice::GetNumber() const
{
    return number.IsNumbered() ? number.ToString() : GetUnnumberedText();
}

std::wstring CDevice::GetUnnumberedText() const
{
    return cad::format(L"(未编号%s)", identity.ToString().c_str());
}

std::wstring CDevice::GetNameAndNumber() const
{
    // A named device without a number still gets both parts, as in "Name-(未编号1A2F-3)".
    return Name.empty() ? GetNumber() : Name + L"-" + GetNumber();
}

bool CDevice::IsNumberLess(const CDevice& other) const
{
    // The prefix takes no part, so equal running numbers under different prefixes tie and a sort
    // may leave them in either order.
    return number.number < other.number.number;
}

int CDevice::GetLinkSequence(const CDeviceIdentity& parent, const std::wstring& loopName) const
{
    const auto found = std::find_if(deviceLinks.begin(), deviceLinks.end(), [&](const CDeviceLink& link) {
        return link.parentDeviceIdentity == parent && cad::equalsNoCase(link.parentSubDeviceName, loopName);
    });
    // With several links to the same loop the first one in deviceLinks decides.
    return found == deviceLinks.end() ? -1 : found->sequence;
}

bool CDevice::HasLinkWithoutParent() const
{
    return std::any_of(deviceLinks.begin(), deviceLinks.end(),
                       [](const CDeviceLink& link) { return link.HasNoParent(); });
}

bool CDevice::HasOnlyLinksWithoutParent() const
{
    // all_of is true for an empty range, so the empty test is what makes a device without links
    // answer false.
    return !deviceLinks.empty() && std::all_of(deviceLinks.begin(), deviceLinks.end(),
                                               [](const CDeviceLink& link) { return link.HasNoParent(); });
}

std::vector<CDeviceLink> CDevice::GetLinksToParent(const CDeviceIdentity& parent) const
{
    // The links are copies in their stored order; changing them does not change the device.
    std::vector<CDeviceLink> links;
    std::copy_if(deviceLinks.begin(), deviceLinks.end(), std::back_inserter(links),
                 [&](const CDeviceLink& link) { return link.parentDeviceIdentity == parent; });
    return links;
}

bool CDevice::HasLinkToParent(const CDeviceIdentity& parent) const
{
    return std::any_of(deviceLinks.begin(), deviceLinks.end(),
                       [&](const CDeviceLink& link) { return link.parentDeviceIdentity == parent; });
}

CSubSystem CDevice::GetSubSystem() const
{
    return CSubSystemUtil::GetSubSystem(SubSystemID);
}

std::wstring CDevice::GetDeviceTypeName() const
{
    return CDeviceTypeUtil::GetDeviceTypeName(DeviceTypeID);
}
