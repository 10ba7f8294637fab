#pragma once

#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/projectdb/CDevice.h"

#include <string>
#include <vector>

// The links of a list's devices as their holders in the drawing keep them
// now, each holder read once and indexed by parent: a walk that asks for the
// siblings of many links (the device each is fed from) builds it once,
// instead of reading every holder per question. Not updated: links changed
// afterwards are not seen.
class CHeldDeviceLinks {
public:
    explicit CHeldDeviceLinks(const std::vector<CDevice>& devices);
    CHeldDeviceLinks(const CHeldDeviceLinks&) = delete;
    CHeldDeviceLinks& operator=(const CHeldDeviceLinks&) = delete;

    // The first link of each other device to the parent on the loop
    // (ignoring case), sorted (CFasUtil::SortLinks); devices whose holder no
    // longer has them count with no links.
    std::vector<CDeviceLink> ChildLinks(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    // Every link of the other devices to the parent, on any loop or none,
    // sorted (CFasUtil::SortLinks).
    std::vector<CDeviceLink> LinksTo(const CDeviceIdentity& parent) const;
    // Of those links, the one before the link on its parent's loop: the
    // greatest sequence of 0 or more below the link's (of equal ones the
    // first in list order); null when none. Asked for every link of a walk,
    // it sorts and copies nothing.
    const CDeviceLink* PreviousLink(const CDeviceLink& link) const;

private:
    // The list's identities with the links their holders keep.
    std::vector<CDevice> m_held;
    CDeviceChildIndex m_index;
};
