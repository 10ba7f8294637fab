#pragma once

#include <string>

// Table Config: settings that travel with the project database, texts under
// text keys, one row per key.
class CConfigDBUtil {
public:
    CConfigDBUtil() = default;
    virtual ~CConfigDBUtil();

    // False, value untouched, when the key has no row.
    static bool GetValue(const std::wstring& key, std::wstring& value);
    // True only when exactly one row changed.
    static bool UpdateValue(const std::wstring& key, const std::wstring& value);
    // The new row's id; 0 when nothing was inserted.
    static int InsertValue(const std::wstring& key, const std::wstring& value);

    // The FAS module types, "I-<DI>-O-<DO>" items joined by ",".
    static bool SetFasIo(const std::wstring& value);
    static bool GetFasIo(std::wstring& value);
    static bool SetBasCommModuleName(const std::wstring& value);
    static bool GetBasCommModuleName(std::wstring& value);

private:
    // Updates the key's row, or inserts one; true only when the value was
    // stored.
    static bool StoreValue(const std::wstring& key, const std::wstring& value);
};
