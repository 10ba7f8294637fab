#pragma once

#include "plan/shell/CTextStyleChoice.h"

#include "host/ui/ComboBox.h"

class CIniKeyTable;

namespace cad {
class DataExchange;
}

// The text part that the device and lead-symbol display styles and the
// annotation text style share: the style list (465), the paper height (386)
// and the width factor (615) with the limits each dialog allows. The owner
// keeps the values in its settings section through AddKeys.
class CTextStyleSection {
public:
    struct Limits {
        double dMaxHeight;
        double dMinWidthFactor;
        double dMaxWidthFactor;
    };

    CTextStyleSection(const CTextStyleChoice& defaults, const Limits& limits);
    ~CTextStyleSection();

    // The drawing's text styles in the list.
    void FillStyles();
    // Selects the kept style, the first one when the drawing lacks it; a
    // style without a name leaves the list as it is unless
    // bFirstWhenUnnamed.
    void ShowStyle(bool bFirstWhenUnnamed);
    void Exchange(cad::DataExchange& dx);
    // The style chosen in the list becomes the kept one; at OK.
    void TakeChosenStyle();
    // The style under szStyleKey, then "textHeight" and "widthFactor" with
    // two decimals.
    CIniKeyTable& AddKeys(CIniKeyTable& keys, const wchar_t* szStyleKey);

    const CTextStyleChoice& Choice() const { return m_choice; }

private:
    CTextStyleChoice m_choice;
    Limits m_limits;
    cad::ComboBox m_styleCombo;
};
