/*
 * Walks the device list once in the constructor and files its links under numeric parent keys, so
 * that a later question costs a hash lookup instead of a scan. While building, NumberKeyOf may
 * hand out new numbers for odd handle texts; the const queries go through FindKeyOf, which adds
 * none. LinkedTo feeds LinksTo, and FirstLinkPlacesOn feeds ChildrenOn, FirstLinksOn and
 * PreviousLinkOn. The tables store positions in the caller's list, which is held by reference, so
 * the list must outlive the index and keep its order.
 */
#include "appcommon/CDeviceChildIndex.h"

#include "host/base/Handle.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <utility>

namespace {

// A handle as the host writes it: 1 to 16 hexadecimal digits, no leading
// zero but in "0" itself. Other texts equal ignoring case name other handles.
bool IsPlainHexadecimal(const std::wstring& text)
{
    // Sixteen hexadecimal digits fill 64 bits exactly, so a longer text would not fit the key.
    // "0A" and "A" have one value but are different texts, hence the refusal of a leading zero.
    if (text.empty() || text.size() > 16 || (text.size() > 1 && text.front() == L'0'))
        return false;
    return std::all_of(text.begin(), text.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
    });
}

} // namespace

std::size_t CDeviceChildIndex::KeyHash::operator()(const Key& key) const
{
    // The multiplication binds tighter than the ^ and spreads neighbouring handles over the 64
    // bits. The cast to 32 unsigned bits keeps a negative sequence from flipping the upper half.
    // Two keys may still collide; operator== decides then.
    const std::uint64_t mixed = key.handle * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.sequence) ^
                                (key.oddText ? 0x8000000000000000ull : 0);
    return std::hash<std::uint64_t>()(mixed);
}

std::size_t CDeviceChildIndex::LoopKeyHash::operator()(const LoopKey& key) const
{
    // Must go on hashing the same fields that LoopKey's equality compares, or equal keys could
    // land in different buckets.
    return KeyHash()(key.parent) ^ (std::hash<std::wstring>()(key.loop) << 1);
}

CDeviceChildIndex::CDeviceChildIndex(const std::vector<CDevice>& devices) : m_devices(devices)
{
    m_identityNumbers.reserve(devices.size());
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        const CDevice& device = devices[i];
        // Taken before the emplace, which keeps an existing entry: identities A, B, A receive 0,
        // 1, 0, and the numbers stay without gaps.
        const int next = static_cast<int>(m_numbersByKey.size());
        const Key self = NumberKeyOf(device.identity);
        m_identityNumbers.push_back(m_numbersByKey.emplace(self, next).first->second);
        for (int j = 0; j < static_cast<int>(device.deviceLinks.size()); ++j) {
            const CDeviceLink& link = device.deviceLinks[j];
            const Key parent = NumberKeyOf(link.parentDeviceIdentity);
            std::vector<int>& linked = m_linkedByParent[parent];
            // Devices come in ascending order, so looking at the last entry is enough to keep a
            // device with several links to one parent from being listed twice.
            if (linked.empty() || linked.back() != i)
                linked.push_back(i);
            const LoopKey loop{parent, cad::foldCase(link.parentSubDeviceName)};
            std::vector<LinkPlace>& onLoop = m_firstLinksOnLoop[loop];
            // Only a device's first link on a loop is kept; a second one to the same parent and
            // loop finds the device at the back and is skipped.
            if (onLoop.empty() || onLoop.back().device != i)
                onLoop.push_back({i, j, link.sequence, parent == self});
        }
    }
}

CDeviceChildIndex::Key CDeviceChildIndex::NumberKeyOf(const CDeviceIdentity& identity)
{
    // A text numbered before is found here, so the code below runs only for a new odd text and its
    // number, the current map size, is unused so far.
    if (const std::optional<Key> key = FindKeyOf(identity))
        return *key;
    const std::uint64_t number = m_oddHandleNumbers.size();
    m_oddHandleNumbers.emplace(cad::foldCase(identity.GetEntityHandle()), number);
    return Key{number, identity.GetRoomDeviceSequence(), true};
}

std::optional<CDeviceChildIndex::Key> CDeviceChildIndex::FindKeyOf(const CDeviceIdentity& identity) const
{
    const std::wstring& handle = identity.GetEntityHandle();
    if (IsPlainHexadecimal(handle))
        return Key{cad::Handle(handle).value(), identity.GetRoomDeviceSequence(), false};
    const auto found = m_oddHandleNumbers.find(cad::foldCase(handle));
    // An odd text without a number occurs in no record of the list, so the callers can answer with
    // an empty result.
    if (found == m_oddHandleNumbers.end())
        return std::nullopt;
    return Key{found->second, identity.GetRoomDeviceSequence(), true};
}

const std::vector<int>& CDeviceChildIndex::LinkedTo(const CDeviceIdentity& parent) const
{
    static const std::vector<int> none;
    const std::optional<Key> key = FindKeyOf(parent);
    const auto found = key ? m_linkedByParent.find(*key) : m_linkedByParent.end();
    return found == m_linkedByParent.end() ? none : found->second;
}

const std::vector<CDeviceChildIndex::LinkPlace>& CDeviceChildIndex::FirstLinkPlacesOn(const CDeviceIdentity& parent,
                                                                                      const std::wstring& loopName) const
{
    static const std::vector<LinkPlace> none;
    const std::optional<Key> key = FindKeyOf(parent);
    if (!key)
        return none;
    const auto found = m_firstLinksOnLoop.find(LoopKey{*key, cad::foldCase(loopName)});
    return found == m_firstLinksOnLoop.end() ? none : found->second;
}

std::vector<int> CDeviceChildIndex::ChildrenOn(const CDeviceIdentity& parent, const std::wstring& loopName) const
{
    std::vector<std::pair<int, int>> bySequence;
    // Links with a negative sequence are left out here, though FirstLinksOn still returns them.
    for (const LinkPlace& place : FirstLinkPlacesOn(parent, loopName))
        if (place.sequence >= 0)
            bySequence.emplace_back(place.sequence, place.device);
    // Stable, since the places arrive in list order and equal sequences must keep it: (2, d5), (0,
    // d7), (2, d3) becomes d7, d5, d3.
    std::stable_sort(bySequence.begin(), bySequence.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> children;
    children.reserve(bySequence.size());
    for (const auto& [sequence, i] : bySequence)
        children.push_back(i);
    return children;
}

std::vector<CDeviceLink> CDeviceChildIndex::LinksTo(const CDeviceIdentity& parent) const
{
    std::vector<CDeviceLink> links;
    for (const int i : LinkedTo(parent)) {
        // A device linked to itself is not its own child.
        if (m_devices[i].identity == parent)
            continue;
        const std::vector<CDeviceLink> toParent = m_devices[i].GetLinksToParent(parent);
        links.insert(links.end(), toParent.begin(), toParent.end());
    }
    return links;
}

std::vector<const CDeviceLink*> CDeviceChildIndex::FirstLinksOn(const CDeviceIdentity& parent,
                                                                 const std::wstring& loopName) const
{
    std::vector<const CDeviceLink*> links;
    for (const LinkPlace& place : FirstLinkPlacesOn(parent, loopName))
        if (!place.toItself)
            links.push_back(&LinkAt(place));
    return links;
}

const CDeviceLink* CDeviceChildIndex::PreviousLinkOn(const CDeviceIdentity& parent, const std::wstring& loopName,
                                                     int sequence) const
{
    const LinkPlace* pPrevious = nullptr;
    // Strictly greater replaces the candidate, so the first of equals stays. With sequences 1, 4,
    // 4, 6 and a limit of 6, the answer is the first 4.
    for (const LinkPlace& place : FirstLinkPlacesOn(parent, loopName))
        if (!place.toItself && place.sequence >= 0 && place.sequence < sequence &&
            (!pPrevious || place.sequence > pPrevious->sequence))
            pPrevious = &place;
    return pPrevious ? &LinkAt(*pPrevious) : nullptr;
}

const CDeviceLink& CDeviceChildIndex::LinkAt(const LinkPlace& place) const
{
    return m_devices[place.device].deviceLinks[place.link];
}
