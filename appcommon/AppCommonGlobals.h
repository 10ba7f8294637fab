#pragma once

#include <string>

// The project database file every table operation opens. Each module that
// links the library has its own copy (the library's symbols stay hidden);
// the main and floor-plan modules set theirs at start-up, the entity module
// never does, so its table operations find no database.
extern std::wstring g_strDatabasePath;
