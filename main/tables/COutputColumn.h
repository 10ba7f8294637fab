#pragma once

#include <cstdint>
#include <map>
#include <string>

// One column of a quantity table that is output: its header, the number
// pattern of its values ("0", "0.0" ... up to eight decimals) and its text
// alignment (0 left, 1 centre, 2 right, the cell's alignment values).
class COutputColumn {
public:
    COutputColumn() = default;
    COutputColumn(std::int32_t nKey, const std::wstring& strName, const std::wstring& strPrecision,
                  std::int32_t nAlignment);
    virtual ~COutputColumn();
    COutputColumn(const COutputColumn&) = default;
    COutputColumn& operator=(const COutputColumn&) = default;
    bool operator==(const COutputColumn&) const = default;

    std::int32_t m_nKey = 0;
    std::wstring m_strName;
    std::wstring m_strPrecision;
    std::int32_t m_nAlignment = 0;
};

// The output columns by the 0-based index of the table column; a column
// whose index is absent is not output.
using COutputColumnMap = std::map<int, COutputColumn>;
