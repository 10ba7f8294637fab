#pragma once

#include "common/drawing/CFilesWithDrawing.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
// separated by tabs). A row written for an object the drawing's file did not
// hold then begins with "work ", the id of the work it was written for and a
// tab (CBimDrawingWork): it is the drawing's where the drawing carries that
// work, and one written for changes given up where it does not.
//
// The export writes tens of thousands of rows and asks about the present
// keys it meets in its own wide texts: the rows are kept as the record's
// lines (those read as they were, those written made a character at a time),
// and widened at once for the questions, on the first one (an export into
// empty tables asks none). Nothing is converted a row at a time through the
// host's conversions, and nothing is sorted.
class CBimDrawingRows {
public:
    // The work of the session on the drawing (CBimDrawingWork): an object
    // whose handle is at or above fileSeed is not in the drawing's file
    // (all are, by default; 0: none is known to be), and the rows written
    // for such objects are noted under id (not without one). A row noted
    // under another work is the drawing's where the drawing carries that
    // work and none of the row's objects was made in this session (a
    // handle at or above openedSeed: the object the row was written for was
    // taken back before the work was saved, and a new one took its handle).
    struct Work {
        std::uint64_t fileSeed = UINT64_MAX;
        std::uint64_t openedSeed = UINT64_MAX;
        std::string id;
        std::unordered_set<std::string> carried;
    };

    // The rows of the drawing in the database of that id.
    explicit CBimDrawingRows(std::string databaseId);
    virtual ~CBimDrawingRows();

    // A database's id: a hash of its connection text without the password,
    // so that the record names no server, login or secret.
    static std::string DatabaseIdOf(const std::wstring& connectionText);
    // The record file of a drawing file; none for a drawing without a folder.
    static std::optional<std::wstring> RecordFileOf(const std::wstring& drawingFile);
    // The record files as files that go with their drawing: the record of
    // the old name is copied to the new one (the rows it names are the
    // drawing's wherever it is saved); the record of a drawing replaced by
    // one without a record stays, since the rows it names were written
    // from that name, and the drawing saved there now is the one to meet
    // them again. A record never goes back with what the drawing lets go:
    // the database it names is never undone.
    static const CFilesWithDrawing::Kind& Files();
    // Whether bytes begin as a record does (what a save under another name
    // carries is told by its first line; the export reads it whole).
    static bool IsRecord(std::string_view bytes);

    // Before the rows are read or written.
    void SetWork(Work work) { m_work = std::move(work); }

    enum class Read { read, missing, refused };
    // Takes the drawing's rows of this database from the record file (the
    // other databases' are kept for Text). A refused file (no record, or too
    // big) counts as no row written and is not replaced.
    Read Load(const std::wstring& path);
    // The same from a record's bytes (the record the session holds in place
    // of the file of a drawing open read-only).
    Read Take(std::string_view bytes);
    // The record with the rows written now added; none when it was refused
    // when read.
    std::optional<std::string> Text() const;

    // Whose row a present key holds: this drawing's, one this drawing's
    // export wrote for changes given up since (the drawing does not carry
    // the work it was written for), or another drawing's (the record does
    // not name it).
    enum class Owner { drawing, givenUp, other };
    Owner OwnerOf(const std::wstring& table, const std::wstring& key) const;
    // A row this export wrote. The export writes a row once (only where its
    // key was absent); a row told again after a question is counted once.
    void Wrote(const std::wstring& table, const std::wstring& key);
    bool WroteNow(const std::wstring& table, const std::wstring& key) const;
    int WrittenCount() const { return m_nWritten; }
    // Whether a row was noted under the work's id: the drawing has to carry it.
    bool WroteForWork() const { return m_bWroteForWork; }
    // Whether the key names an object that is not in the drawing's file:
    // each of its parts (between "~" and tabs) begins with the handle of
    // an object (a device's identity is its entity's handle, "-" and its
    // number); a part that begins with a number of its own (a cable's)
    // reads as a small handle, which every file holds.
    static bool NamesObjectFrom(std::wstring_view key, std::uint64_t seed);

    // What the export found: a present key of another drawing's row, of a
    // row written for changes given up, a row of this drawing's given the
    // position it lacked, a row without a position (none in an axis grid).
    void Foreign(const std::wstring& table, const std::wstring& key);
    void GivenUp(const std::wstring& table, const std::wstring& key);
    void Filled() { ++m_nFilled; }
    void WithoutPosition(const std::wstring& table, const std::wstring& key);

    // Keys by table, tables in the order met.
    using KeysByTable = std::vector<std::pair<std::wstring, std::vector<std::wstring>>>;
    const KeysByTable& ForeignRows() const { return m_foreign; }
    const KeysByTable& GivenUpRows() const { return m_givenUp; }
    const KeysByTable& RowsWithoutPosition() const { return m_withoutPosition; }
    int ForeignCount() const { return CountOf(m_foreign); }
    int GivenUpCount() const { return CountOf(m_givenUp); }
    int FilledCount() const { return m_nFilled; }

private:
    // Keys by table, as the export holds them.
    using KeySets = std::unordered_map<std::wstring, std::unordered_set<std::wstring>>;

    static void AddKey(KeysByTable& keys, const std::wstring& table, const std::wstring& key);
    static int CountOf(const KeysByTable& keys);
    static bool Holds(const KeySets& sets, const std::wstring& table, const std::wstring& key);
    // The rows of record lines ("[work ID\t]table\tkey\r\n"), widened at
    // once, each into the set that setOf gives for its work's id (empty for
    // none) and its key.
    template <class SetOf>
    static void Widen(std::string_view lines, SetOf setOf);
    // Whether a row noted under the work is the drawing's.
    bool IsDrawingsWork(const std::string& work, std::wstring_view key) const;
    // The rows of the record file, widened on the first question.
    void WidenRecorded() const;
    // The rows written now that the record file does not hold, as its lines.
    std::string NewLines() const;

    std::string m_databaseId;
    Work m_work;
    // Per database of the record file, its rows as the file's lines, as read.
    std::map<std::string, std::string> m_lines;
    bool m_bRefused = false;
    int m_nWritten = 0;
    bool m_bWroteForWork = false;
    // The rows written now as the file's lines, in the order written.
    std::string m_writtenLines;
    // The rows of the record file (the drawing's, and those written for
    // changes given up) and those written now, widened on the first
    // question and kept up from then on.
    mutable std::optional<KeySets> m_recorded;
    mutable KeySets m_recordedGivenUp;
    mutable std::optional<KeySets> m_writtenNow;
    KeysByTable m_foreign;
    KeysByTable m_givenUp;
    KeysByTable m_withoutPosition;
    int m_nFilled = 0;
};
