#include "main/topology/bim/CBimDrawingRows.h"

#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

constexpr std::string_view kRecordHeader = "cadhost-bim-rows 1";
constexpr std::string_view kDatabaseLine = "database ";
// Before a row written for an object the drawing's file did not hold: its
// work's id and a tab.
constexpr std::string_view kWorkPrefix = "work ";
constexpr std::wstring_view kWideWorkPrefix = L"work ";
// A station's export writes some tens of thousands of rows of a few dozen
// bytes; a record far beyond that is no record of ours.
constexpr std::uint64_t kMostRecordBytes = 64u << 20;

// FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The items of a connection text ("Key=Value;...") but the password's.
std::wstring WithoutPassword(const std::wstring& text)
{
    std::wstring kept;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(L';', start), text.size());
        const std::wstring item = text.substr(start, end - start);
        std::wstring name = item.substr(0, item.find(L'='));
        name.erase(0, name.find_first_not_of(L' '));
        name.erase(name.find_last_not_of(L' ') + 1);
        if (!cad::equalsNoCase(name, L"Password") && !cad::equalsNoCase(name, L"PWD"))
            kept += item + L";";
        start = end + 1;
    }
    return kept;
}

// A line of the record holds text, tabs and nothing else below a blank.
bool IsRecordText(std::string_view line)
{
    for (const unsigned char c : line)
        if (c < 0x20 && c != '\t')
            return false;
    return true;
}

// Whether a row line holds its table, a tab and its key, after its work's
// id and a tab where it names one; an id and a table hold no blank.
bool IsRowLine(std::string_view line)
{
    if (line.starts_with(kWorkPrefix)) {
        const std::size_t tab = line.find('\t');
        const std::string_view id = line.substr(kWorkPrefix.size(), tab - std::min(tab, kWorkPrefix.size()));
        if (tab == std::string_view::npos || id.empty() || id.find(' ') != std::string_view::npos)
            return false;
        line.remove_prefix(tab + 1);
    }
    const std::size_t tab = line.find('\t');
    return tab != 0 && tab != std::string_view::npos && line.substr(0, tab).find(' ') == std::string_view::npos;
}

// The lines of a record's bytes: each database line (its id) and each row
// line (its text without the line end) in file order, to the callers;
// false for bytes that are no record.
template <class OnDatabase, class OnRow>
bool ScanRecord(std::string_view bytes, OnDatabase onDatabase, OnRow onRow)
{
    bool header = true;
    bool inDatabase = false;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (header) {
            if (line != kRecordHeader)
                return false;
            header = false;
            continue;
        }
        if (line.empty())
            continue;
        if (!IsRecordText(line))
            return false;
        if (line.starts_with(kDatabaseLine)) {
            const std::string_view id = line.substr(kDatabaseLine.size());
            if (id.empty() || id.find_first_of(" \t") != std::string_view::npos)
                return false;
            onDatabase(id);
            inDatabase = true;
            continue;
        }
        if (!inDatabase || !IsRowLine(line))
            return false;
        onRow(line);
    }
    return !header;
}

// The UTF-8 of the export's text at the end of a buffer that has room for
// it (what is no character becomes U+FFFD, as the host's conversions make
// it); the end of what was written.
char* PutUtf8(char* out, std::wstring_view text)
{
    for (const wchar_t c : text) {
        auto code = static_cast<std::uint32_t>(c);
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
            continue;
        }
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code < 0x800) {
            *out++ = static_cast<char>(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (code >> 12));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (code >> 18));
            *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The record's line of a row, added to the lines.
void AppendLine(std::string& lines, std::wstring_view table, std::wstring_view key)
{
    const std::size_t start = lines.size();
    lines.resize(start + 4 * (table.size() + key.size()) + 3);
    char* end = PutUtf8(lines.data() + start, table);
    *end++ = '\t';
    end = PutUtf8(end, key);
    *end++ = '\r';
    *end++ = '\n';
    lines.resize(static_cast<std::size_t>(end - lines.data()));
}

// Whether the part of a key begins with the hexadecimal digits of a handle
// at or above the seed.
bool BeginsWithHandleFrom(std::wstring_view part, std::uint64_t seed)
{
    std::uint64_t handle = 0;
    std::size_t digits = 0;
    for (const wchar_t c : part) {
        const int value = c >= L'0' && c <= L'9'   ? c - L'0'
                          : c >= L'A' && c <= L'F' ? c - L'A' + 10
                          : c >= L'a' && c <= L'f' ? c - L'a' + 10
                                                   : -1;
        if (value < 0)
            break;
        // More digits than a handle has name no handle a file holds.
        if (++digits > 16)
            return true;
        handle = handle << 4 | static_cast<std::uint64_t>(value);
    }
    return digits > 0 && handle >= seed;
}

// The row lines of a text of record lines, each without its line end.
template <class Take>
void ForEachLine(std::string_view lines, Take take)
{
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        std::string_view line = lines.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        take(line);
        lines.remove_prefix(std::min(end + 1, lines.size()));
    }
}

} // namespace

CBimDrawingRows::CBimDrawingRows(std::string databaseId) : m_databaseId(std::move(databaseId)) {}

CBimDrawingRows::~CBimDrawingRows() = default;

std::string CBimDrawingRows::DatabaseIdOf(const std::wstring& connectionText)
{
    char id[17];
    std::snprintf(id, sizeof id, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(cad::toUtf8(WithoutPassword(connectionText)))));
    return id;
}

std::optional<std::wstring> CBimDrawingRows::RecordFileOf(const std::wstring& drawingFile)
{
    const std::size_t slash = drawingFile.find_last_of(L"\\/");
    if (slash == std::wstring::npos || slash == 0)
        return std::nullopt;
    const std::size_t dot = drawingFile.rfind(L'.');
    const std::size_t nameEnd = dot != std::wstring::npos && dot > slash + 1 ? dot : drawingFile.size();
    return drawingFile.substr(0, nameEnd) + L".bimrows";
}

const CFilesWithDrawing::Kind& CBimDrawingRows::Files()
{
    static const CFilesWithDrawing::Kind records{
        .name = L"BIM导出记录",
        .fileOf = [](const std::wstring& drawingFile) { return RecordFileOf(drawingFile); },
        .carry = [](std::string bytes, const std::wstring&, const std::wstring&,
                    std::wstring& why) -> std::optional<std::string> {
            if (IsRecord(bytes))
                return bytes;
            why = L"它不是BIM导出记录";
            return std::nullopt;
        },
        .replacedFileGoes = false,
        .mostBytes = kMostRecordBytes,
        .stampRecord = {}};
    return records;
}

bool CBimDrawingRows::IsRecord(std::string_view bytes)
{
    const std::string_view first = bytes.substr(0, bytes.find('\n'));
    return first == kRecordHeader || (first.size() == kRecordHeader.size() + 1 && first.starts_with(kRecordHeader) &&
                                      first.back() == '\r');
}

CBimDrawingRows::Read CBimDrawingRows::Load(const std::wstring& path)
{
    cad::InputFile file(cad::fsPath(path), cad::InputFile::Refusal::silent);
    std::string bytes;
    if (file.isOpen() && file.readAll(bytes, kMostRecordBytes))
        return Take(bytes);
    // No file is a record of no rows; one that cannot be read is no record.
    const Read read = Take(file.missing() ? kRecordHeader : std::string_view());
    return file.missing() ? Read::missing : read;
}

CBimDrawingRows::Read CBimDrawingRows::Take(std::string_view bytes)
{
    m_lines.clear();
    m_recorded.reset();
    m_recordedGivenUp.clear();
    std::map<std::string, std::string> lines;
    std::string* pLines = nullptr;
    m_bRefused = !ScanRecord(
        bytes, [&](std::string_view id) { pLines = &lines[std::string(id)]; },
        [&](std::string_view line) { pLines->append(line).append("\r\n"); });
    if (m_bRefused)
        return Read::refused;
    m_lines = std::move(lines);
    return Read::read;
}

std::optional<std::string> CBimDrawingRows::Text() const
{
    if (m_bRefused)
        return std::nullopt;
    // The other databases' rows as read, then this one's with the rows
    // written now.
    std::string text(kRecordHeader);
    text += "\r\n";
    for (const auto& [id, lines] : m_lines)
        if (id != m_databaseId)
            text.append(kDatabaseLine).append(id).append("\r\n").append(lines);
    text.append(kDatabaseLine).append(m_databaseId).append("\r\n");
    if (const auto own = m_lines.find(m_databaseId); own != m_lines.end())
        text.append(own->second);
    text.append(NewLines());
    return text;
}

std::string CBimDrawingRows::NewLines() const
{
    const auto own = m_lines.find(m_databaseId);
    if (own == m_lines.end() || m_writtenLines.empty())
        return m_writtenLines;
    // Rows written in the order the record holds them (the drawing exported
    // again) are matched as they come; only the others are looked up.
    const std::string_view recorded = own->second;
    std::string_view written = m_writtenLines;
    if (recorded.starts_with(written))
        return {};
    const auto same = static_cast<std::size_t>(
        std::mismatch(written.begin(), written.end(), recorded.begin(), recorded.end()).first - written.begin());
    if (same == written.size())
        return {};
    written.remove_prefix(same == 0 ? 0 : written.rfind('\n', same - 1) + 1);
    std::unordered_set<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(recorded.begin(), recorded.end(), '\n')));
    ForEachLine(recorded, [&](std::string_view line) { lines.insert(line); });
    std::string added;
    ForEachLine(written, [&](std::string_view line) {
        if (lines.insert(line).second)
            added.append(line).append("\r\n");
    });
    return added;
}

CBimDrawingRows::Owner CBimDrawingRows::OwnerOf(const std::wstring& table, const std::wstring& key) const
{
    if (WroteNow(table, key))
        return Owner::drawing;
    WidenRecorded();
    if (Holds(*m_recorded, table, key))
        return Owner::drawing;
    return Holds(m_recordedGivenUp, table, key) ? Owner::givenUp : Owner::other;
}

void CBimDrawingRows::WidenRecorded() const
{
    if (m_recorded)
        return;
    m_recorded.emplace();
    const auto own = m_lines.find(m_databaseId);
    if (own == m_lines.end())
        return;
    Widen(own->second, [&](const std::string& work, std::wstring_view key) -> KeySets& {
        return work.empty() || IsDrawingsWork(work, key) ? *m_recorded : m_recordedGivenUp;
    });
}

bool CBimDrawingRows::IsDrawingsWork(const std::string& work, std::wstring_view key) const
{
    return work == m_work.id || (m_work.carried.count(work) != 0 && !NamesObjectFrom(key, m_work.openedSeed));
}

void CBimDrawingRows::Wrote(const std::wstring& table, const std::wstring& key)
{
    if (m_writtenNow && !(*m_writtenNow)[table].insert(key).second)
        return;
    ++m_nWritten;
    if (!m_work.id.empty() && NamesObjectFrom(key, m_work.fileSeed)) {
        m_writtenLines.append(kWorkPrefix).append(m_work.id).append("\t");
        m_bWroteForWork = true;
    }
    AppendLine(m_writtenLines, table, key);
}

bool CBimDrawingRows::NamesObjectFrom(std::wstring_view key, std::uint64_t seed)
{
    while (true) {
        const std::size_t end = std::min(key.find_first_of(L"~\t"), key.size());
        if (BeginsWithHandleFrom(key.substr(0, end), seed))
            return true;
        if (end == key.size())
            return false;
        key.remove_prefix(end + 1);
    }
}

bool CBimDrawingRows::WroteNow(const std::wstring& table, const std::wstring& key) const
{
    if (!m_writtenNow) {
        m_writtenNow.emplace();
        Widen(m_writtenLines, [&](const std::string&, std::wstring_view) -> KeySets& { return *m_writtenNow; });
    }
    return Holds(*m_writtenNow, table, key);
}

void CBimDrawingRows::Foreign(const std::wstring& table, const std::wstring& key) { AddKey(m_foreign, table, key); }

void CBimDrawingRows::GivenUp(const std::wstring& table, const std::wstring& key) { AddKey(m_givenUp, table, key); }

void CBimDrawingRows::WithoutPosition(const std::wstring& table, const std::wstring& key)
{
    AddKey(m_withoutPosition, table, key);
}

int CBimDrawingRows::CountOf(const KeysByTable& keys)
{
    return std::accumulate(keys.begin(), keys.end(), 0,
                           [](int sum, const auto& table) { return sum + static_cast<int>(table.second.size()); });
}

void CBimDrawingRows::AddKey(KeysByTable& keys, const std::wstring& table, const std::wstring& key)
{
    if (keys.empty() || keys.back().first != table) {
        for (auto& [name, list] : keys)
            if (name == table) {
                list.push_back(key);
                return;
            }
        keys.push_back({table, {}});
    }
    keys.back().second.push_back(key);
}

bool CBimDrawingRows::Holds(const KeySets& sets, const std::wstring& table, const std::wstring& key)
{
    const auto keys = sets.find(table);
    return keys != sets.end() && keys->second.count(key) != 0;
}

template <class SetOf>
void CBimDrawingRows::Widen(std::string_view lines, SetOf setOf)
{
    // The lines widened at once; a line end and a tab stay what they are.
    const std::wstring wide = cad::fromUtf8(lines);
    for (std::size_t start = 0; start < wide.size();) {
        const std::size_t end = std::min(wide.find(L"\r\n", start), wide.size());
        std::wstring_view row(wide.data() + start, end - start);
        std::string work;
        if (row.starts_with(kWideWorkPrefix)) {
            const std::size_t tab = row.find(L'\t');
            work = cad::toUtf8(std::wstring(row.substr(kWideWorkPrefix.size(), tab - kWideWorkPrefix.size())));
            row.remove_prefix(tab + 1);
        }
        const std::size_t tab = row.find(L'\t');
        const std::wstring_view key = row.substr(tab + 1);
        setOf(work, key)[std::wstring(row.substr(0, tab))].insert(std::wstring(key));
        start = end + 2;
    }
}
