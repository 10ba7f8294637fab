#pragma once

#include "appcommon/CCommand.h"

namespace mainmodule {

// ListWcQuantities: the take-off options, a region (a window, a picked
// polyline or one drawn on the spot), the quantities of everything in it,
// and the region table of them with the options recorded on it. A region
// the command made is erased again; a picked one stays, closed.
class CListQuantitiesCmd : public CCommand {
public:
    CListQuantitiesCmd();
    ~CListQuantitiesCmd() override;

    void Execute() override;
};

} // namespace mainmodule
