/*
 * Turns the recorded drawing operations into one line of text, in the order they were drawn.
 */
#include "host/ui/CellCanvas.h"

namespace cad {

std::wstring CellCanvas::summary() const
{
    std::wstring out;
    for (const auto& item : items_) {
        std::wstring piece;
        switch (item.op) {
        case Op::text: piece = item.text; break;
        case Op::pushButton: piece = L"[button]"; break;
        case Op::checkBox: piece = item.state == 1 ? L"[x]" : item.state == 2 ? L"[-]" : L"[ ]"; break;
        case Op::sizeGrip: piece = L"[grip]"; break;
        case Op::image: piece = L"[image]"; break;
        default: break;
        }
        // Fills, dotted lines and empty texts add nothing, not even a space: a fill, the text "A"
        // and a box in state 1 give "A [x]".
        if (!piece.empty())
            out += (out.empty() ? L"" : L" ") + piece;
    }
    return out;
}

} // namespace cad
