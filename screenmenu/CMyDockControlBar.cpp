#include "screenmenu/CMyDockControlBar.h"

#include "host/platform/CommandLineOutput.h"

CMyDockControlBar::~CMyDockControlBar() = default;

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
