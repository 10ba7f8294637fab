#include "main/topology/bim/CBimDrawingRows.h"

#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <cstdio>
#include <numeric>

namespace {

constexpr std::string_view kRecordHeader = "cadhost-bim-rows 1";
constexpr std::string_view kDatabaseLine = "database ";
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

std::optional<CBimDrawingRows::Record> CBimDrawingRows::Parse(std::string_view bytes)
{
    Record record;
    std::set<std::pair<std::string, std::string>>* rows = nullptr;
    bool header = true;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (header) {
            if (line != kRecordHeader)
                return std::nullopt;
            header = false;
            continue;
        }
        if (line.empty())
            continue;
        if (!IsRecordText(line))
            return std::nullopt;
        if (line.starts_with(kDatabaseLine)) {
            const std::string_view id = line.substr(kDatabaseLine.size());
            if (id.empty() || id.find_first_of(" \t") != std::string_view::npos)
                return std::nullopt;
            rows = &record[std::string(id)];
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (!rows || tab == 0 || tab == std::string_view::npos ||
            line.substr(0, tab).find(' ') != std::string_view::npos)
            return std::nullopt;
        rows->emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    if (header)
        return std::nullopt;
    return record;
}

std::string CBimDrawingRows::Format(const Record& record)
{
    std::string text(kRecordHeader);
    text += "\r\n";
    for (const auto& [id, rows] : record) {
        text += std::string(kDatabaseLine) + id + "\r\n";
        for (const auto& [table, key] : rows)
            text += table + '\t' + key + "\r\n";
    }
    return text;
}

CBimDrawingRows::Read CBimDrawingRows::Load(const std::wstring& path)
{
    m_record.clear();
    m_bRefused = false;
    cad::InputFile file(cad::fsPath(path), cad::InputFile::Refusal::silent);
    if (file.missing())
        return Read::missing;
    std::string bytes;
    std::optional<Record> record;
    if (file.isOpen() && file.readAll(bytes, kMostRecordBytes))
        record = Parse(bytes);
    if (!record) {
        m_bRefused = true;
        return Read::refused;
    }
    m_record = std::move(*record);
    return Read::read;
}

bool CBimDrawingRows::Save(const std::wstring& path) const
{
    if (m_bRefused)
        return false;
    Record record = m_record;
    auto& rows = record[m_databaseId];
    rows.insert(m_writtenNow.begin(), m_writtenNow.end());
    cad::AtomicFile file(cad::fsPath(path));
    return file.write(Format(record));
}

bool CBimDrawingRows::Owns(const std::wstring& table, const std::wstring& key) const
{
    const std::pair<std::string, std::string> row{cad::toUtf8(table), cad::toUtf8(key)};
    const auto rows = m_record.find(m_databaseId);
    return m_writtenNow.count(row) != 0 || (rows != m_record.end() && rows->second.count(row) != 0);
}

void CBimDrawingRows::Wrote(const std::wstring& table, const std::wstring& key)
{
    if (m_writtenNow.emplace(cad::toUtf8(table), cad::toUtf8(key)).second)
        ++m_nWritten;
}

bool CBimDrawingRows::WroteNow(const std::wstring& table, const std::wstring& key) const
{
    return m_writtenNow.count({cad::toUtf8(table), cad::toUtf8(key)}) != 0;
}

void CBimDrawingRows::Foreign(const std::wstring& table, const std::wstring& key) { AddKey(m_foreign, table, key); }

void CBimDrawingRows::WithoutPosition(const std::wstring& table, const std::wstring& key)
{
    AddKey(m_withoutPosition, table, key);
}

int CBimDrawingRows::ForeignCount() const
{
    return std::accumulate(m_foreign.begin(), m_foreign.end(), 0,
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
