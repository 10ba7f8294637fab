#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>
#include <variant>
#include <vector>

class CIniFile;

// The keys of one settings section bound to the values they hold, so that
// each key is spelled once and loading and saving walk the same list, in
// its order. Loading leaves a value whose key is missing as it was.
class VRELCOMMONLIB_API CIniKeyTable {
public:
    explicit CIniKeyTable(std::wstring section);
    ~CIniKeyTable();

    CIniKeyTable& Text(const wchar_t* key, std::wstring& value);
    CIniKeyTable& Integer(const wchar_t* key, int& value);
    // Saved in fixed notation with nDecimals decimals.
    CIniKeyTable& Number(const wchar_t* key, double& value, int nDecimals);

    void Load(const CIniFile& ini) const;
    void Save(const CIniFile& ini) const;

private:
    struct NumberValue {
        double* value;
        int nDecimals;
    };
    struct Entry {
        const wchar_t* key;
        std::variant<std::wstring*, int*, NumberValue> value;
    };

    std::wstring m_section;
    std::vector<Entry> m_entries;
};
