#include "host/platform/ModuleInfo.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace cad {

namespace {

// Raised with every release of the system's modules.
constexpr const wchar_t* kVersion = L"1.0.0.0";

} // namespace

std::wstring moduleFileName(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    std::filesystem::path file(info.dli_fname);
    // The program itself may be listed under the name it was started with.
    if (!file.is_absolute()) {
        std::error_code ec;
        file = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            return {};
    }
    return fromFsPath(file);
}

std::wstring hostVersion()
{
    return kVersion;
}

std::wstring productVersion(const std::wstring& file)
{
    return pathExists(file) ? hostVersion() : std::wstring();
}

} // namespace cad
