/*
 * Keeps a vector of doubles in ascending order by sending insertions, lookups and removals through
 * the binary search in Find.
 */
#include "common/geometry/CDoubleSortedArray.h"

#include <algorithm>
#include <cmath>

CDoubleSortedArray::CDoubleSortedArray(double tol) : m_dTol(tol) {}

CDoubleSortedArray::~CDoubleSortedArray() = default;

std::size_t CDoubleSortedArray::Find(double v, bool& matches) const
{
    const auto it = std::lower_bound(m_values.begin(), m_values.end(), v);
    // With 5.0 stored and a tolerance of 0.1, 4.95 matches it, but 5.05 has no value at or above
    // it and does not.
    matches = it != m_values.end() && m_dTol > std::abs(*it - v);
    return static_cast<std::size_t>(it - m_values.begin());
}

int CDoubleSortedArray::Insert(double v)
{
    bool matches = false;
    const std::size_t k = Find(v, matches);
    // Inserting at the lower bound keeps the order Find relies on. A matching v is dropped and the
    // stored value stays unchanged.
    if (!matches)
        m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(k), v);
    return static_cast<int>(k);
}

void CDoubleSortedArray::Insert(const std::vector<double>& values)
{
    for (const double v : values)
        Insert(v);
}

bool CDoubleSortedArray::Exist(double v) const
{
    bool matches = false;
    Find(v, matches);
    return matches;
}

bool CDoubleSortedArray::Remove(double v)
{
    bool matches = false;
    const std::size_t k = Find(v, matches);
    if (matches)
        m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(k));
    return matches;
}

int CDoubleSortedArray::Size() const
{
    return static_cast<int>(m_values.size());
}

double CDoubleSortedArray::GetAt(int i) const
{
    // The index is not checked; callers must keep within the size.
    return m_values[static_cast<std::size_t>(i)];
}

void CDoubleSortedArray::GetArray(cad::DoubleArray& out) const
{
    out.assign(m_values.begin(), m_values.end());
}

void CDoubleSortedArray::GetVector(std::vector<double>& out) const
{
    out = m_values;
}
