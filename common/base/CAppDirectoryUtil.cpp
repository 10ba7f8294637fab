/*
 * Derives a module's folder and the application folder from its file name by cutting at the last
 * separator, once for the first and twice for the second.
 */
#include "common/base/CAppDirectoryUtil.h"

#include "host/platform/ModuleInfo.h"
#include "host/platform/Path.h"

namespace {

// The path cut before its last separator; empty without one.
std::wstring CutAtLastSeparator(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

} // namespace

CAppDirectoryUtil::~CAppDirectoryUtil() = default;

std::wstring CAppDirectoryUtil::GetCurrentFullName(const void* module)
{
    return cad::moduleFileName(module);
}

std::wstring CAppDirectoryUtil::GetCurrentDirectoryW(const void* module)
{
    return CutAtLastSeparator(GetCurrentFullName(module));
}

std::wstring CAppDirectoryUtil::GetParentDirectory(const void* module)
{
    // For /opt/app/Sys18/x.so the first cut gives /opt/app/Sys18 and this one /opt/app.
    return CutAtLastSeparator(GetCurrentDirectoryW(module));
}

std::wstring CAppDirectoryUtil::GetAcadCurrentDirectory()
{
    return cad::currentDirectory();
}
