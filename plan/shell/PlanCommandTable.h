#pragma once

#include "plan/shell/PlanCommandRow.h"

#include <span>
#include <string>

class CIniFile;

// The module's commands, all of group "OSTRELPLANE" in a fixed order, and
// their registration with the host's command stack.
class PlanCommandTable {
public:
    static constexpr const wchar_t* kGroup = L"OSTRELPLANE";
    static constexpr const wchar_t* kAliasSection = L"OstrelWeakCurrent";

    // Every row, bound or not, in table order.
    static std::span<const PlanCommandRow> Rows();

    // The key named like the command in the section: its value as written,
    // empty included; the global name when the key is missing or says
    // "NotExist".
    static std::wstring ReadCommandAlias(const CIniFile& aliases, const std::wstring& section,
                                         const std::wstring& globalName);
    static std::wstring LocalName(const PlanCommandRow& row, const CIniFile& aliases);

    // Registers the bound rows in table order. A row the host refuses (a
    // name already taken) is left out and the rest go on.
    static void RegisterAll(const CIniFile& aliases);
    static void RemoveAll();
    // Adds one command to the host's command stack; a refusal is not looked at.
    static void RegisterCommand(const std::wstring& group, const std::wstring& globalName,
                                const std::wstring& localName, int flags, void (*entry)());
};
