#pragma once

// The shared control's header names the vector type without declaring it.
#include "host/geometry/Vector3d.h"

#include "common/base/CGsPreviewCtrl.h"

// A place of the block selection dialog: the shared preview seen along the
// working drawing's active viewport (its direction and twist, centred on
// VIEWCTR), its red frame repainted while selected, and a click on a
// selectable place reported to the dialog.
class CUserBlockPreview : public CGsPreviewCtrl {
public:
    CUserBlockPreview();
    ~CUserBlockPreview() override;

    void SetIsForSelectDwgFileDlg(bool bSelectable);
    void onLButtonDown(cad::UiPoint point) override;
    // The picture as the dialog's painting: what a picture of the dialog
    // (a script's render) shows in the place.
    void onPaintSelf(cad::CellCanvas& canvas) override;

private:
    bool m_bSelectable = false;
};
