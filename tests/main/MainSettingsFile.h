#pragma once

#include "appcommon/CAppDirectoryUtility.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The suite's settings file (OstrelWeakCurrent.ini of its application
// folder), written as a user's installation holds it: GBK, CR LF.
inline std::filesystem::path MainSettingsPath() { return cad::fsPath(CAppDirectoryUtility::GetIniFilePath()); }

inline void WriteMainSettings(const std::wstring& text)
{
    std::ofstream(MainSettingsPath(), std::ios::binary | std::ios::trunc) << cad::toAnsi(text);
}

inline std::wstring ReadMainSettings()
{
    std::ifstream in(MainSettingsPath(), std::ios::binary);
    return cad::fromAnsi(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
