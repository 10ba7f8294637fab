/*
 * Formats texts and passes them to the sink when one is set, otherwise to the command line;
 * setting an empty function brings the command line back.
 */
#include "host/editor/CommandLineOutput.h"

#include "host/editor/CommandLine.h"
#include "host/platform/Format.h"

#include <cstdarg>

namespace cad {

namespace {

// A local static is built on first use, so static initialisers elsewhere can set it.
std::function<void(const std::wstring&)>& sink()
{
    static std::function<void(const std::wstring&)> s;
    return s;
}

} // namespace

void printToCommandLine(const std::wstring& text)
{
    if (sink())
        sink()(text);
    else
        CommandLine::instance().print(text);
}

void setCommandLineSink(std::function<void(const std::wstring&)> s) { sink() = std::move(s); }

void print(const wchar_t* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const std::wstring text = vformat(format, args);
    va_end(args);
    printToCommandLine(text);
}

} // namespace cad
