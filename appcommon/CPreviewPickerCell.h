#pragma once

#include "common/base/CGsPreviewCtrl.h"

// A cell of a preview picker's page (CPreviewPickerDlg): a press on a cell
// marked for the picker selects it and lets the picker take the selection;
// an unmarked cell does nothing on a press. A selected cell keeps its red
// frame through every repaint (the window's first paint, a new preview
// after a page turn or a reload), so the cell chosen always shows.
class CPreviewPickerCell : public CGsPreviewCtrl {
public:
    CPreviewPickerCell();
    ~CPreviewPickerCell() override;

    void SetIsForSelectDwgFileDlg(bool bForPicker);
    void onLButtonDown(cad::UiPoint point) override;

private:
    bool m_bPickerCell = false;
};
