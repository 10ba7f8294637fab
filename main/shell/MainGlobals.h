#pragma once

#include <string>

// State the whole main module shares from load to unload. The project
// database's path is the library's g_strDatabasePath (AppCommonGlobals.h).

// The connection text of the BIM database (SQL Server through ADO), read
// from the settings at load and never shown, printed or logged: it holds the
// deployment's credentials.
extern std::wstring g_strBimConnectionString;

// Whether automatic laying reports its progress; off at load, switched by
// ShowPavrixInfo, not kept.
extern bool g_bShowAutoLayingInfo;

// The application folder: the folder above the module's own.
std::wstring MainApplicationFolder();

// The connection text of [BIMDatabase] ConnectionString in the settings
// file; without the key, the loopback server's project catalog with an empty
// password, which a deployment replaces by its own credentials.
std::wstring ReadBimConnectionString();
