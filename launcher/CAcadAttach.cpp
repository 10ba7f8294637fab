#include "launcher/CAcadAttach.h"

#include "host/editor/AutomationClient.h"
#include "host/platform/Path.h"
#include "host/platform/ProcessList.h"
#include "launcher/CAcadInstallations.h"
#include "launcher/LauncherFiles.h"
#include "launcher/LauncherMessage.h"
#include "launcher/PathList.h"

#include <cwctype>
#include <utility>

namespace {

// Dispatch ids of the host's automation interface.
constexpr int kApplicationObject = 0;
constexpr int kVersionId = 12;
constexpr int kPreferencesId = 14;
constexpr int kFilesId = 1610743809;
constexpr int kSupportPathId = 0;
constexpr int kLoadModuleId = 19;
constexpr int kRaiseWindowsId = 1000;
// A module's initialisation may take a while on a busy machine.
constexpr int kLoadModuleTimeoutMs = 120000;
// A host that waits for input answers at once; one that does not answer in
// this time is hung or stopped.
constexpr int kVersionTimeoutMs = 5000;

std::wstring TrimmedSupportPath(std::wstring path)
{
    while (!path.empty() && std::iswspace(path.back()))
        path.pop_back();
    return WithoutTrailingSeparators(std::move(path));
}

} // namespace

CAcadAttach::CAcadAttach(std::wstring launcherDir, cad::Registry& registry)
    : m_strLauncherDir(std::move(launcherDir)), m_registry(registry), m_client(std::make_unique<cad::AutomationClient>())
{
}

CAcadAttach::~CAcadAttach() = default;

void CAcadAttach::Run()
{
    if (!CAcadInstallations(m_registry).AnyInstalled()) {
        RefuseLauncherStep(L"当前计算机没有安装AutoCAD应用程序!", L"no host was attached: none is installed");
        return;
    }
    if (!ConnectToRunningHost()) {
        RefuseLauncherStep(L"没有正在运行的AutoCAD进程.", L"no host was attached: none is running");
        return;
    }
    const auto folder = ReleaseFolderOfHost();
    if (!folder || !ReadSupportPath())
        return;
    std::vector<std::wstring> failures;
    if (!ListsFolder(m_strSupportPath, *folder))
        WriteSupportPath(TrimmedSupportPath(m_strSupportPath) + L";" + *folder, failures);
    for (std::wstring& failure : LoadModules(*folder))
        failures.push_back(std::move(failure));
    // Put back whatever the loading did to it, as it was before.
    WriteSupportPath(m_strSupportPath, failures);
    m_client->invoke(kApplicationObject, kRaiseWindowsId, cad::DispatchKind::method);
    if (!failures.empty()) {
        std::wstring text = L"连接到AutoCAD进程时出现以下错误:";
        for (const std::wstring& failure : failures)
            text += L"\n" + failure;
        RefuseLauncherStep(text, L"the running host was attached with errors: a module or its search path");
    }
}

bool CAcadAttach::ConnectToRunningHost()
{
    // The first host program that answers, in process order: one that does
    // not listen (another user's, one still starting, or a killed one whose
    // socket is left) offers no object, and one that takes the connection
    // but does not answer is passed over too.
    for (const cad::ProcessInfo& process : cad::processList()) {
        if (process.name != L"cadhost" || !m_client->connect(process.pid))
            continue;
        const auto version = m_client->invoke(kApplicationObject, kVersionId, cad::DispatchKind::get, {},
                                              kVersionTimeoutMs);
        if (version.ok) {
            m_strVersion = version.value.toText();
            return true;
        }
        m_client->close();
    }
    return false;
}

std::optional<std::wstring> CAcadAttach::ReleaseFolderOfHost()
{
    const std::wstring release = m_strVersion.substr(0, 2);
    if (release.empty())
        return std::nullopt;
    const std::wstring folder = m_strLauncherDir + L"/Sys" + release;
    if (!cad::pathExists(folder)) {
        RefuseLauncherStep(L"程序不支持当前运行的AutoCAD版本.",
                           L"no host was attached: no release folder serves its version " + m_strVersion);
        return std::nullopt;
    }
    return folder;
}

bool CAcadAttach::ReadSupportPath()
{
    const auto preferences = m_client->invoke(kApplicationObject, kPreferencesId, cad::DispatchKind::get);
    const auto files = preferences.ok ? m_client->invoke(preferences.object, kFilesId, cad::DispatchKind::get)
                                      : preferences;
    const auto support = files.ok ? m_client->invoke(files.object, kSupportPathId, cad::DispatchKind::get) : files;
    if (!support.ok) {
        RefuseLauncherStep(L"读取AutoCAD的支持文件搜索路径失败: " + support.error,
                           L"no module was loaded into the running host: its search path could not be read");
        return false;
    }
    m_nFilesObject = files.object;
    m_strSupportPath = support.value.toText();
    return true;
}

bool CAcadAttach::WriteSupportPath(const std::wstring& value, std::vector<std::wstring>& failures)
{
    const auto written = m_client->invoke(m_nFilesObject, kSupportPathId, cad::DispatchKind::put, {cad::Variant(value)});
    if (!written.ok)
        failures.push_back(L"写入支持文件搜索路径失败: " + written.error);
    return written.ok;
}

std::vector<std::wstring> CAcadAttach::LoadModules(const std::wstring& releaseFolder)
{
    std::vector<std::wstring> lines, failures;
    ReadFileLines(releaseFolder + L"/acad.rx", lines);
    for (const std::wstring& line : lines) {
        // A blank line names no module (the folder itself would exist).
        if (line.find_first_not_of(L" \t") == std::wstring::npos)
            continue;
        const std::wstring module = releaseFolder + L"/" + line;
        if (!cad::pathExists(module))
            continue;
        const auto loaded = m_client->invoke(kApplicationObject, kLoadModuleId, cad::DispatchKind::method,
                                             {cad::Variant(module)}, kLoadModuleTimeoutMs);
        if (!loaded.ok)
            failures.push_back(module + L": " + loaded.error);
    }
    return failures;
}
