#pragma once

#include "appcommon/projectdb/CDevice.h"

#include <string>
#include <unordered_map>
#include <vector>

// The children of every parent in a list of devices, found once per call of
// a walk instead of a scan of the whole list per device. Built on the list's
// records and kept only while the list is unchanged; the answers are those
// of the scans, in the list's order.
class CDeviceChildIndex {
public:
    explicit CDeviceChildIndex(const std::vector<CDevice>& devices);

    // The indices of the devices whose records link to the parent on the
    // loop ("" for the parent directly, names ignoring case) with a sequence
    // of 0 or more, by that sequence (equal ones in list order).
    std::vector<int> ChildrenOn(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    // The links of the other devices' records to the parent, on any loop or
    // none, in list order (not sorted).
    std::vector<CDeviceLink> LinksTo(const CDeviceIdentity& parent) const;

    // Devices of one identity (handles ignoring case) share a number, from 0
    // up to IdentityCount() - 1.
    int IdentityOf(int deviceIndex) const { return m_identityNumbers[deviceIndex]; }
    int IdentityCount() const { return static_cast<int>(m_numbersByKey.size()); }

private:
    static std::wstring KeyOf(const CDeviceIdentity& identity);
    // The devices with a link to the parent, each once, in list order.
    const std::vector<int>& LinkedTo(const CDeviceIdentity& parent) const;

    const std::vector<CDevice>& m_devices;
    std::unordered_map<std::wstring, std::vector<int>> m_linkedByParent;
    std::unordered_map<std::wstring, int> m_numbersByKey;
    std::vector<int> m_identityNumbers;
};
