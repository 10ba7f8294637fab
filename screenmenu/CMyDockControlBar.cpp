/*
 * Hosts the menu dialog inside the dock panel: onCreate makes it and hands it over as content, and
 * sizeChanged refits it.
 */
#include "screenmenu/CMyDockControlBar.h"

#include "screenmenu/CMenuDlg.h"

#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

namespace {

constexpr cad::UiRect kMenuDialogRect{0, 0, 150, 470};

} // namespace

CMyDockControlBar::CMyDockControlBar() = default;

CMyDockControlBar::~CMyDockControlBar()
{
    // The window is destroyed here, before the member's own release deletes the dialog object.
    if (m_pMenuDlg)
        m_pMenuDlg->destroy();
}

int CMyDockControlBar::onCreate()
{
    if (cad::DockPanel::onCreate() < 0)
        return -1;
    cad::ResourceScope resources(cad::thisModuleResources());
    auto dialog = std::make_unique<CMenuDlg>();
    // Returning 0 keeps the bar alive; the member stays null, which sizeChanged and the destructor
    // test for.
    if (!dialog->create())
        return 0;
    dialog->show(true);
    dialog->setWindowPos(kMenuDialogRect);
    m_pMenuDlg = std::move(dialog);
    setContent(m_pMenuDlg.get());
    return 0;
}

void CMyDockControlBar::sizeChanged(const cad::UiRect& rect, bool, int)
{
    if (!m_pMenuDlg)
        return;
    // A bar of 0, 0, 150, 470 gives the dialog 4, 4, 146, 465.
    m_pMenuDlg->setWindowPos({rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 5});
    m_pMenuDlg->invalidate();
}

bool CMyDockControlBar::Create(const std::wstring& title)
{
    if (!create(title))
        return false;
    setToolId(kToolId);
    return true;
}

void CMyDockControlBar::onClosing()
{
    cad::print(L"\n屏幕菜单被关闭, 执行ShowScreenMenu命令重新显示屏幕菜单.\n");
}
