/*
 * Keeps a failing callback from unwinding into its caller: a std::exception is printed with its
 * what() text, anything else as unknown, and both answer false.
 */
#include "host/editor/HostErrors.h"

#include "host/editor/CommandLine.h"
#include "host/platform/CodePage.h"

#include <exception>

namespace cad {

bool guarded(const wchar_t* what, const std::function<void()>& code)
{
    try {
        code();
        return true;
    } catch (const std::exception& e) {
        CommandLine::instance().print(L"\n" + std::wstring(what) + L": " + fromUtf8(e.what()) + L"\n");
    } catch (...) {
        CommandLine::instance().print(L"\n" + std::wstring(what) + L": unknown exception\n");
    }
    return false;
}

} // namespace cad
