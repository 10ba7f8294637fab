/*
 * Shows the launcher's messages; a refused step is also reported to the run's count once its box
 * returns.
 */
#include "launcher/LauncherMessage.h"

#include "host/platform/Refusals.h"
#include "host/ui/MessageBox.h"

void ShowLauncherMessage(const std::wstring& text)
{
    cad::MessageBox::show(text, L"cadlauncher", cad::MessageBox::ok);
}

void RefuseLauncherStep(const std::wstring& text, const std::wstring& notDone)
{
    ShowLauncherMessage(text);
    cad::Refusals::report(notDone);
}
