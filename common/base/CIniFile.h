#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/base/CIniFileItem.h"

#include <string>
#include <vector>

class CIniText;

// One INI file of settings, named by its full path. Every operation goes to
// the file (or, while a CIniFileBatch keeps the path, to the batch's text);
// nothing is cached, so two objects on one path see each other's writes.
// Section and key names match ignoring case, the first match wins; values
// are read trimmed and without one pair of enclosing quotes. A write
// replaces the first matching entry in place, or adds the key at the end of
// its section, or the section at the end of the file; a write of the value
// an entry already holds leaves the file untouched. Files are GBK (UTF-8
// when they start with a byte-order mark) with CR LF line ends.
//
// A read leaves its out-argument alone and answers false when the file, the
// section or the key is missing, or when the value is the marker "NotExist",
// so the caller's default stands.
class VRELCOMMONLIB_API CIniFile {
public:
    CIniFile() = default;
    // Creates the file empty when it does not exist.
    explicit CIniFile(const std::wstring& path);
    virtual ~CIniFile();

    void SetFile(const std::wstring& path);

    // The value cut to size - 1 characters.
    bool GetValueOfKey(const std::wstring& section, const std::wstring& key, std::wstring& value,
                       int size = 1000) const;
    // The value's leading integer (0 when there is none).
    bool GetValueOfKey(const std::wstring& section, const std::wstring& key, int& value) const;
    // The leading integer reduced to its low 8 bits.
    bool GetValueOfKey(const std::wstring& section, const std::wstring& key, unsigned char& value) const;
    // True exactly when the leading integer is 1.
    bool GetValueOfKey(const std::wstring& section, const std::wstring& key, bool& value) const;
    // The value's leading number (0.0 when there is none); one that no
    // drawing may hold (not finite, beyond cad::isDrawingNumber) reads as a
    // missing key: false, the value untouched.
    bool GetValueOfKey(const std::wstring& section, const std::wstring& key, double& value) const;

    // Writes through an object without a path show a message and give false.
    // Names holding line breaks, a key holding '=' and a null value are
    // refused.
    bool SetValueOfKey(const std::wstring& section, const std::wstring& key, const wchar_t* value) const;
    bool SetValueOfKey(const std::wstring& section, const std::wstring& key, const std::wstring& value) const;
    bool SetValueOfKey(const std::wstring& section, const std::wstring& key, int value) const;
    bool SetValueOfKey(const std::wstring& section, const std::wstring& key, unsigned char value) const;
    bool SetValueOfKey(const std::wstring& section, const std::wstring& key, bool value) const;
    // Fixed notation with exactly precision decimals.
    bool SetValueOfKey(const std::wstring& section, const std::wstring& key, double value, int precision) const;

    // Section names in file order, as far as 2000 characters hold them.
    void GetAllSections(std::vector<std::wstring>& names) const;
    // The section's key/value pairs with a non-empty key and value, in file
    // order, as far as size characters hold the entries; true when the
    // section has any entry.
    bool GetSectionValues(const std::wstring& section, int size, std::vector<CIniFileItem>& items) const;

private:
    void EnsureFileExist() const;
    // The text an operation works on: the batch's while one keeps the path,
    // else own, read from the file. Null when there is nothing to read, or
    // when a file that is there cannot be read for a write.
    const CIniText* TextToRead(CIniText& own) const;
    CIniText* TextToWrite(CIniText& own) const;
    // Writes the changed text into the file, or marks the batch's changed.
    bool Store(const CIniText& text) const;
    // The text read, cut to size - 1 characters; false for a missing key.
    bool ReadValue(const std::wstring& section, const std::wstring& key, int size, std::wstring& value) const;

    std::wstring m_strFile;
};
