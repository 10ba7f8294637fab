/*
 * Passes text to one of two replaceable receivers, the sink before the writer, and drops it when
 * neither is set.
 */
#include "host/platform/CommandLineOutput.h"

#include "host/platform/Format.h"

#include <cstdarg>

namespace cad {

namespace {

using TextWriter = std::function<void(const std::wstring&)>;

TextWriter& sink()
{
    // Built on first use, so a setter that runs while another unit's statics are being initialised
    // still finds it ready.
    static TextWriter s;
    return s;
}

TextWriter& writer()
{
    static TextWriter w;
    return w;
}

} // namespace

void printToCommandLine(const std::wstring& text)
{
    if (sink())
        sink()(text);
    else if (writer())
        writer()(text);
}

void setCommandLineSink(std::function<void(const std::wstring&)> s) { sink() = std::move(s); }

void setCommandLineWriter(std::function<void(const std::wstring&)> w) { writer() = std::move(w); }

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
