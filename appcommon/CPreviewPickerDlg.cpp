/*
 * Runs a page of preview cells as a single choice. AddCell registers each cell under its place, a
 * press then reaches OnCellPressed, which moves the mark and tells the derived dialog, and a
 * double click confirms through onOK. The mark lives in the cells themselves, so MarkedPlace has
 * to search them.
 */
#include "appcommon/CPreviewPickerDlg.h"

#include "common/base/CAppDirectoryUtil.h"
#include "host/ui/UiMessage.h"

CPreviewPickerDlg::CPreviewPickerDlg(int nIdd, cad::Dialog* pParent, int nFirstCellId)
    : cad::Dialog(nIdd, pParent), m_nFirstCellId(nFirstCellId)
{
}

CPreviewPickerDlg::~CPreviewPickerDlg() = default;

void CPreviewPickerDlg::AddCell(CPreviewPickerCell& cell, int place)
{
    cell.setStyle(L"notify", true);
    cell.setStyle(L"sunken", true);
    cell.SetIsForSelectDwgFileDlg(true);
    cell.show(true);
    addControl(cell, m_nFirstCellId + place, m_page.PlaceRect(place));
    cell.Init(ThisModuleInstance(), true);
    cell.SetDwgFile(nullptr);
    m_cells[place] = &cell;
}

void CPreviewPickerDlg::OnCellPressed(CPreviewPickerCell& cell)
{
    // Clearing covers the pressed cell too, so it must come before the marking.
    ClearPreviewSelection();
    cell.SetSelected(true);
    OnPreviewSelected();
}

void CPreviewPickerDlg::ClearPreviewSelection()
{
    for (CPreviewPickerCell* pCell : m_cells)
        if (pCell)
            pCell->SetSelected(false);
}

int CPreviewPickerDlg::MarkedPlace()
{
    for (int place = 0; place < kPageSize; ++place) {
        if (m_cells[place] && m_cells[place]->IsSelected()) {
            m_cells[place]->SetSelected(true);
            return place;
        }
    }
    return -1;
}

bool CPreviewPickerDlg::preTranslateMessage(cad::UiMessage& message)
{
    if (message.kind != cad::UiMessageKind::lButtonDblClk)
        return false;
    const int place = message.controlId - m_nFirstCellId;
    const bool onCell = place >= 0 && place < kPageSize;
    if (!onCell && !(message.controlId == 0 && m_page.Contains(message.point)))
        return false;
    // A double click begins with a press, which marks the cell under it.
    CPreviewPickerCell* pCell = onCell ? m_cells[place] : nullptr;
    // A cell already marked is not pressed again, which would run OnPreviewSelected a second time.
    if (pCell && !pCell->IsSelected())
        pCell->onLButtonDown(message.point);
    // When updateData fails the dialog stays open, yet the double click still counts as handled.
    if (updateData(true))
        onOK();
    return true;
}
