/*
 * Locates the launcher's folder and the files under it, and reads the user's host list from the
 * settings file. The path helpers only join text and do not check that the result exists.
 */
#include "launcher/LauncherFiles.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniText.h"
#include "common/base/CStringUtil.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"
#include "host/platform/Path.h"

#include <climits>
#include <filesystem>
#include <system_error>

std::wstring GetLauncherDirectory()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link to the running program, the current directory stands in for its
    // folder.
    return ec ? cad::currentDirectory() : cad::fromFsPath(program.parent_path());
}

std::wstring LauncherIniPath(const std::wstring& launcherDir)
{
    return launcherDir + L"/cadlauncher.ini";
}

std::wstring ReleaseFolderOf(const std::wstring& launcherDir, const std::wstring& release)
{
    return launcherDir + L"/Sys" + release;
}

bool ReadFileLines(const std::wstring& path, std::vector<std::wstring>& lines)
{
    // Cleared first, so a failed read leaves no lines of an earlier call behind.
    lines.clear();
    std::string bytes;
    if (!cad::readInputFile(cad::fsPath(path), bytes, cad::inputLimit::settings))
        return false;
    lines = CIniText::SplitLines(cad::decodeText(bytes));
    return true;
}

std::vector<CAcadItem> ParseUserAcadList(const std::wstring& text)
{
    std::vector<std::wstring> pieces;
    CStringUtil::Split(text, L",", pieces, false);
    std::vector<CAcadItem> items;
    // Adding 3 to the index, not subtracting it from the unsigned size, keeps short lists from
    // wrapping: 7 pieces give two hosts and the seventh is ignored.
    for (size_t i = 0; i + 3 <= pieces.size(); i += 3)
        items.push_back({pieces[i], pieces[i + 1], pieces[i + 2]});
    return items;
}

std::vector<CAcadItem> ReadUserAcadList(const std::wstring& launcherDir)
{
    std::wstring text;
    // The whole value: a list the host list dialog wrote is never cut.
    CIniFile(LauncherIniPath(launcherDir)).GetValueOfKey(kLauncherSection, L"UserAcadList", text, INT_MAX);
    return ParseUserAcadList(text);
}
