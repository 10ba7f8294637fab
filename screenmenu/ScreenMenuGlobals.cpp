/*
 * Derives the application folder from where this module itself lies.
 */
#include "screenmenu/ScreenMenuGlobals.h"

#include "common/base/CAppDirectoryUtil.h"

std::wstring ScreenMenuApplicationFolder() { return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()); }
