#pragma once

#include <string>

class CIniFile;

// One command of a module's command table as the host is given it: the
// names, the registration flags and the entry function the host calls.
struct CCommandTableRow {
    const wchar_t* globalName;
    // Null: the local name is read from CommandAlias.ini.
    const wchar_t* fixedLocalName;
    int flags;
    // Null until the command is built; such a row is not registered.
    void (*entry)();

    // The key named like the command in the section: its value as written,
    // empty included; the global name when the key is missing or says
    // "NotExist".
    static std::wstring ReadCommandAlias(const CIniFile& aliases, const std::wstring& section,
                                         const std::wstring& globalName);
    // How a table reads a command's alias (ReadCommandAlias's form).
    using AliasReader = std::wstring (*)(const CIniFile& aliases, const std::wstring& section,
                                         const std::wstring& globalName);
    // The fixed local name, else the alias file's as the table's reader
    // gives it.
    std::wstring LocalName(const CIniFile& aliases, const std::wstring& section, AliasReader readAlias) const;
};
