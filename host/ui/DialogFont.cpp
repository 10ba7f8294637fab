/*
 * Measures text by summing fixed character widths, starting over at each newline.
 */
#include "host/ui/DialogFont.h"

#include <algorithm>

namespace cad {

int DialogFont::textWidth(const std::wstring& text)
{
    int width = 0, widest = 0;
    for (wchar_t c : text) {
        if (c == L'\n') {
            widest = std::max(widest, width);
            width = 0;
            continue;
        }
        width += c < 0x80 ? 6 : 12;
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, width);
}

} // namespace cad
