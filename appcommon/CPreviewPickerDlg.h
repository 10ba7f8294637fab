#pragma once

#include "appcommon/CPreviewPickerCell.h"
#include "appcommon/CPreviewPickerPage.h"

#include "host/ui/Dialog.h"

#include <array>

// A dialog that offers its items as previews, a page of cells at a time:
// it adds the cells (members of the dialog that derives from it) to the
// page, lets a press mark one cell only, and confirms as OK does on a double
// click on a cell or on the page's area between the cells.
class CPreviewPickerDlg : public cad::Dialog {
public:
    static constexpr int kPageSize = CPreviewPickerPage::kSize;

    ~CPreviewPickerDlg() override;

    // A press on a cell: every cell loses its mark (ClearPreviewSelection),
    // then the pressed one is marked and the dialog takes the choice
    // (OnPreviewSelected).
    void OnCellPressed(CPreviewPickerCell& cell);
    void ClearPreviewSelection();
    virtual void OnPreviewSelected() = 0;

    bool preTranslateMessage(cad::UiMessage& message) override;

    int GetPageStart() const { return m_page.Start(); }

protected:
    // The cells' control ids run from nFirstCellId, place 0 first.
    CPreviewPickerDlg(int nIdd, cad::Dialog* pParent, int nFirstCellId);

    // Lays the page out for the window and adds the cells, showing nothing.
    template <class Cell>
    void CreateCells(std::array<Cell, kPageSize>& cells)
    {
        m_page.Layout(windowRect());
        for (int place = 0; place < kPageSize; ++place)
            AddCell(cells[place], place);
    }
    // The place of the cell the last press marked, framed again; -1 when
    // no cell is marked.
    int MarkedPlace();

    CPreviewPickerPage m_page;

private:
    void AddCell(CPreviewPickerCell& cell, int place);

    int m_nFirstCellId;
    std::array<CPreviewPickerCell*, kPageSize> m_cells{};
};
