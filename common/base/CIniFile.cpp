/*
 * Reads and edits a settings file in the private-profile format as a list of text lines, found by
 * section and key without regard to case. A read takes its lines from TextToRead, narrows them
 * with FindSection and FindKey, and converts the text last. The typed setters format their value
 * and end in the one SetValueOfKey that edits lines and passes them to Store. While a
 * CIniFileBatch keeps the file, reads and writes work on the batch's text; otherwise each call
 * loads the file anew and a change is written at once.
 */
#include "common/base/CIniFile.h"

#include "common/base/CIniFileBatch.h"
#include "common/base/CIniText.h"
#include "common/base/CConvertUtil.h"
#include "common/base/BaseSupport.h"
#include "common/base/CRefusalUtil.h"
#include "host/base/DrawingNumber.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <optional>

namespace {

// A value that reads exactly like this, case included, is reported as missing.
const wchar_t* const kMissingMarker = L"NotExist";
// Counts the closing zero, so the numeric getters see at most 999 characters of a value.
constexpr int kValueBuffer = 1000;
constexpr int kSectionNamesBuffer = 2000;

using base_support::kWhiteSpace;

// The private-profile format trims spaces and tabs around names and values,
// as the platform's profile functions do.
std::wstring TrimProfile(std::wstring_view text)
{
    return base_support::Trim(text, kWhiteSpace);
}

// Takes off one pair of matching quotes only. The size check keeps a value that is a single quote
// character from counting as its own pair.
std::wstring Unquote(std::wstring value)
{
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == L'"' || value.front() == L'\''))
        return value.substr(1, value.size() - 2);
    return value;
}

// Text after the bracket is ignored: "[ A ] x" gives "A". Without a closing bracket the rest of
// the line is the name, since the count taken from npos stays huge. "[]" gives an empty name
// rather than nothing, so it still ends the section before it.
std::optional<std::wstring> SectionName(const std::wstring& line)
{
    const std::wstring trimmed = TrimProfile(line);
    if (trimmed.empty() || trimmed.front() != L'[')
        return std::nullopt;
    return TrimProfile(std::wstring_view(trimmed).substr(1, trimmed.find(L']') - 1));
}

bool IsComment(const std::wstring& line)
{
    const std::wstring trimmed = TrimProfile(line);
    return !trimmed.empty() && trimmed.front() == L';';
}

// The lines of a section: its header and one past its last line.
struct SectionRange {
    size_t header = 0;
    size_t end = 0;
};

// The first section of that name wins; a later one with the same name is not looked at.
std::optional<SectionRange> FindSection(const std::vector<std::wstring>& lines, const std::wstring& section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !cad::equalsNoCase(*name, section))
            continue;
        SectionRange range{i, i + 1};
        while (range.end < lines.size() && !SectionName(lines[range.end]))
            ++range.end;
        return range;
    }
    return std::nullopt;
}

// The trimmed key of an entry line; nothing for lines without '='.
std::optional<std::wstring> EntryKey(const std::wstring& line)
{
    // The first '=' splits the line, so a value may itself hold further ones.
    const size_t equals = line.find(L'=');
    if (equals == std::wstring::npos || IsComment(line))
        return std::nullopt;
    return TrimProfile(std::wstring_view(line).substr(0, equals));
}

// Expects a line that EntryKey accepted; without an '=' the whole line would come back as the
// value.
std::wstring EntryValue(const std::wstring& line)
{
    return TrimProfile(std::wstring_view(line).substr(line.find(L'=') + 1));
}

std::optional<size_t> FindKey(const std::vector<std::wstring>& lines, const SectionRange& range,
                              const std::wstring& key)
{
    for (size_t i = range.header + 1; i < range.end; ++i)
        if (const auto name = EntryKey(lines[i]); name && cad::equalsNoCase(*name, key))
            return i;
    return std::nullopt;
}

// What a buffer of bufferSize characters holds of a list of texts, each
// ending with a zero character and the list with a second one: the texts
// that fit, the last one perhaps cut.
std::vector<std::wstring> FitInBuffer(const std::vector<std::wstring>& texts, int bufferSize)
{
    std::vector<std::wstring> fitted;
    // Signed, because the room may drop below zero. With a size of 10 there is room for 8: "abc"
    // and its zero leave 4, "defgh" is cut to "defg", and the room becomes -2, which ends the
    // loop.
    ptrdiff_t room = static_cast<ptrdiff_t>(bufferSize) - 2;
    for (const auto& text : texts) {
        if (room <= 0)
            break;
        fitted.push_back(text.substr(0, static_cast<size_t>(room)));
        room -= static_cast<ptrdiff_t>(text.size()) + 1;
    }
    return fitted;
}

bool HasLineBreak(const std::wstring& text)
{
    return text.find_first_of(L"\r\n") != std::wstring::npos;
}

} // namespace

CIniFile::CIniFile(const std::wstring& path) : m_strFile(path)
{
    EnsureFileExist();
}

CIniFile::~CIniFile() = default;

void CIniFile::SetFile(const std::wstring& path)
{
    m_strFile = path;
    EnsureFileExist();
}

// Creates an empty file for a path that does not exist yet. The result of the write is not passed
// on.
void CIniFile::EnsureFileExist() const
{
    if (!m_strFile.empty() && !cad::pathExists(m_strFile))
        cad::writeFileAtomically(m_strFile, "");
}

// The result points into the batch or into the caller's own object, so that object must outlive
// its use. Null means there is no text to read.
const CIniText* CIniFile::TextToRead(CIniText& own) const
{
    if (const CIniFileBatch* pBatch = CIniFileBatch::Keeping(m_strFile))
        return pBatch->m_bHasText ? &pBatch->m_text : nullptr;
    return own.Read(m_strFile) ? &own : nullptr;
}

CIniText* CIniFile::TextToWrite(CIniText& own) const
{
    if (CIniFileBatch* pBatch = CIniFileBatch::Keeping(m_strFile))
        return pBatch->m_bRefusesWrites ? nullptr : &pBatch->m_text;
    // An absent file starts from empty text, but one that exists and cannot be read gives null:
    // storing then would replace its whole content with the one new key.
    if (cad::pathExists(m_strFile) && !own.Read(m_strFile))
        return nullptr;
    return &own;
}

bool CIniFile::Store(const CIniText& text) const
{
    CIniFileBatch* pBatch = CIniFileBatch::Keeping(m_strFile);
    if (!pBatch)
        return text.Write(m_strFile);
    // In a batch the lines were already edited in place through TextToWrite, so only the flags are
    // set. True then means the change is kept, not that it is on disk.
    pBatch->m_bHasText = true;
    pBatch->m_bChanged = true;
    return true;
}

// On failure the value is left untouched, so a default the caller put there stands.
bool CIniFile::ReadValue(const std::wstring& section, const std::wstring& key, int size, std::wstring& value) const
{
    CIniText own;
    const CIniText* pIni = TextToRead(own);
    if (!pIni)
        return false;
    const auto range = FindSection(pIni->lines, section);
    const auto line = range ? FindKey(pIni->lines, *range, key) : std::nullopt;
    if (!line)
        return false;
    std::wstring text = Unquote(EntryValue(pIni->lines[*line]));
    // The quotes are gone before the cut and use up no room. A size of 5 keeps 4 characters; a
    // size of 0 gives an empty text.
    text.resize(std::min(text.size(), static_cast<size_t>(std::max(size - 1, 0))));
    if (text == kMissingMarker)
        return false;
    value = std::move(text);
    return true;
}

bool CIniFile::GetValueOfKey(const std::wstring& section, const std::wstring& key, std::wstring& value,
                             int size) const
{
    return ReadValue(section, key, size, value);
}

bool CIniFile::GetValueOfKey(const std::wstring& section, const std::wstring& key, int& value) const
{
    std::wstring text;
    if (!ReadValue(section, key, kValueBuffer, text))
        return false;
    value = CConvertUtil::ToLong(text);
    return true;
}

bool CIniFile::GetValueOfKey(const std::wstring& section, const std::wstring& key, unsigned char& value) const
{
    int number = 0;
    if (!GetValueOfKey(section, key, number))
        return false;
    value = static_cast<unsigned char>(number);
    return true;
}

bool CIniFile::GetValueOfKey(const std::wstring& section, const std::wstring& key, bool& value) const
{
    int number = 0;
    if (!GetValueOfKey(section, key, number))
        return false;
    // Only 1 counts as true; 2 or -1 reads as false.
    value = number == 1;
    return true;
}

bool CIniFile::GetValueOfKey(const std::wstring& section, const std::wstring& key, double& value) const
{
    std::wstring text;
    if (!ReadValue(section, key, kValueBuffer, text))
        return false;
    // "nan", "inf" or 1e200 remembered (by an earlier run, or typed into the
    // file) would go on into every drawing made with it, which could then no
    // longer be saved: such a value counts as missing, the caller's default
    // stands.
    const double number = CConvertUtil::ToDouble(text);
    if (!cad::isDrawingNumber(number))
        return false;
    value = number;
    return true;
}

// True also when the entry already stood as wanted. Of the refusals here, only the missing file
// name shows a box.
bool CIniFile::SetValueOfKey(const std::wstring& section, const std::wstring& key, const wchar_t* value) const
{
    if (m_strFile.empty()) {
        CRefusalUtil::ShowBox(L"在调用函数SetValueOfKey时，m_strFile未被赋值，异常退出！",
                              L"the setting " + section + L"/" + key + L" was not saved: no settings file was named");
        return false;
    }
    // A line break or a stray '=' would make the value spill into other keys.
    if (!value || key.empty() || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        key.find(L'=') != std::wstring::npos || section.find(L']') != std::wstring::npos)
        return false;

    CIniText own;
    CIniText* pIni = TextToWrite(own);
    if (!pIni)
        return false;
    auto& lines = pIni->lines;
    const auto range = FindSection(lines, section);
    if (!range) {
        lines.push_back(L"[" + section + L"]");
        lines.push_back(key + L"=" + value);
    } else if (const auto line = FindKey(lines, *range, key)) {
        // A value set as it stands leaves the file alone.
        std::wstring entry = *EntryKey(lines[*line]) + L"=" + value;
        // The whole line is compared, with the key spelled as in the file: "Key = 5" set to 5
        // differs from "Key=5" and is rewritten.
        if (entry == lines[*line])
            return true;
        lines[*line] = std::move(entry);
    } else {
        // After the section's last entry, before the blank lines that part it
        // from the next section.
        size_t at = range->end;
        // With the header at 0, an entry at 1, a blank line at 2 and the next header at 3, the new
        // entry goes in at 2. The lower bound keeps it below the header when the section holds
        // only blank lines.
        while (at > range->header + 1 && TrimProfile(lines[at - 1]).empty())
            --at;
        lines.insert(lines.begin() + static_cast<ptrdiff_t>(at), key + L"=" + value);
    }
    return Store(*pIni);
}

bool CIniFile::SetValueOfKey(const std::wstring& section, const std::wstring& key, const std::wstring& value) const
{
    return SetValueOfKey(section, key, value.c_str());
}

bool CIniFile::SetValueOfKey(const std::wstring& section, const std::wstring& key, int value) const
{
    return SetValueOfKey(section, key, cad::format(L"%d", value));
}

bool CIniFile::SetValueOfKey(const std::wstring& section, const std::wstring& key, unsigned char value) const
{
    return SetValueOfKey(section, key, cad::format(L"%u", static_cast<unsigned>(value)));
}

bool CIniFile::SetValueOfKey(const std::wstring& section, const std::wstring& key, bool value) const
{
    return SetValueOfKey(section, key, cad::format(L"%d", value ? 1 : 0));
}

bool CIniFile::SetValueOfKey(const std::wstring& section, const std::wstring& key, double value, int precision) const
{
    // The doubled percent sign survives the first formatting: a precision of 3 gives "%0.3f",
    // which writes 2.5 as "2.500".
    const std::wstring pattern = cad::format(L"%%0.%df", precision);
    return SetValueOfKey(section, key, cad::format(pattern.c_str(), value));
}

void CIniFile::GetAllSections(std::vector<std::wstring>& names) const
{
    names.clear();
    CIniText own;
    const CIniText* pIni = TextToRead(own);
    if (!pIni)
        return;
    std::vector<std::wstring> all;
    for (const auto& line : pIni->lines)
        if (const auto name = SectionName(line); name && !name->empty())
            all.push_back(*name);
    // Names come in file order, repeated ones included, as far as the buffer size lets them fit.
    names = FitInBuffer(all, kSectionNamesBuffer);
}

bool CIniFile::GetSectionValues(const std::wstring& section, int size, std::vector<CIniFileItem>& items) const
{
    items.clear();
    CIniText own;
    const CIniText* pIni = TextToRead(own);
    const auto range = pIni ? FindSection(pIni->lines, section) : std::nullopt;
    if (!range)
        return false;
    std::vector<std::wstring> entries;
    for (size_t i = range->header + 1; i < range->end; ++i)
        if (std::wstring entry = TrimProfile(pIni->lines[i]); !entry.empty() && !IsComment(entry))
            entries.push_back(std::move(entry));
    // The cut comes before the split, so the last entry may lose its end: with a size of 10, "a=1"
    // fits and "bcd=45" shrinks to "bcd=", which the loop below drops for its empty value. Quotes
    // around values stay, unlike in ReadValue.
    entries = FitInBuffer(entries, size);
    for (const auto& entry : entries) {
        const size_t equals = entry.find(L'=');
        if (equals == std::wstring::npos || equals == 0)
            continue;
        std::wstring key = TrimProfile(std::wstring_view(entry).substr(0, equals));
        std::wstring value = TrimProfile(std::wstring_view(entry).substr(equals + 1));
        if (!key.empty() && !value.empty())
            items.emplace_back(std::move(key), std::move(value));
    }
    // Tells whether any line fitted, not whether items were found: a section holding just "a="
    // returns true with an empty list.
    return !entries.empty();
}
