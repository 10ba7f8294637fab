#pragma once

#include <cstdint>
#include <string>

namespace cad
{
class Window;
}

// Where the application's files are, and file and folder operations for the
// application's commands.
//
// The application folder is the parent of the folder holding the module
// that links this library (for a test program, the program's file), found
// from the module's own marker; it has no closing separator, and the paths
// built on it join with "/".
class CAppDirectoryUtility
{
public:
    CAppDirectoryUtility() = default;
    virtual ~CAppDirectoryUtility();

    // Folders end in "/".
    static std::wstring GetDatabaseDirectory();
    static std::wstring GetCableInfoDatabasePath();
    static std::wstring GetConfigDirectory();
    static std::wstring GetBlockDirectory();
    static std::wstring GetLeadSymbolDirectory();
    static std::wstring GetShaftDirectory();
    static std::wstring GetDeviceBlockDirectory();
    static std::wstring GetOtherBlockDirectory();
    static std::wstring GetTemplateDirectory();
    static std::wstring GetExcelTemplatePath();
    // Creates the Output folder (one level) when it is missing.
    static std::wstring GetOutputDirectory();
    // The settings file shared by the application modules.
    static std::wstring GetIniFilePath();

    // "FAS模块端口配置.dat" beside the current drawing; false, with the path
    // unchanged, for a drawing never saved.
    static bool GetFasMkPortConfigPath(std::wstring& path);

    // The small icon "tarvolendix.ico" of the application folder on a
    // window (the application frame, a dialog); a missing or unreadable
    // file leaves the window as it is.
    static void SetFrameIcon(cad::Window* window);
    static void SetWindowIcon(cad::Window& window);

    // File and folder operations as the shell does them (paths of any
    // length, the source's last name may hold wildcards); true on success.
    // Without silent the user confirms replacements, deletions and new
    // folders; the file operations also leave folders among wildcard
    // matches alone. A file operation given a folder fails at once with the
    // thread's last error 0x10000000.
    static bool CopyFileTo(const std::wstring& source, const std::wstring& destination, bool silent);
    static bool DeleteFileItem(const std::wstring& path, bool silent);
    static bool RenameFileItem(const std::wstring& source, const std::wstring& destination, bool silent);
    static bool CopyFolder(const std::wstring& source, const std::wstring& destination, bool silent);
    // These three first move the process's current folder to the source's
    // parent when it is, or lies inside, the source; any other current
    // folder stays.
    static bool DeleteFolder(const std::wstring& path, bool silent);
    static bool MoveFolder(const std::wstring& source, const std::wstring& destination, bool silent);
    static bool RenameFolder(const std::wstring& source, const std::wstring& destination, bool silent);

    // One level.
    static bool CreateFolder(const std::wstring& path);
    // An empty folder only.
    static bool RemoveFolder(const std::wstring& path);
    static bool SetAttributes(const std::wstring& path, std::uint32_t attributes);
    static std::uint32_t GetAttributes(const std::wstring& path);
    // 0 when nothing matches the path (wildcards allowed), 1 when every
    // match is a folder, 2 when any is not.
    static int GetPathKind(const std::wstring& path);
    // Makes the current folder's parent current unless either is a root
    // (a drive such as "C:" or "/"); the parent goes to folder when given.
    static bool StepUpCurrentFolder(std::wstring* folder = nullptr);
    // A text rule: the path is longer than the folder by two characters or
    // more, begins with it (ignoring case) and has a separator right after.
    static bool IsInsideFolder(const std::wstring& folder, const std::wstring& path);
    // The letter of a drive root ("C:", "c:\"), else 0.
    static wchar_t IsDriveRoot(const std::wstring& path);
    // True when the file is not read-only or stopped being so.
    static bool ClearReadOnly(const std::wstring& path);
};
