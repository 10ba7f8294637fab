/*
 * Turns a press on a preview cell into the selection of the device picker that owns it.
 */
#include "plan/device/CDevicePreviewCell.h"

#include "plan/device/CSelectDeviceDlg.h"

CDevicePreviewCell::CDevicePreviewCell() { SetKeepsFrame(true); }

CDevicePreviewCell::~CDevicePreviewCell() = default;

void CDevicePreviewCell::SetIsForSelectDwgFileDlg(bool bForPicker)
{
    m_bPickerCell = bForPicker;
    CGsPreviewCtrl::SetIsForSelectDwgFileDlg(bForPicker);
}

void CDevicePreviewCell::onLButtonDown(cad::UiPoint)
{
    if (!m_bPickerCell)
        return;
    auto* pPicker = dynamic_cast<CSelectDeviceDlg*>(dialog());
    // The old selection goes first, or it would take this cell's with it; the picker updates once
    // the new one stands.
    if (pPicker)
        pPicker->ClearCellSelection();
    SetSelected(true);
    if (pPicker)
        pPicker->UpdateSelection();
}
