#pragma once

#include <span>
#include <string>

class CIniFile;

// One command of the shared library's table: its global name, the
// registration flags and the entry function the host calls.
struct VrelCommonCommandRow {
    const wchar_t* globalName;
    int flags;
    void (*entry)();
};

// The shared library's commands, all of group "VRELCOMMON" in a fixed
// order, with local names from section "VrelCommonLib" of
// CommandAliasCD.ini, and their registration with the host's command stack.
class VrelCommonCommandTable {
public:
    static constexpr const wchar_t* kGroup = L"VRELCOMMON";
    static constexpr const wchar_t* kAliasSection = L"VrelCommonLib";

    static std::span<const VrelCommonCommandRow> Rows();

    // The key named like the command: its value as written, empty included;
    // the global name when the key is missing. An empty local name is the
    // host's to replace by the global name.
    static std::wstring LocalName(const CIniFile& aliases, const std::wstring& globalName);

    // Registers every row in table order; a row the host refuses (a local
    // name taken) is left out and the rest go on.
    static void RegisterAll(const CIniFile& aliases);
    static void RemoveAll();
};
