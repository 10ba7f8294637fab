/*
 * Puts the text before the person first, in the command line or a box, then hands it to the host's
 * refusal report under the command's name.
 */
#include "compare/CCompareRefusal.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Refusals.h"
#include "host/ui/MessageBox.h"

namespace {

void ReportAsCommands(const std::wstring& command, const std::wstring& text)
{
    // "\nNo pair" of command X is reported as "X: No pair". A text of line feeds alone must be
    // caught, since substr throws on npos.
    const size_t first = text.find_first_not_of(L'\n');
    cad::Refusals::report(command + L": " + (first == std::wstring::npos ? std::wstring() : text.substr(first)));
}

} // namespace

void CCompareRefusal::Say(const std::wstring& command, const std::wstring& text)
{
    cad::printToCommandLine(text);
    ReportAsCommands(command, text);
}

void CCompareRefusal::Show(const std::wstring& command, const std::wstring& text)
{
    cad::MessageBox::show(text, L"", cad::MessageBox::ok);
    ReportAsCommands(command, text);
}
