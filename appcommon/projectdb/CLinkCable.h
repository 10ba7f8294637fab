#pragma once

#include <string>

// One item of a device link's cables: cable type, specification, count.
class CLinkCable {
public:
    std::wstring type;
    std::wstring spec;
    int count = 0;
};
