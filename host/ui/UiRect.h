#pragma once

namespace cad {

struct UiPoint {
    int x = 0, y = 0;
    bool operator==(const UiPoint&) const = default;
};

// A width and a height in pixels.
struct UiSize {
    int width = 0, height = 0;
    bool operator==(const UiSize&) const = default;
};

// A window rectangle in pixels; right and bottom are exclusive.
struct UiRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(UiPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    UiPoint center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    UiSize size() const { return {width(), height()}; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const UiRect&) const = default;
};

} // namespace cad
