#pragma once

#include "appcommon/CSubSystem.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "appcommon/projectdb/CDeviceNumber.h"
#include "appcommon/projectdb/CDeviceProperty.h"

#include <string>
#include <vector>

// One device: the catalog row of its type in the project database, its
// properties and number, where the drawing holds it, the loops it offers
// and its links to loops of parent devices. Device entities file it, the
// table classes build it from rows, and nearly every subsystem passes it on
// by value.
class CDevice {
public:
    CDevice();

    // "Name:Value;" for each property, one after another.
    std::wstring GetPropertiesText() const;
    // The first property of that name, ignoring case; out is untouched when
    // there is none.
    bool GetProperty(const std::wstring& name, CDeviceProperty& out) const;
    // The number text, or "(未编号1A2F-3)" for a device not numbered.
    std::wstring GetNumber() const;
    std::wstring GetUnnumberedText() const;
    // "Name-number", or the number alone without a name.
    std::wstring GetNameAndNumber() const;
    // Orders numbered devices by their running numbers only.
    bool IsNumberLess(const CDevice& other) const;

    // The place on that parent's loop (loop names ignoring case); -1 when
    // not linked there.
    int GetLinkSequence(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    bool HasLinkWithoutParent() const;
    // Has links, and not one of them has a parent.
    bool HasOnlyLinksWithoutParent() const;
    std::vector<CDeviceLink> GetLinksToParent(const CDeviceIdentity& parent) const;
    bool HasLinkToParent(const CDeviceIdentity& parent) const;

    CSubSystem GetSubSystem() const;
    // "未知设备类型" for a code the device-type table lacks.
    std::wstring GetDeviceTypeName() const;

    int DeviceID = 0;
    std::wstring Name;
    std::wstring MaterialName;
    std::wstring Spec;
    std::wstring Unit;
    std::wstring Formula;
    std::wstring Remark;
    std::vector<CDeviceProperty> properties;
    int DeviceTypeID = 0;
    int DeviceCatalogID = 0;
    double Elevation = 0.0;
    bool IsTerminalDevice = false;
    bool Enabled = false;
    CDeviceNumber number;
    std::wstring DeviceCatalog;
    int SubSystemID = 0;
    std::vector<CDeviceLoop> subDevices;
    std::vector<CDeviceLink> deviceLinks;
    // Sequence of the room's cabinet the device is mounted in; 0 for none.
    int CabinetSequence = 0;
    // The equipment room holding the device, filled only while devices are
    // grouped by room; never stored.
    std::wstring RoomName;
    CDeviceIdentity identity;
};
