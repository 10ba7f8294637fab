#pragma once

#include <string>
#include <vector>

// State the whole module shares from load to unload.

// The project database every project-database operation of the module
// opens: the application folder's "\Database\WeakCurrent.db", set at load.
extern std::wstring g_strDbPath;

// Letters FilterLetter turns into command-line input; filled only while the
// device insertion jig drags.
extern std::vector<std::wstring> g_filterLetters;

// The application folder: the folder above the module's own.
std::wstring PlanApplicationFolder();
