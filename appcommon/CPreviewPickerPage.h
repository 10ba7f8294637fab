#pragma once

#include "host/ui/UiRect.h"

#include <cstddef>
#include <optional>

// The page of a picker dialog that shows its items as previews, sixteen at
// a time in four rows of four: where the places lie in the dialog's window,
// which item each place shows, and whether the page can be turned.
class CPreviewPickerPage {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 4;
    static constexpr int kSize = kRows * kColumns;

    // Lays the places out for the window: drawn for one of 546 x 381
    // pixels and scaled to it, the gaps scaled with the screen's pixel
    // density.
    void Layout(const cad::UiRect& window);
    // Place 0 top left, row by row.
    cad::UiRect PlaceRect(int place) const;
    // Within the places' area, the gaps between them included.
    bool Contains(cad::UiPoint point) const;

    // The position of the page's first place in the item list.
    int Start() const { return m_nStart; }
    void ShowFirst() { m_nStart = 0; }
    // Forward (1) or back (-1) by a page.
    void Turn(int pages) { m_nStart += pages * kSize; }
    bool HasPrevious() const { return m_nStart != 0; }
    bool HasNext(std::size_t itemCount) const;
    // The list position of the item a place shows; none for a place off
    // the page or beyond the items.
    std::optional<std::size_t> ItemAt(int place, std::size_t itemCount) const;

private:
    int m_nStart = 0;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nGap = 0;
};
