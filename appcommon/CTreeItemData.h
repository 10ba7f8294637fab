#pragma once

#include <cstdint>
#include <string>

// What a tree item of OstrelTreeCtrl carries besides its label and images:
// a 64-bit value (the callers keep an object id there) and a text.
class CTreeItemData {
public:
    CTreeItemData() = default;
    CTreeItemData(std::uint64_t value, const std::wstring& text) : m_nValue(value), m_strText(text) {}

    std::uint64_t m_nValue = 0;
    std::wstring m_strText;
};
