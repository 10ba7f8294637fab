#pragma once

#include "host/ui/GridCell.h"

#include <vector>

namespace cad {

// A cell edited with a combo box of options. Style kDropDownList (3) takes
// only the options; kDropDown (2) takes any text.
class CAD_API GridCellCombo : public GridCell {
public:
    static constexpr unsigned kSimple = 1;
    static constexpr unsigned kDropDown = 2;
    static constexpr unsigned kDropDownList = 3;

    void setOptions(const std::vector<std::wstring>& options) { options_ = options; }
    const std::vector<std::wstring>& options() const { return options_; }
    void setStyle(unsigned style) { style_ = style; }
    unsigned style() const { return style_; }

    bool validateEdit(const std::wstring& text) const override;
    UiPoint extent() const override;

private:
    std::vector<std::wstring> options_;
    unsigned style_ = kDropDown;
};

} // namespace cad
