/*
 * Turns a press on a cell marked for the picker into a selection.
 */
#include "appcommon/CPreviewPickerCell.h"

#include "appcommon/CPreviewPickerDlg.h"

CPreviewPickerCell::CPreviewPickerCell() { SetKeepsFrame(true); }

CPreviewPickerCell::~CPreviewPickerCell() = default;

void CPreviewPickerCell::SetIsForSelectDwgFileDlg(bool bForPicker)
{
    m_bPickerCell = bForPicker;
    CGsPreviewCtrl::SetIsForSelectDwgFileDlg(bForPicker);
}

void CPreviewPickerCell::onLButtonDown(cad::UiPoint)
{
    if (!m_bPickerCell)
        return;
    // The picker has to unmark its other cells first; under any other dialog the cell just selects
    // itself.
    if (auto* pPicker = dynamic_cast<CPreviewPickerDlg*>(dialog()))
        pPicker->OnCellPressed(*this);
    else
        SetSelected(true);
}
