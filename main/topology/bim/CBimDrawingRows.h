#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Which rows of a BIM database one drawing wrote, and what an export of the
// drawing found of the rows it meets. The tables' keys are the objects'
// handles (and texts made of them), which tell objects apart only within one
// drawing: another drawing, a copy above all, holds the same handles. So a
// drawing keeps, in a record file beside it, the keys it wrote into each
// database; a key that is present in a table and that the drawing did not
// write there is another drawing's row, which the export leaves alone and
// names.
//
// The record file is the drawing's path with its extension replaced by
// "bimrows" (plan.dxf has plan.bimrows), a text of lines ending in CR LF:
// "cadhost-bim-rows 1", then per database a line "database " and its id, and
// one line per row written, its table, a tab and its key (the key's columns
// separated by tabs).
class CBimDrawingRows {
public:
    // A record file's content: per database id, its rows as table and key.
    using Record = std::map<std::string, std::set<std::pair<std::string, std::string>>>;

    // The rows of the drawing in the database of that id.
    explicit CBimDrawingRows(std::string databaseId);
    virtual ~CBimDrawingRows();

    // A database's id: a hash of its connection text without the password,
    // so that the record names no server, login or secret.
    static std::string DatabaseIdOf(const std::wstring& connectionText);
    // The record file of a drawing file; none for a drawing without a folder.
    static std::optional<std::wstring> RecordFileOf(const std::wstring& drawingFile);
    // The content of a record file's bytes; none for bytes that are no record.
    static std::optional<Record> Parse(std::string_view bytes);
    static std::string Format(const Record& record);

    enum class Read { read, missing, refused };
    // Takes the drawing's rows of this database from the record file (the
    // other databases' are kept for Save). A refused file (no record, or too
    // big) counts as no row written and is not replaced.
    Read Load(const std::wstring& path);
    // Writes the record with the rows written now added; false (the file as
    // it was) when it cannot be written or was refused when read.
    bool Save(const std::wstring& path) const;

    bool Owns(const std::wstring& table, const std::wstring& key) const;
    // A row this export wrote.
    void Wrote(const std::wstring& table, const std::wstring& key);
    bool WroteNow(const std::wstring& table, const std::wstring& key) const;
    int WrittenCount() const { return m_nWritten; }

    // What the export found: a present key of another drawing's row, a row
    // of this drawing's present already (as it was or with its position
    // filled), a row without a position (none in an axis grid).
    void Foreign(const std::wstring& table, const std::wstring& key);
    void Again() { ++m_nAgain; }
    void Filled() { ++m_nFilled; }
    void WithoutPosition(const std::wstring& table, const std::wstring& key);

    // Keys by table, tables in the order met.
    using KeysByTable = std::vector<std::pair<std::wstring, std::vector<std::wstring>>>;
    const KeysByTable& ForeignRows() const { return m_foreign; }
    const KeysByTable& RowsWithoutPosition() const { return m_withoutPosition; }
    int ForeignCount() const;
    int AgainCount() const { return m_nAgain; }
    int FilledCount() const { return m_nFilled; }

private:
    static void AddKey(KeysByTable& keys, const std::wstring& table, const std::wstring& key);

    std::string m_databaseId;
    Record m_record;
    bool m_bRefused = false;
    int m_nWritten = 0;
    std::set<std::pair<std::string, std::string>> m_writtenNow;
    KeysByTable m_foreign;
    KeysByTable m_withoutPosition;
    int m_nAgain = 0;
    int m_nFilled = 0;
};
