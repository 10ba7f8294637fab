/*
 * Holds the library's shared state and builds its paths from the module's location at each call;
 * block 7 gives "/Block/UserBlock/7.dwg" below the application folder.
 */
#include "userblock/UserBlockGlobals.h"

#include "common/base/CAppDirectoryUtil.h"

std::wstring g_strUserBlockDbPath;
std::vector<std::wstring> g_userBlockFilterLetters;

std::wstring UserBlockApplicationFolder() { return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()); }

std::wstring UserBlockFilePath(int userBlockId)
{
    return UserBlockApplicationFolder() + L"/Block/UserBlock/" + std::to_wstring(userBlockId) + L".dwg";
}

std::wstring UserBlockSettingsPath() { return UserBlockApplicationFolder() + L"/" + kUserBlockSettingsFile; }
