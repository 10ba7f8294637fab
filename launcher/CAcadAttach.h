#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {
class AutomationClient;
class Registry;
}

// Attach mode: the running host loads the modules of the release folder
// that matches its version, in the order of that folder's acad.rx, with the
// folder on its support path for the time of the loading; then its windows
// come to the front.
class CAcadAttach {
public:
    CAcadAttach(std::wstring launcherDir, cad::Registry& registry);
    ~CAcadAttach();

    void Run();

private:
    // Connects to the first host that answers with its version.
    bool ConnectToRunningHost();
    // The release folder of the running host; nothing (after a message when
    // the folder is missing) when there is none.
    std::optional<std::wstring> ReleaseFolderOfHost();
    // Each existing module of acad.rx loaded; the failures named.
    std::vector<std::wstring> LoadModules(const std::wstring& releaseFolder);
    // Reads the files object and the support path; false after a message.
    bool ReadSupportPath();
    bool WriteSupportPath(const std::wstring& value, std::vector<std::wstring>& failures);

    std::wstring m_strLauncherDir;
    cad::Registry& m_registry;
    std::unique_ptr<cad::AutomationClient> m_client;
    std::wstring m_strVersion;
    int m_nFilesObject = -1;
    std::wstring m_strSupportPath;
};
