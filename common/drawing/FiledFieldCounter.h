#pragma once

#include <cstddef>
#include <cstdint>

// Counts the filed items a record of a version holds, by walking the same
// field list as the writer and the reader, so that a reader can check a
// count of records against the items left without keeping the number of
// items per record a second time. Every field counts as one item.
class FiledFieldCounter {
public:
    explicit FiledFieldCounter(std::uint16_t version) : m_version(version) {}

    // Const, as the walks take their visitor: the count is the walk's result.
    template <class Field> void operator()(std::uint16_t since, const Field&) const
    {
        m_nItems += since <= m_version ? 1 : 0;
    }

    std::size_t Items() const { return m_nItems; }

private:
    std::uint16_t m_version;
    mutable std::size_t m_nItems = 0;
};
