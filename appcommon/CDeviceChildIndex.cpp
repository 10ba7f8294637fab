#include "appcommon/CDeviceChildIndex.h"

#include "host/platform/TextCase.h"

#include <algorithm>
#include <utility>

CDeviceChildIndex::CDeviceChildIndex(const std::vector<CDevice>& devices) : m_devices(devices)
{
    m_identityNumbers.reserve(devices.size());
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        const CDevice& device = devices[i];
        const int next = static_cast<int>(m_numbersByKey.size());
        m_identityNumbers.push_back(m_numbersByKey.emplace(KeyOf(device.identity), next).first->second);
        for (const CDeviceLink& link : device.deviceLinks) {
            std::vector<int>& linked = m_linkedByParent[KeyOf(link.parentDeviceIdentity)];
            if (linked.empty() || linked.back() != i)
                linked.push_back(i);
        }
    }
}

std::wstring CDeviceChildIndex::KeyOf(const CDeviceIdentity& identity)
{
    return cad::foldCase(identity.GetEntityHandle()) + L"-" + std::to_wstring(identity.GetRoomDeviceSequence());
}

const std::vector<int>& CDeviceChildIndex::LinkedTo(const CDeviceIdentity& parent) const
{
    static const std::vector<int> none;
    const auto found = m_linkedByParent.find(KeyOf(parent));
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
