/*
 * Runs the launcher once: InitInstance reads cadlauncher.ini and either starts the stored host at
 * once or shows the start dialog, after which StartFromSettings acts on what the dialog wrote. The
 * edition, a year as text, is turned into a release text that names the folder the host is started
 * in. For editions 2014 and 2015 that folder is first added to the trusted paths in the registry,
 * going from profile root to profile to value. A failure to add it is reported but does not stop
 * the start.
 */
#include "launcher/CLauncherApp.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/ProcessStart.h"
#include "host/platform/Registry.h"
#include "host/ui/Dialog.h"
#include "launcher/CAcadAttach.h"
#include "launcher/CLauncherDlg.h"
#include "launcher/LauncherFiles.h"
#include "launcher/LauncherMessage.h"
#include "launcher/PathList.h"

#include <utility>
#include <vector>

namespace {

constexpr wchar_t kTrustedPathsValue[] = L"TRUSTEDPATHS";
constexpr wchar_t kTrustedReadFailed[] = L"获取%s键值失败, 不能设置将程序设置为AutoCAD的被信任程序.";
constexpr wchar_t kTrustedWriteFailed[] = L"写入%s键值失败, 不能设置将程序设置为AutoCAD的被信任程序.";
// Limits of the profile walk: names, profiles per root, the value's bytes.
constexpr size_t kProfileNameBytes = 512;
constexpr size_t kMaxProfilesPerRoot = 1000;
constexpr size_t kTrustedPathsBytes = 4096;

// An edition without an entry gives an empty list, so the caller's loop does nothing and reports
// nothing.
std::vector<std::wstring> ProfileRootsOf(int edition)
{
    if (edition == 2014)
        return {L"Software\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:804\\Profiles",
                L"Software\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:409\\Profiles"};
    if (edition == 2015)
        return {L"Software\\Autodesk\\AutoCAD\\R20.0\\ACAD-E001:804\\Profiles",
                L"Software\\Autodesk\\AutoCAD\\R20.0\\ACAD-E001:409\\Profiles"};
    return {};
}

} // namespace

CLauncherApp::CLauncherApp(std::wstring launcherDir, cad::Registry& registry)
    : m_strLauncherDir(std::move(launcherDir)), m_registry(registry)
{
}

bool CLauncherApp::InitInstance()
{
    // A damaged store has been set aside by now: the user learns why no
    // host is found before choosing one.
    m_registry.openKey(cad::RegistryRoot::localMachine, L"SOFTWARE");
    m_registry.openKey(cad::RegistryRoot::currentUser, L"Software");
    if (!m_registry.lastError().empty())
        ShowLauncherMessage(L"注册表数据有误: " + m_registry.lastError());

    const CIniFile ini(LauncherIniPath(m_strLauncherDir));
    bool skipDialog = false, searchX64 = false;
    // The key's name reads the other way round: the dialog stores its hide check box here, so a
    // true value means start without asking.
    ini.GetValueOfKey(kLauncherSection, L"ShowStarterDlg", skipDialog);
    ini.GetValueOfKey(kLauncherSection, L"SearchX64", searchX64);
    if (skipDialog) {
        std::wstring path, edition;
        ini.GetValueOfKey(kLauncherSection, L"CurrentCadPath", path);
        ini.GetValueOfKey(kLauncherSection, L"CurrentCadEdition", edition);
        // Converts the text in place, since ReleaseFolder expects the release and not the year.
        EditionToRelease(edition);
        StartAcad(path, ReleaseFolder(edition));
        return false;
    }
    CLauncherDlg dialog(m_strLauncherDir, m_registry);
    if (dialog.doModal() == cad::Dialog::kOk)
        StartFromSettings(searchX64);
    return false;
}

void CLauncherApp::StartFromSettings(bool searchX64)
{
    // The dialog has written the choice; the file is the only channel.
    const CIniFile ini(LauncherIniPath(m_strLauncherDir));
    std::wstring path, edition;
    int startMode = 0;
    ini.GetValueOfKey(kLauncherSection, L"CurrentCadPath", path);
    ini.GetValueOfKey(kLauncherSection, L"CurrentCadEdition", edition);
    ini.GetValueOfKey(kLauncherSection, L"StartMode", startMode);
    if (startMode != 0) {
        CAcadAttach(m_strLauncherDir, m_registry).Run();
        return;
    }
    // The year must be taken before EditionToRelease overwrites the text: "2014" gives 2014 here
    // but reads "19" afterwards, which would fail the test below.
    const int editionNumber = CConvertUtil::ToLong(edition);
    EditionToRelease(edition);
    const std::wstring folder = ReleaseFolder(edition);
    // Done before the start, so that the list is already extended when the host runs.
    if (editionNumber >= 2014)
        AddTrustedPath(searchX64, editionNumber, folder);
    StartAcad(path, folder);
}

void CLauncherApp::EditionToRelease(std::wstring& edition)
{
    static const std::pair<const wchar_t*, const wchar_t*> kReleases[] = {
        {L"2002", L"15"}, {L"2004", L"16"}, {L"2005", L"16"}, {L"2006", L"16"}, {L"2007", L"17"},
        {L"2008", L"17"}, {L"2009", L"17"}, {L"2010", L"18"}, {L"2011", L"18"}, {L"2012", L"18"},
        {L"2013", L"19"}, {L"2014", L"19"}, {L"2015", L"19"},
    };
    for (const auto& [name, release] : kReleases)
        if (edition == name) {
            edition = release;
            return;
        }
}

std::wstring CLauncherApp::ReleaseFolder(const std::wstring& release) const
{
    return ReleaseFolderOf(m_strLauncherDir, release);
}

bool CLauncherApp::StartAcad(const std::wstring& acadPath, const std::wstring& releaseFolder) const
{
    if (!cad::pathExists(acadPath)) {
        RefuseLauncherStep(L"应用程序路径\"" + acadPath + L"\"不存在，系统启动失败.",
                           L"no host was started: " + acadPath + L" does not exist");
        return true;
    }
    const cad::ProcessStart started = cad::startProcess(acadPath, releaseFolder);
    if (!started.started())
        RefuseLauncherStep(L"应用程序\"" + acadPath + L"\"在文件夹\"" + releaseFolder + L"\"中启动失败: " + started.error,
                           L"no host was started from " + acadPath + L": " + started.error);
    return true;
}

void CLauncherApp::AddTrustedPath(bool, int edition, const std::wstring& releaseFolder) const
{
    // The store has one view: the 64-bit flag changes nothing here.
    bool anyOpened = false;
    for (const std::wstring& root : ProfileRootsOf(edition)) {
        if (AddTrustedPathToRoot(root, releaseFolder) == RootResult::done) {
            anyOpened = true;
        } else if (!anyOpened) {
            // Reached only while no root has opened yet; once one has, a later root that does not
            // open is passed over silently.
            RefuseLauncherStep(cad::format(kTrustedReadFailed, root.c_str()),
                               L"the modules' folder was not made trusted: " + root + L" could not be read");
        }
    }
}

CLauncherApp::RootResult CLauncherApp::AddTrustedPathToRoot(const std::wstring& rootKey,
                                                            const std::wstring& releaseFolder) const
{
    const cad::RegistryKey root = m_registry.openKey(cad::RegistryRoot::currentUser, rootKey);
    if (!root)
        return RootResult::notOpened;
    // Profiles are taken by index until the first missing name; the cap bounds the walk.
    for (size_t i = 0; i < kMaxProfilesPerRoot; ++i) {
        const auto profile = root.subKeyName(i);
        // Two bytes a character and two for the terminator: 255 characters make exactly 512 and
        // pass, 256 make 514 and end the walk.
        if (!profile || profile->size() * 2 + 2 > kProfileNameBytes)
            break;
        // A refusal has already shown its message, so the walk stops instead of repeating it for
        // further profiles, and the root still counts as done.
        if (!AddTrustedPathToProfile(rootKey + L"\\" + *profile + L"\\Variables", releaseFolder))
            break;
    }
    return RootResult::done;
}

bool CLauncherApp::AddTrustedPathToProfile(const std::wstring& variablesKey, const std::wstring& releaseFolder) const
{
    const cad::RegistryKey variables = m_registry.openKey(cad::RegistryRoot::currentUser, variablesKey);
    // A profile without this key is no failure: true lets the walk go on to the next one.
    if (!variables)
        return true;
    const auto value = variables.queryValue(kTrustedPathsValue);
    if (!value || value->data.size() > kTrustedPathsBytes) {
        RefuseLauncherStep(cad::format(kTrustedReadFailed, kTrustedPathsValue),
                           L"the modules' folder was not made trusted: a profile's trusted paths could not be read");
        return false;
    }
    const std::wstring paths = value->text();
    // Keeps a repeated run from adding the folder again.
    if (ListsFolder(paths, releaseFolder))
        return true;
    // An expandable list stays expandable: the host expands what it holds.
    const cad::RegistryType type =
        value->type == cad::RegistryType::expandString ? cad::RegistryType::expandString : cad::RegistryType::string;
    // Stripping first avoids empty entries before the new one: "A;B;;" becomes "A;B", then ";",
    // the folder and a closing ";".
    const std::wstring extended = WithoutTrailingSeparators(paths) + L";" + releaseFolder + L";";
    if (!variables.setValue(kTrustedPathsValue, cad::RegistryValue::fromString(extended, type))) {
        RefuseLauncherStep(cad::format(kTrustedWriteFailed, kTrustedPathsValue),
                           L"the modules' folder was not made trusted: a profile's trusted paths could not be written");
        return false;
    }
    return true;
}
