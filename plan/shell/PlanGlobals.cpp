/*
 * Defines the module's shared variables and derives the application folder from the module
 * instance.
 */
#include "plan/shell/PlanGlobals.h"

#include "common/base/CAppDirectoryUtil.h"

std::wstring g_strDbPath;
std::vector<std::wstring> g_filterLetters;

std::wstring PlanApplicationFolder()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance());
}
