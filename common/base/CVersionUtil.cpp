/*
 * Reads the version text through CIniFile and returns a readable message in its place when there
 * is none, so callers always get text to show.
 */
#include "common/base/CVersionUtil.h"

#include "common/base/BaseSupport.h"
#include "common/base/CIniFile.h"
#include "host/platform/Path.h"

namespace {

std::wstring VersionFile(const std::wstring& folder)
{
    return base_support::FileInFolder(folder, L"version.ini");
}

} // namespace

CVersionUtil::~CVersionUtil() = default;

std::wstring CVersionUtil::GetVersion(const std::wstring& folder)
{
    const std::wstring file = VersionFile(folder);
    // Tested before a CIniFile is built, because building one creates a missing file;
    // UpdateVersion relies on just that.
    if (!cad::pathExists(file))
        return L"无法找到版本定义文件";
    std::wstring version;
    if (!CIniFile(file).GetValueOfKey(L"Version", L"DateVersion", version, 1000) || version.empty())
        return L"无法找到版本定义信息";
    return version;
}

void CVersionUtil::UpdateVersion(const std::wstring& folder)
{
    CIniFile(VersionFile(folder));
}
