#pragma once

#include <string>
#include <vector>

// One cable of a link in the wiring plan drawing.
class CBasJhpxtCable {
public:
    std::wstring name;
    std::wstring spec;
    int count = 0;

    // The items of a link's cable text ("name,spec,count;..."): empty items
    // and empty pieces dropped, an item of other than three pieces skipped.
    static std::vector<CBasJhpxtCable> Parse(const std::wstring& cablesText);
    // "spec(Nm)" per cable, N the hop length times the count rounded up,
    // joined by ",".
    static std::wstring Label(const std::vector<CBasJhpxtCable>& cables, double dHopLength);
};
