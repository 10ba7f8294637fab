#pragma once

#include <array>
#include <string>
#include <vector>

// The cable text of a device link: "type,spec,count" items joined by ";"
// with none after the last (RVV,2*1.5,2;SYV,75-5,1). It has no escape: a
// type or spec holding "," or ";" cannot be stored.
class CLinkCableTextUtil {
public:
    using Item = std::array<std::wstring, 3>;  // type, spec, count as typed

    static std::wstring Join(const std::vector<Item>& items);
};
