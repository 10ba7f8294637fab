/*
 * Hosts the system relation page in a single tab, keeps it sized to the tab control and passes
 * tree requests on to it. Rebuilding, updating and clearing are dropped while the page is not
 * open. Changes can instead be marked first and brought into the tree later, so several marks can
 * share one update.
 */
#include "plan/wiring/CLeftBarSheet.h"

#include "plan/shell/ResizableAnchors.h"

#include "host/editor/InputEvents.h"
#include "host/ui/DataExchange.h"
#include "host/ui/Keys.h"

namespace {

// What the tab control's own strip and border take from its client area.
constexpr int kPageWidthMargin = 6;
constexpr int kPageHeightMargin = 25;

} // namespace

CLeftBarSheet::CLeftBarSheet() : CResizeableTabMainDialog(IDD) {}

CLeftBarSheet::~CLeftBarSheet() = default;

void CLeftBarSheet::doDataExchange(cad::DataExchange& dx)
{
    dx.control(IDC_TAB, m_tab);
}

bool CLeftBarSheet::preTranslateMessage(cad::UiMessage& message)
{
    if (message.kind == cad::UiMessageKind::keyDown &&
        (message.key == cad::Keys::kEscape || message.key == cad::Keys::kReturn)) {
        // Returning true after passing the key on stops it here, so the dialog does not also take
        // it as Cancel or OK.
        cad::InputEvents::keyToCommandLine(message.key);
        return true;
    }
    return CResizeableTabMainDialog::preTranslateMessage(message);
}

bool CLeftBarSheet::onInitDialog()
{
    CResizeableTabMainDialog::onInitDialog();
    addTab(IDC_TAB, 0, L"系统", CSystemRelationPage::IDD, m_page);
    setActiveTab(IDC_TAB, 0);
    // The page has to be added first, as LayoutPage does nothing until it is open.
    LayoutPage();
    AddControlLayout(IDC_TAB, ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_RIGHT);
    return true;
}

void CLeftBarSheet::onCancel() {}

void CLeftBarSheet::onSize(cad::SizeKind kind, int width, int height)
{
    CResizeableTabMainDialog::onSize(kind, width, height);
    // The base class goes first, so that the tab control has its new size when the page is
    // measured against it.
    LayoutPage();
}

void CLeftBarSheet::LayoutPage()
{
    if (!m_page.isOpen())
        return;
    const cad::UiRect tab = m_tab.rect();
    // A tab control of 400 by 600 gives a page of 394 by 575.
    m_page.resize(tab.width() - kPageWidthMargin, tab.height() - kPageHeightMargin);
}

void CLeftBarSheet::RefreshSystemRelationPage()
{
    if (m_page.isOpen())
        m_page.RequestRebuild();
}

void CLeftBarSheet::UpdateSystemRelationPage()
{
    if (m_page.isOpen())
        m_page.UpdateTree();
}

void CLeftBarSheet::MarkSystemRelationPageStale()
{
    // The mark is passed on even while the page is not open; acting on it waits for
    // UpdateStaleSystemRelationPage, which does ask.
    m_page.MarkStale();
}

void CLeftBarSheet::UpdateStaleSystemRelationPage()
{
    if (m_page.isOpen())
        m_page.UpdateIfStale();
}

void CLeftBarSheet::ClearSystemRelationPage()
{
    if (m_page.isOpen())
        m_page.ClearTree();
}
