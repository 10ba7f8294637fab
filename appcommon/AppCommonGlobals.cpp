/*
 * Defines the shared database path, empty until a module sets it.
 */
#include "appcommon/AppCommonGlobals.h"

std::wstring g_strDatabasePath;
