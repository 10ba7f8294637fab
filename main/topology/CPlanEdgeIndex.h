#pragma once

#include <cstdint>
#include <vector>

class CEdgeData;

// Plan edges found by their two ends either way: lists per lower end,
// threaded through the plan edges.
class CPlanEdgeIndex {
public:
    explicit CPlanEdgeIndex(std::size_t planPoints);
    CPlanEdgeIndex(const CPlanEdgeIndex&) = default;
    CPlanEdgeIndex& operator=(const CPlanEdgeIndex&) = default;
    virtual ~CPlanEdgeIndex();

    // The first filed plan edge joining a and b either way, or -1.
    int Find(const std::vector<CEdgeData>& filed, std::int32_t a, std::int32_t b) const;
    // Files the next plan edge; its number is the count filed before it.
    void Add(std::int32_t a, std::int32_t b);

private:
    std::vector<int> m_heads;  // the newest edge of each lower end, -1: none
    std::vector<int> m_next;   // per edge, the one filed before it at its lower end
};
