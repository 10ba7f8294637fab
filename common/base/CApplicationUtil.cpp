#include "common/base/CApplicationUtil.h"

#include "common/base/CRegisterKey.h"
#include "common/base/CStringUtil.h"
#include "host/platform/ModuleInfo.h"
#include "host/platform/Registry.h"
#include "host/editor/ProfileManager.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"

#include <cstdint>
#include <limits>

namespace {

// A host variable as text; empty when the host has none.
std::wstring HostVariable(const wchar_t* name)
{
    cad::TypedValue value;
    if (cad::getVar(name, value) != cad::rt::normal)
        return {};
    return value.asText();
}

// The current profile's key as the host's profile manager names it, the
// root's name first; empty without a current profile.
std::wstring ProfileRegistryKey()
{
    const std::wstring profile = HostVariable(L"CPROFILE");
    return profile.empty() ? std::wstring() : cad::ProfileManager::profileRegistryKey(profile);
}

} // namespace

CApplicationUtil::~CApplicationUtil() = default;

std::wstring CApplicationUtil::GetProductVersion(const std::wstring& filePath)
{
    return cad::productVersion(filePath);
}

std::wstring CApplicationUtil::GetAcadVersion() { return HostVariable(L"ACADVER").substr(0, 4); }

void CApplicationUtil::GetSupportPaths(std::vector<std::wstring>& paths)
{
    paths.clear();
    const std::wstring profileKey = ProfileRegistryKey();
    if (profileKey.empty())
        return;
    CRegisterKey key;
    std::wstring supportPath;
    if (!key.Open(cad::RegistryRoot::currentUser, profileKey.substr(profileKey.find(L'\\') + 1) + L"\\General") ||
        !key.Read(L"ACAD", std::numeric_limits<std::uint32_t>::max(), supportPath))
        return;
    CStringUtil::Split(supportPath, L";", paths, true);
}
