#include "common/base/CApplicationUtil.h"

#include "common/base/CRegisterKey.h"
#include "common/base/CStringUtil.h"
#include "host/platform/ModuleInfo.h"
#include "host/platform/Registry.h"

#include <cstdint>
#include <limits>

namespace {

// The host keeps its settings below this key of the current user, as the
// original host does: "CurVer" names the release key ("R18.0") and, below it,
// the product key ("ACAD-8001:804"); the product's "Profiles" key holds the
// current profile's name as its default value, and one key per profile.
const wchar_t* const kHostKey = L"Software\\Autodesk\\AutoCAD";

std::wstring CurrentVersionBelow(const std::wstring& key)
{
    const auto name = cad::Registry::current().openKey(cad::RegistryRoot::currentUser, key).queryString(L"CurVer");
    return name ? *name : std::wstring();
}

std::wstring ReleaseName()
{
    return CurrentVersionBelow(kHostKey);
}

// The product's key path below the root; empty when the host recorded none.
std::wstring ProductKey()
{
    const std::wstring release = ReleaseName();
    if (release.empty())
        return {};
    const std::wstring releaseKey = std::wstring(kHostKey) + L"\\" + release;
    const std::wstring product = CurrentVersionBelow(releaseKey);
    return product.empty() ? std::wstring() : releaseKey + L"\\" + product;
}

// The current profile's key as the host's profile manager names it, the
// root's name first; empty without a recorded profile.
std::wstring ProfileRegistryKey()
{
    const std::wstring product = ProductKey();
    if (product.empty())
        return {};
    const std::wstring profiles = product + L"\\Profiles";
    const auto profile =
        cad::Registry::current().openKey(cad::RegistryRoot::currentUser, profiles).queryString(L"");
    if (!profile || profile->empty())
        return {};
    return L"HKEY_CURRENT_USER\\" + profiles + L"\\" + *profile;
}

} // namespace

CApplicationUtil::~CApplicationUtil() = default;

std::wstring CApplicationUtil::GetProductVersion(const std::wstring& filePath)
{
    return cad::productVersion(filePath);
}

std::wstring CApplicationUtil::GetAcadVersion()
{
    const std::wstring release = ReleaseName();
    const std::wstring number = release.starts_with(L'R') ? release.substr(1) : release;
    return number.substr(0, 4);
}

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
