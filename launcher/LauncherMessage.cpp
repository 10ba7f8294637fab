#include "launcher/LauncherMessage.h"

#include "host/ui/MessageBox.h"

void ShowLauncherMessage(const std::wstring& text)
{
    cad::MessageBox::show(text, L"cadlauncher", cad::MessageBox::ok);
}
