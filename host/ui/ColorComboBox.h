#pragma once

#include "host/ui/Control.h"
#include "host/ui/ColorRef.h"

#include <vector>

namespace cad {

// The host's colour combo: a current colour index (0 by block, 1..255,
// 256 by layer), a list of recently used indexes and the palette colour of
// any index. Styles "noblock" and "nolayer" leave out by block and by layer.
class CAD_API ColorComboBox : public Control {
public:
    ColorComboBox();

    int currentColor() const { return current_; }
    // False for an index the box does not offer.
    bool setCurrentColor(int index);
    void addRecentColor(int index);
    const std::vector<int>& recentColors() const { return recent_; }
    bool offers(int index) const;
    static ColorRef colorFromIndex(int index);
    // "红", "黄", ... for 1..7, "ByBlock", "ByLayer", else the number.
    static std::wstring colorName(int index);

    bool userSelect(int index, std::wstring& reason);

    std::wstring text() const override { return colorName(current_); }
    std::wstring describe() const override;

private:
    int current_ = 7;
    std::vector<int> recent_;
};

} // namespace cad
