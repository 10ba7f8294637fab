/*
 * Tells the person with a box and cad::Refusals with "command: text"; the box shows the text
 * without the command.
 */
#include "userblock/CUserBlockRefusal.h"

#include "host/platform/Refusals.h"
#include "host/ui/MessageBox.h"

void CUserBlockRefusal::Show(const std::wstring& command, const std::wstring& text)
{
    cad::MessageBox::show(text);
    Report(command, text);
}

void CUserBlockRefusal::Report(const std::wstring& command, const std::wstring& text)
{
    cad::Refusals::report(command + L": " + text);
}
