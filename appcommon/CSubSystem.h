#pragma once

#include <cstdint>
#include <string>

// One sub-system of the built-in table: code 1 to 16, or 0 for none. The
// second name is the mixed-case form some lists show (Fas for FAS).
class CSubSystem
{
public:
    CSubSystem() = default;
    CSubSystem(std::int32_t code, std::wstring name, std::wstring secondName);

    bool operator==(const CSubSystem&) const = default;

    std::int32_t m_nCode = 0;
    std::wstring m_strName;
    std::wstring m_strSecondName;
};
