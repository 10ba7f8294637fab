#pragma once

#include <cstdint>
#include <string>

// One line of a multi-item label: a cable or a protection material with its
// count, specification, length and unit, or a plain text. The label entity
// files every field but the remark and the sub-system name, which live only
// in memory.
class CDimensionItem {
public:
    // The line shown: the text alone for plain-text items and for kinds other
    // than "线缆" and "防护材料"; otherwise "count*spec-length unit", the
    // material name standing in for an empty spec and the length rounded.
    std::wstring GetText() const;

    std::wstring m_strText;
    std::wstring m_strMaterialName;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    double m_dLength = 0.0;
    std::int32_t m_nCount = 0;
    std::wstring m_strRemark;
    std::wstring m_strKind;
    bool m_bPlainText = false;
    std::wstring m_strSubSystemName;
};
