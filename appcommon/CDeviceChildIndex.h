#pragma once

#include "appcommon/projectdb/CDevice.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The children of every parent in a list of devices, found once per call of
// a walk instead of a scan of the whole list per device. Built on the list's
// records and kept only while the list is unchanged; the answers are those
// of the scans, in the list's order. Identities are keyed by their numbers
// (the handle's value and the place in the holder), so a walk over a large
// drawing builds no text per device.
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
    // The first link of each other device's record to the parent on the loop
    // (names ignoring case), whatever its sequence, in list order (not
    // sorted): pointers into the list's records.
    std::vector<const CDeviceLink*> FirstLinksOn(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    // Of those links, the one with the greatest sequence of 0 or more below
    // the given one (of equal ones the first in list order); null when none.
    const CDeviceLink* PreviousLinkOn(const CDeviceIdentity& parent, const std::wstring& loopName, int sequence) const;

    // Devices of one identity (handles ignoring case) share a number, from 0
    // up to IdentityCount() - 1.
    int IdentityOf(int deviceIndex) const { return m_identityNumbers[deviceIndex]; }
    int IdentityCount() const { return static_cast<int>(m_numbersByKey.size()); }

private:
    // An identity as numbers. A handle text that is no plain hexadecimal
    // number (empty, longer than 16 digits, with a leading zero or other
    // letters) is numbered apart, by its text ignoring case, so that two
    // identities share a key exactly when they are equal.
    struct Key {
        std::uint64_t handle = 0;
        std::int32_t sequence = 0;
        bool oddText = false;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // A parent's key and a loop name folded (cad::foldCase).
    struct LoopKey {
        Key parent;
        std::wstring loop;
        bool operator==(const LoopKey&) const = default;
    };
    struct LoopKeyHash {
        std::size_t operator()(const LoopKey& key) const;
    };
    // A device of the list, the place of one of its links and what a walk
    // asks of it, kept here so that a walk over the siblings of a loop reads
    // one short list instead of every sibling's record.
    struct LinkPlace {
        int device;
        int link;
        int sequence;
        // The device links to itself.
        bool toItself;
    };

    // The identity's key; odd handle texts met for the first time get the
    // next number.
    Key NumberKeyOf(const CDeviceIdentity& identity);
    // The key of an identity the list may not hold; none for an odd handle
    // text the list does not have.
    std::optional<Key> FindKeyOf(const CDeviceIdentity& identity) const;
    // The devices with a link to the parent, each once, in list order.
    const std::vector<int>& LinkedTo(const CDeviceIdentity& parent) const;
    // The first link of each device to the parent on the loop, in list order.
    const std::vector<LinkPlace>& FirstLinkPlacesOn(const CDeviceIdentity& parent, const std::wstring& loopName) const;
    const CDeviceLink& LinkAt(const LinkPlace& place) const;

    const std::vector<CDevice>& m_devices;
    std::unordered_map<std::wstring, std::uint64_t> m_oddHandleNumbers;
    std::unordered_map<Key, std::vector<int>, KeyHash> m_linkedByParent;
    std::unordered_map<LoopKey, std::vector<LinkPlace>, LoopKeyHash> m_firstLinksOnLoop;
    std::unordered_map<Key, int, KeyHash> m_numbersByKey;
    std::vector<int> m_identityNumbers;
};
