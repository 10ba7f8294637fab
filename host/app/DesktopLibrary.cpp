#include "host/app/DesktopLibrary.h"

#include "host/desktop/DesktopSession.h"
#include "host/platform/CodePage.h"

#include <dlfcn.h>

namespace cad {

std::unique_ptr<DesktopSession> openDesktopSession(const std::wstring& screenshotPath, std::wstring& reason)
{
    // Found beside the program, through its run path. Never unloaded: Qt
    // keeps state until the process ends.
    constexpr const char* kLibrary = "libcadhost_desktop.so";
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    const auto entry = library ? reinterpret_cast<DesktopEntry>(dlsym(library, kDesktopEntry)) : nullptr;
    if (!entry) {
        const char* error = dlerror();
        reason = L"cannot load the window's library: " + fromUtf8(error ? error : kLibrary);
        return nullptr;
    }
    return std::unique_ptr<DesktopSession>(entry(screenshotPath, reason));
}

} // namespace cad
