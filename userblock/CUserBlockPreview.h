#pragma once

#include "appcommon/CPreviewPickerCell.h"

// A place of the block selection dialog: the picker's cell seen along the
// working drawing's active viewport (its direction and twist, centred on
// VIEWCTR).
class CUserBlockPreview : public CPreviewPickerCell {
public:
    CUserBlockPreview();
    ~CUserBlockPreview() override;

    // The picture as the dialog's painting: what a picture of the dialog
    // (a script's render) shows in the place.
    void onPaintSelf(cad::CellCanvas& canvas) override;
};
