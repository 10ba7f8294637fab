/*
 * Carries the properties of one cell in a single record, together with the cell's address and a
 * mask of the fields that take part.
 */
#pragma once

#include "host/ui/ColorRef.h"

#include <cstdint>
#include <string>

namespace cad {

// The record of Grid::setItem / getItem: the mask says which fields count.
struct GridItem {
    // Each flag is a separate bit, so they combine with |: kText | kState is 0x9.
    static constexpr unsigned kText = 0x1;
    static constexpr unsigned kImage = 0x2;
    static constexpr unsigned kData = 0x4;
    static constexpr unsigned kState = 0x8;
    static constexpr unsigned kBkColor = 0x10;
    static constexpr unsigned kFgColor = 0x20;
    static constexpr unsigned kFormat = 0x40;
    static constexpr unsigned kMargin = 0x100;

    // Starts at 0, so a field that is filled in counts only once its bit is set too.
    unsigned mask = 0;
    int row = 0;
    int col = 0;
    unsigned state = 0;
    int image = -1;
    std::wstring text;
    std::uintptr_t data = 0;
    ColorRef bkColor = kDefaultColor;
    ColorRef fgColor = kDefaultColor;
    unsigned format = 0;
    int margin = 0;
};

} // namespace cad
