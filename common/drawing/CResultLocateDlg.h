#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/commands/ResultRow.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <set>
#include <string>
#include <vector>

// The modeless result list (dialog 201): a grid of rows, each tied to
// entities and a place in the drawing, with locate, previous and next. One
// such window exists at a time; CResultLocateUtil shows it.
class VRELCOMMONLIB_API CResultLocateDlg : public cad::Dialog {
public:
    static constexpr int IDD = 201;

    CResultLocateDlg();
    ~CResultLocateDlg() override;

    // The one open window, null when none is open.
    static CResultLocateDlg* s_pOpenWindow;

    void SetRows(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows);
    // Rows (0-based into the rows) written in red.
    void SetHighlightRows(const std::vector<int>& rows);
    // Client size in pixels; a width of 0 keeps the template's size.
    void SetSize(int nWidth, int nHeight);
    // Previous and next skip the rows that are not highlighted.
    void SetHighlightOnly(bool bHighlightOnly) { m_bHighlightOnly = bHighlightOnly; }
    // Fills the open window from the rows again.
    void Refresh();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onCancel() override;
    void postNcDestroy() override;
    bool onKeepFocus() override { return true; }

    void OnLocate();
    void OnPrevious();
    void OnNext();

private:
    void ApplySize();
    void FillGrid();
    // Moves the selection one row up (-1) or down (1), to the next
    // highlighted row when only those count, and locates it.
    void Step(int nDirection);
    void SelectAndLocate(int nGridRow);
    void Locate(const ResultRow& row);

    cad::Grid m_grid;
    std::wstring m_strCount;
    std::vector<std::wstring> m_headers;
    std::vector<ResultRow> m_rows;
    std::set<int> m_highlightRows;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bHighlightOnly = false;
};
