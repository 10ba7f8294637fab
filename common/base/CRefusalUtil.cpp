#include "common/base/CRefusalUtil.h"

#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Refusals.h"
#include "host/ui/MessageBox.h"

namespace {

// The command that refused (the innermost one running), so that the run's
// log says which line of a script did not do its work.
std::wstring RunningCommand()
{
    cad::TypedValue names;
    if (cad::getVar(L"CMDNAMES", names) != cad::rt::normal || !names.isText())
        return {};
    const std::wstring& text = names.asText();
    return text.substr(text.find_last_of(L'\'') + 1);
}

// A text said on the command line, as a line of the run's log.
std::wstring WithoutLeadingLineFeeds(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L'\n');
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

} // namespace

void CRefusalUtil::ShowBox(const std::wstring& text, const std::wstring& notDone)
{
    cad::MessageBox::show(text, L"", cad::MessageBox::ok);
    Report(notDone);
}

void CRefusalUtil::ShowBox(const std::wstring& text)
{
    ShowBox(text, text);
}

void CRefusalUtil::Print(const std::wstring& text, const std::wstring& notDone)
{
    cad::printToCommandLine(text);
    Report(notDone);
}

void CRefusalUtil::Print(const std::wstring& text)
{
    Print(text, WithoutLeadingLineFeeds(text));
}

void CRefusalUtil::PrintUnwritten(const std::wstring& path, const std::wstring& notDone)
{
    Print(L"\n无法写入文件" + path + L".", notDone + L": " + path + L" could not be written");
}

void CRefusalUtil::Report(const std::wstring& notDone)
{
    const std::wstring command = RunningCommand();
    cad::Refusals::report(command.empty() ? notDone : command + L": " + notDone);
}
