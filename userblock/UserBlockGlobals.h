#pragma once

#include <string>
#include <vector>

// State the user block library shares from load to unload.

// The user block database every operation opens: the application folder's
// "\Database\UserBlockLibrary.db", set at load.
extern std::wstring g_strUserBlockDbPath;

// Letters the insertion jig's message filter turns into command-line input;
// filled only while a block is dragged.
extern std::vector<std::wstring> g_userBlockFilterLetters;

// The settings file and the XData application of inserted references.
inline constexpr const wchar_t* kUserBlockSettingsFile = L"OstrelWeakCurrent.ini";
inline constexpr const wchar_t* kUserBlockXDataApp = L"User_Block";

// The application folder: the folder above the module's own.
std::wstring UserBlockApplicationFolder();
// The drawing file of a user block: "\Block\UserBlock\<id>.dwg" below the
// application folder (the host keeps it as .dxf).
std::wstring UserBlockFilePath(int userBlockId);
// The settings file in the application folder.
std::wstring UserBlockSettingsPath();
