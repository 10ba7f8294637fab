#pragma once

#include <string>

namespace cad {
class Registry;
}

// The launcher's one run: the settings file, the start dialog unless it is
// switched off, then one start of a new host in the release folder of the
// modules, or one attach to the running host (CAcadAttach).
class CLauncherApp {
public:
    CLauncherApp(std::wstring launcherDir, cad::Registry& registry);

    // The whole run; false in every case, as the program ends after it.
    bool InitInstance();

    // The release text of an edition ("2012" gives "18"); an edition the
    // table does not know is left as it is.
    static void EditionToRelease(std::wstring& edition);
    // The launcher folder, "/Sys" and the release.
    std::wstring ReleaseFolder(const std::wstring& release) const;
    // Starts the host program in the release folder without waiting; a
    // missing program or a start that fails is reported. True in every case.
    bool StartAcad(const std::wstring& acadPath, const std::wstring& releaseFolder) const;
    // Lists the release folder in TRUSTEDPATHS of every profile of the 2014
    // and 2015 editions; nothing for other editions.
    void AddTrustedPath(bool searchX64, int edition, const std::wstring& releaseFolder) const;

private:
    enum class RootResult { notOpened, done };
    RootResult AddTrustedPathToRoot(const std::wstring& rootKey, const std::wstring& releaseFolder) const;
    // False, after a message, when the profile's value cannot be read or written.
    bool AddTrustedPathToProfile(const std::wstring& variablesKey, const std::wstring& releaseFolder) const;
    void StartFromSettings(bool searchX64);

    std::wstring m_strLauncherDir;
    cad::Registry& m_registry;
};
