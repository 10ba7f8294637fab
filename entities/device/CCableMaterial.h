#pragma once

#include <cstdint>
#include <string>

// One cable type a cable stands for: its type text (a type and size) and
// how many cables of it run along.
class CCableMaterial {
public:
    CCableMaterial() = default;
    CCableMaterial(const std::wstring& strMaterial, std::int32_t nCount) : Material(strMaterial), Count(nCount) {}

    bool operator==(const CCableMaterial&) const = default;

    std::wstring Material;
    std::int32_t Count = 0;
};
