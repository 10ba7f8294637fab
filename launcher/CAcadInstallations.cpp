/*
 * Finds host programs in two independent ways. The registry way walks a fixed table of
 * installation keys and turns a key's AcadLocation folder into a program path. The folder way
 * needs no registry: it derives the release folder from the host's own edition and looks for the
 * program on disk. Both build the path through ProgramIn, so the program's name is set in one
 * place.
 */
#include "launcher/CAcadInstallations.h"

#include "host/platform/Path.h"
#include "host/platform/Registry.h"
#include "launcher/CLauncherApp.h"
#include "launcher/LauncherFiles.h"

#include <filesystem>
#include <system_error>

namespace {

// AcadLocation is read into a buffer of this many bytes.
constexpr size_t kAcadLocationBytes = 512;
// The edition of the installation key cadhost records itself under (R18.0).
constexpr wchar_t kOwnHostEdition[] = L"2010";

} // namespace

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. Several keys can carry the same edition, which therefore does not identify a key.
const std::vector<CAcadInstallations::Key>& CAcadInstallations::Keys()
{
    static const std::vector<Key> keys{
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R15.0\\ACAD-1:804", L"2002"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:804", L"2004"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R16.0\\ACAD-201:409", L"2004"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R16.1\\ACAD-301:804", L"2005"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R16.1\\ACAD-301:409", L"2005"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R16.2\\ACAD-4001:804", L"2006"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R16.2\\ACAD-4001:409", L"2006"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R17.0\\ACAD-5001:804", L"2007"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R17.0\\ACAD-5001:409", L"2007"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R17.1\\ACAD-6001:804", L"2008"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R17.1\\ACAD-6001:409", L"2008"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001:804", L"2009"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R17.2\\ACAD-7001:409", L"2009"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R18.0\\ACAD-8001:804", L"2010"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R18.0\\ACAD-8001:409", L"2010"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R18.1\\ACAD-9001:804", L"2011"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R18.1\\ACAD-9001:409", L"2011"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:804", L"2012"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:409", L"2012"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R19.0\\ACAD-B001:804", L"2013"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R19.0\\ACAD-B001:409", L"2013"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:804", L"2014"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:409", L"2014"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R20.0\\ACAD-E001:804", L"2015"},
        {L"SOFTWARE\\Autodesk\\AutoCAD\\R20.0\\ACAD-E001:409", L"2015"},
    };
    return keys;
}

bool CAcadInstallations::ReadAcadLocation(const std::wstring& key, std::wstring& path) const
{
    // A missing key returns before path is touched; a key without a readable value still sets
    // path, to "/cadhost" alone. Callers must go by the result, not by whether path is filled.
    cad::RegistryKey opened = m_registry.openKey(cad::RegistryRoot::localMachine, key);
    if (!opened)
        return false;
    const auto location = opened.queryString(L"AcadLocation", kAcadLocationBytes);
    path = ProgramIn(location.value_or(L""));
    return location.has_value();
}

std::wstring CAcadInstallations::ProgramIn(const std::wstring& folder) { return folder + L"/cadhost"; }

std::optional<CAcadItem> CAcadInstallations::HostOfApplicationFolder(const std::wstring& appFolder)
{
    // A copy, because EditionToRelease rewrites its argument in place, while the item returned
    // below still needs the edition itself.
    std::wstring release = kOwnHostEdition;
    CLauncherApp::EditionToRelease(release);
    const std::wstring program = ProgramIn(ReleaseFolderOf(appFolder, release));
    // With an error code the check does not throw: a missing or unreadable path simply counts as
    // no host.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(cad::fsPath(program), ec))
        return std::nullopt;
    return CAcadItem{kOwnHostEdition, kOwnHostEdition, program};
}

bool CAcadInstallations::AnyInstalled() const
{
    // The presence of a key is enough here; AcadLocation is not read, so this can be true while
    // ReadAcadLocation fails for the same key.
    for (const Key& key : Keys())
        if (m_registry.openKey(cad::RegistryRoot::localMachine, key.path))
            return true;
    return false;
}
