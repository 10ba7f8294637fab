/*
 * Shows rows in the one result window and closes it again. Both forms of ShowResultLocateDlg go
 * through Show, which sets the rows, applies the caller's settings through a callback and then
 * refreshes the open window or creates a new one. The pointer s_pOpenWindow decides which happens
 * and is kept in step here on creation, failure and closing.
 */
#include "common/drawing/CResultLocateUtil.h"

#include "common/drawing/CResultLocateDlg.h"
#include "host/ui/ResourceScope.h"

#include <functional>

namespace {

// The open window with the rows, made when none is open; a window already
// open is filled again and brought forward rather than made twice.
void Show(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows,
          const std::function<void(CResultLocateDlg&)>& configure)
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CResultLocateDlg*& window = CResultLocateDlg::s_pOpenWindow;
    if (window) {
        window->SetRows(headers, rows);
        configure(*window);
        window->Refresh();
        window->bringToFront();
        return;
    }
    auto* created = new CResultLocateDlg();
    created->SetRows(headers, rows);
    configure(*created);
    // window is a reference to s_pOpenWindow, so this publishes the dialog before create runs; a
    // failed create has to set it back to null before the delete.
    window = created;
    if (!created->create()) {
        window = nullptr;
        delete created;
        return;
    }
    created->show(true);
}

} // namespace

CResultLocateUtil::~CResultLocateUtil() = default;

void CResultLocateUtil::ShowResultLocateDlg(const std::vector<std::wstring>& headers,
                                            const std::vector<ResultRow>& rows)
{
    Show(headers, rows, [](CResultLocateDlg&) {});
}

void CResultLocateUtil::ShowResultLocateDlg(const std::vector<std::wstring>& headers,
                                            const std::vector<ResultRow>& rows, const std::vector<int>& highlightRows,
                                            int nWidth, int nHeight, bool bHighlightOnly)
{
    Show(headers, rows, [&](CResultLocateDlg& window) {
        window.SetHighlightRows(highlightRows);
        if (nWidth > 0)
            window.SetSize(nWidth, nHeight);
        window.SetHighlightOnly(bHighlightOnly);
    });
}

void CResultLocateUtil::CloseResultLocateDlg()
{
    CResultLocateDlg* window = CResultLocateDlg::s_pOpenWindow;
    if (!window)
        return;
    // Cleared first, so code that runs during destroy no longer finds the window through
    // s_pOpenWindow.
    CResultLocateDlg::s_pOpenWindow = nullptr;
    window->destroy();
    delete window;
}

