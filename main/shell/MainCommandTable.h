#pragma once

#include "appcommon/CCommandTableRow.h"

#include <span>
#include <string>

// The main module's 74 commands, all of group "OstrelWeakCurrent" in their
// fixed order, and their registration with the host's command stack.
class MainCommandTable {
public:
    static constexpr const wchar_t* kGroup = L"OstrelWeakCurrent";
    static constexpr const wchar_t* kAliasSection = L"OstrelWeakCurrent";

    // Every row, bound or not, in table order.
    static std::span<const CCommandTableRow> Rows();

    // Registers the bound rows in table order: the first (TEST) before the
    // alias file is opened (it is created empty when missing), the others
    // with their local names from it. A local name already taken is retried
    // once as the global name; any other refusal leaves the row out.
    static void RegisterAll(const std::wstring& aliasFile);
    static void RemoveAll();

    // Adds one command to the host's command stack; a local name another
    // command holds leaves it reachable under its global name.
    static void RegisterCommand(const std::wstring& group, const std::wstring& globalName,
                                const std::wstring& localName, int flags, void (*entry)());
    static std::wstring ReadCommandAlias(const CIniFile& aliases, const std::wstring& section,
                                         const std::wstring& globalName)
    {
        return CCommandTableRow::ReadCommandAlias(aliases, section, globalName);
    }

private:
    static void Register(const CCommandTableRow& row, const std::wstring& localName);
};
