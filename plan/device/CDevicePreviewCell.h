#pragma once

#include "common/base/CGsPreviewCtrl.h"

// A preview cell of the device picker: a press on a cell marked for the
// picker selects it and lets the picker take the selection; an unmarked
// cell does nothing on a press. A selected cell keeps its red frame through
// every repaint (the window's first paint, a new preview after a page turn
// or a reload), so the cell chosen always shows. The library's own DWG
// picker keeps its cells.
class CDevicePreviewCell : public CGsPreviewCtrl {
public:
    CDevicePreviewCell();
    ~CDevicePreviewCell() override;

    void SetIsForSelectDwgFileDlg(bool bForPicker);
    void onLButtonDown(cad::UiPoint point) override;

private:
    bool m_bPickerCell = false;
};
