#pragma once

#include <string>

// The project database's path in this module: the module shells set it at
// start-up and every table operation reads it. Each module that links the
// library has a copy of its own; where nobody sets it, no database is found.
extern std::wstring g_strDatabasePath;
