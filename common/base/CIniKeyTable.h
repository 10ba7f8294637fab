#pragma once

#include "common/VrelCommonLibExport.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

class CIniFile;

// The keys of one settings section bound to the values they hold, so that
// each key is spelled once and loading and saving walk the same list, in
// its order. Loading leaves a value whose key is missing as it was.
class VRELCOMMONLIB_API CIniKeyTable {
public:
    // The decimals a number is saved with, chosen from the number.
    using DecimalsOf = int (*)(double);

    explicit CIniKeyTable(std::wstring section);
    ~CIniKeyTable();

    CIniKeyTable& Text(const wchar_t* key, std::wstring& value);
    CIniKeyTable& Integer(const wchar_t* key, int& value);
    // Saved as 1 or 0; read as true exactly when the leading integer is 1.
    CIniKeyTable& Flag(const wchar_t* key, bool& value);
    // Saved in fixed notation with nDecimals decimals.
    CIniKeyTable& Number(const wchar_t* key, double& value, int nDecimals);
    CIniKeyTable& Number(const wchar_t* key, double& value, DecimalsOf decimals);
    // An enumeration kept as its number.
    template <class Enum>
    CIniKeyTable& Choice(const wchar_t* key, Enum& value)
    {
        return IntegerThrough(
            key, [&value] { return static_cast<int>(value); },
            [&value](int stored) { value = static_cast<Enum>(stored); });
    }
    // A value kept as text through a pair of conversions (a list, a point,
    // a flag spelled in words); fromText sees the whole text as read.
    CIniKeyTable& Converted(const wchar_t* key, std::function<std::wstring()> toText,
                            std::function<void(const std::wstring&)> fromText);

    // True when every key was there.
    bool Load(const CIniFile& ini) const;
    // True when every key was written.
    bool Save(const CIniFile& ini) const;

private:
    struct NumberValue {
        double* value;
        int nDecimals;
        DecimalsOf decimals;
    };
    struct IntegerAccess {
        std::function<int()> get;
        std::function<void(int)> set;
    };
    struct TextAccess {
        std::function<std::wstring()> get;
        std::function<void(const std::wstring&)> set;
    };
    struct Entry {
        const wchar_t* key;
        std::variant<std::wstring*, int*, bool*, NumberValue, IntegerAccess, TextAccess> value;
    };

    CIniKeyTable& IntegerThrough(const wchar_t* key, std::function<int()> get, std::function<void(int)> set);

    std::wstring m_section;
    std::vector<Entry> m_entries;
};
