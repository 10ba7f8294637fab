#pragma once

#include "launcher/CAcadItem.h"

#include <string>
#include <vector>

// The launcher's settings: cadlauncher.ini in the launcher folder, one section.
inline constexpr wchar_t kLauncherSection[] = L"cadlauncher";

// The folder of the launcher's program file, without a trailing separator.
std::wstring GetLauncherDirectory();
std::wstring LauncherIniPath(const std::wstring& launcherDir);
// The release folder of the modules for a release text ("18"): the
// launcher folder, "/Sys" and the release.
std::wstring ReleaseFolderOf(const std::wstring& launcherDir, const std::wstring& release);

// Every line of a text file (GBK, or UTF-8 with a byte-order mark) without
// its line end, empty lines included; false when the file does not exist.
bool ReadFileLines(const std::wstring& path, std::vector<std::wstring>& lines);

// The user's hosts of UserAcadList: name, edition and path, each followed
// by a comma; empty pieces are dropped and an incomplete last group ignored.
std::vector<CAcadItem> ParseUserAcadList(const std::wstring& text);
// UserAcadList of the settings file, read whole.
std::vector<CAcadItem> ReadUserAcadList(const std::wstring& launcherDir);
