#include "appcommon/CDeviceChildIndex.h"

#include "appcommon/CFasUtil.h"

#include "host/base/Handle.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <utility>

namespace {

// A handle as the host writes it: 1 to 16 hexadecimal digits, no leading
// zero but in "0" itself. Other texts equal ignoring case name other handles.
bool IsPlainHexadecimal(const std::wstring& text)
{
    if (text.empty() || text.size() > 16 || (text.size() > 1 && text.front() == L'0'))
        return false;
    return std::all_of(text.begin(), text.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
    });
}

} // namespace

std::size_t CDeviceChildIndex::KeyHash::operator()(const Key& key) const
{
    const std::uint64_t mixed = key.handle * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.sequence) ^
                                (key.oddText ? 0x8000000000000000ull : 0);
    return std::hash<std::uint64_t>()(mixed);
}

CDeviceChildIndex::CDeviceChildIndex(const std::vector<CDevice>& devices) : m_devices(devices)
{
    m_identityNumbers.reserve(devices.size());
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        const CDevice& device = devices[i];
        const int next = static_cast<int>(m_numbersByKey.size());
        m_identityNumbers.push_back(m_numbersByKey.emplace(NumberKeyOf(device.identity), next).first->second);
        for (const CDeviceLink& link : device.deviceLinks) {
            std::vector<int>& linked = m_linkedByParent[NumberKeyOf(link.parentDeviceIdentity)];
            if (linked.empty() || linked.back() != i)
                linked.push_back(i);
        }
    }
}

CDeviceChildIndex::Key CDeviceChildIndex::NumberKeyOf(const CDeviceIdentity& identity)
{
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

std::vector<int> CDeviceChildIndex::ChildrenOn(const CDeviceIdentity& parent, const std::wstring& loopName) const
{
    std::vector<std::pair<int, int>> bySequence;
    for (const int i : LinkedTo(parent)) {
        const int sequence = m_devices[i].GetLinkSequence(parent, loopName);
        if (sequence >= 0)
            bySequence.emplace_back(sequence, i);
    }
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
        if (m_devices[i].identity == parent)
            continue;
        const std::vector<CDeviceLink> toParent = m_devices[i].GetLinksToParent(parent);
        links.insert(links.end(), toParent.begin(), toParent.end());
    }
    return links;
}

std::vector<CDeviceLink> CDeviceChildIndex::FirstLinksOn(const CDeviceIdentity& parent,
                                                         const std::wstring& loopName) const
{
    std::vector<CDeviceLink> links;
    for (const int i : LinkedTo(parent)) {
        const CDevice& device = m_devices[i];
        const int first = device.identity == parent ? -1 : CFasUtil::FindLinkIndex(device.deviceLinks, parent, loopName);
        if (first >= 0)
            links.push_back(device.deviceLinks[first]);
    }
    return links;
}
