#pragma once

#include "host/ui/Control.h"

namespace cad {

// A scroll bar control with a range, a position and a page. The user's
// scrolling reaches the dialog as UiEvent::scroll with the code in key and,
// for a thumb track, the thumb's position in row; the dialog moves the
// position itself (setPos), as the platform's scroll bars leave it to the
// owner.
class CAD_API ScrollBar : public Control {
public:
    // The platform's scroll codes.
    enum Code { lineUp = 0, lineDown = 1, pageUp = 2, pageDown = 3, thumbTrack = 5 };

    ScrollBar();

    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int pos() const { return pos_; }
    // Clamped to the range; returns the previous position.
    int setPos(int pos);
    void setPage(int page) { page_ = page; }
    int page() const { return page_; }

    // A scroll code from the user; a hidden or disabled bar refuses.
    bool userScroll(Code code, int thumb, std::wstring& reason);

    void onPaintSelf(CellCanvas& canvas) override;
    std::wstring describe() const override;

private:
    int min_ = 0, max_ = 0, pos_ = 0, page_ = 0;
};

} // namespace cad
