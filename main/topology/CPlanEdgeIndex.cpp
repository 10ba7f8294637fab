/*
 * Threads the filed edges into one linked list per lower end, so Add takes constant time and Find
 * walks just the edges sharing that end.
 */
#include "main/topology/CPlanEdgeIndex.h"

#include "main/topology/CEdgeData.h"

#include <algorithm>

CPlanEdgeIndex::CPlanEdgeIndex(std::size_t planPoints) : m_heads(planPoints, -1) {}

CPlanEdgeIndex::~CPlanEdgeIndex() = default;

int CPlanEdgeIndex::Find(const std::vector<CEdgeData>& filed, std::int32_t a, std::int32_t b) const
{
    // Ordering the ends makes (7, 3) and (3, 7) both walk the list of 3 and look for 7.
    const std::int32_t low = std::min(a, b), high = std::max(a, b);
    int found = -1;
    for (int i = m_heads[static_cast<std::size_t>(low)]; i >= 0; i = m_next[static_cast<std::size_t>(i)]) {
        const CEdgeData& edge = filed[static_cast<std::size_t>(i)];
        if (std::max(edge.m_start, edge.m_end) == high)
            found = i;  // newest first: the first filed comes last
    }
    return found;
}

void CPlanEdgeIndex::Add(std::int32_t a, std::int32_t b)
{
    int& head = m_heads[static_cast<std::size_t>(std::min(a, b))];
    m_next.push_back(head);
    head = static_cast<int>(m_next.size()) - 1;
}
