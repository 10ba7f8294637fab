#pragma once

#include "main/topology/bim/CBimColumn.h"
#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimDrawingRows.h"
#include "main/topology/bim/CBimStatementLog.h"

#include "common/base/CDbCommand.h"

#include "host/platform/ComError.h"
#include "host/platform/CommandLineOutput.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One BIM table seen through one record type: the statements of the access
// classes are made from the column list (in the order of the statements'
// marks), so the insert, the update and the bindings never disagree. The
// table and column names come from the fixed lists of the access classes,
// never from outside input; every value is bound. Each statement text is
// made once and stays prepared on the connection for its next rows; the
// insert and the key check of a row are the connection's kept commands,
// bound anew for each row. Within an export (the connection names the
// drawing's rows) a present key is this drawing's row only when the drawing
// wrote it; such a row without a position gets this export's.
template <class Record>
class CBimTable {
public:
    using Column = CBimColumn<Record>;
    // The trace line shown when an insert finds its key; none when empty.
    using TraceLine = std::function<std::wstring(const Record&)>;

    CBimTable(std::wstring table, std::vector<Column> columns, std::vector<Column> keys, TraceLine trace = {})
        : m_table(std::move(table)), m_columns(std::move(columns)), m_keys(std::move(keys)), m_trace(std::move(trace)),
          m_insertText(InsertText()), m_existsText(L"SELECT COUNT(1) FROM [" + m_table + L"]" + WhereKeys()),
          m_anyRowText(L"SELECT CASE WHEN EXISTS (SELECT 1 FROM [" + m_table + L"]) THEN 1 ELSE 0 END"),
          m_readText(L"SELECT " + ColumnNames() + L" FROM [" + m_table + L"]" + WhereKeys()),
          m_updateText(UpdateText())
    {
        for (const Column& column : m_columns)
            if (column.position)
                m_pPosition = &column;
        if (m_pPosition) {
            const std::wstring name = L"[" + std::wstring(m_pPosition->name) + L"]";
            m_positionText = L"SELECT COALESCE(" + name + L", '') AS " + name + L" FROM [" + m_table + L"]" + WhereKeys();
            m_fillText = L"Update [" + m_table + L"] Set " + name + L" = ?" + WhereKeys();
        }
    }

    CBimTable(const CBimTable&) = delete;
    CBimTable& operator=(const CBimTable&) = delete;

    const std::wstring& Name() const { return m_table; }

    // Inserts the row when its key is absent, on the caller's open
    // connection; false when the key is present, with the trace line (and,
    // within an export, told to the drawing's rows). Within a batch the
    // database is asked only what the batch's writes do not tell.
    bool Insert(const Record& row, CBimConnection& connection) const
    {
        if (CBimDrawingRows* pRows = connection.DrawingRows())
            return InsertOfDrawing(row, connection, *pRows);
        if (Exists(row, connection)) {
            if (m_trace)
                cad::printToCommandLine(m_trace(row));
            return false;
        }
        return InsertRow(row, connection);
    }

    // The insert statement alone, for callers that looked the row up already.
    bool InsertRow(const Record& row, CBimConnection& connection) const
    {
        CDbCommand& insert = connection.KeptStatement(m_insertText);
        BindAll(insert, m_columns, row, CBimBinding::insert);
        if (!CBimStatementLog::Changed(insert.ExecuteNonQuery()))
            return false;
        if (CBimKnownKeys* pKnown = connection.BatchKeys())
            pKnown->Added(m_table, KeyOf(row));
        return true;
    }

    // The same on a connection of its own.
    bool Insert(const Record& row) const
    {
        CBimConnection connection;
        return Insert(row, connection);
    }

    // The id of the first row whose name column holds the name; empty
    // (nothing found, or the query failed) gives no value.
    std::optional<std::wstring> FindId(const wchar_t* szIdColumn, const wchar_t* szNameColumn, const std::wstring& name,
                                       CBimConnection& connection) const
    {
        CDbCommand& find = connection.KeptStatement(L"SELECT [" + std::wstring(szIdColumn) + L"] FROM [" + m_table +
                                                    L"] WHERE [" + szNameColumn + L"] = ?");
        find.AddVarcharParameter(szNameColumn, name.c_str(), kBimTextSize);
        const CDbObject id = find.ExecuteScalar();
        if (id.IsNull())
            return std::nullopt;
        return id.ToString();
    }

    // The id found by the row's name, else the row inserted and its own id
    // (a failed lookup also answers the row's id).
    std::wstring FindOrInsert(const Record& row, const wchar_t* szIdColumn, std::wstring Record::*id,
                              const wchar_t* szNameColumn, std::wstring Record::*name,
                              CBimConnection& connection) const
    {
        if (const std::optional<std::wstring> found = FindId(szIdColumn, szNameColumn, row.*name, connection))
            return *found;
        InsertRow(row, connection);
        return row.*id;
    }

    // The row whose key columns hold the keyed record's values, every
    // column read; none when no row has them.
    std::optional<Record> ReadRow(const Record& keyed) const
    {
        CBimConnection connection;
        CDbCommand select = Statement(m_readText, connection);
        BindAll(select, m_keys, keyed, CBimBinding::update);
        CDbDataReader* pReader = select.ExecuteReader();
        std::optional<Record> row;
        if (pReader->Read()) {
            row = keyed;
            for (const Column& column : m_columns)
                column.Read(*pReader, *row);
        }
        pReader->Close();
        return row;
    }

    // Sets every column but the key's; false when no row has the key.
    bool Update(const Record& row) const
    {
        CBimConnection connection;
        CDbCommand update = Statement(m_updateText, connection);
        for (const Column& column : m_columns)
            if (!IsKey(column))
                column.Bind(update, row, CBimBinding::update);
        BindAll(update, m_keys, row, CBimBinding::update);
        return update.ExecuteNonQuery() > 0;
    }

    // The values of the other table's column (a name of the access
    // classes' fixed list) in its rows that a row of this table matches,
    // this table's column holding the same value; one per matching pair.
    std::vector<std::wstring> MatchedValues(const wchar_t* szColumn, const wchar_t* szOtherTable,
                                            const wchar_t* szOtherColumn, CBimConnection& connection) const
    {
        CDbCommand command = Statement(L"SELECT B.[" + std::wstring(szOtherColumn) + L"] FROM [" + m_table +
                                           L"] AS A JOIN [" + szOtherTable + L"] AS B ON B.[" + szOtherColumn +
                                           L"] = A.[" + szColumn + L"]",
                                       connection);
        std::vector<std::wstring> values;
        CDbDataReader* pReader = command.ExecuteReader();
        while (pReader->Read())
            values.push_back((*pReader)[szOtherColumn].ToString());
        pReader->Close();
        return values;
    }

    // Deletes the rows whose column holds the value; false when there is none.
    bool DeleteWhere(const wchar_t* szColumn, const std::wstring& value) const
    {
        CBimConnection connection;
        CDbCommand command(L"Delete From [" + m_table + L"] Where [" + szColumn + L"] = ?", &connection);
        command.AddVarcharParameter(szColumn, value.c_str(), kBimTextSize);
        return command.ExecuteNonQuery() > 0;
    }

    // One transaction on the caller's connection around the whole vector
    // (a commit per row would make a database file sync once a row); each
    // row through the insert, in order, whatever the single results, as one
    // batch. Where no transaction can be begun the rows go in one by one; a
    // commit that fails counts every row as failed.
    template <class InsertRow>
    static void InsertAll(const std::vector<Record>& rows, CBimConnection& connection, InsertRow insertRow)
    {
        const bool batched = !rows.empty() && Begin(connection);
        connection.StartBatch();
        for (const Record& row : rows)
            insertRow(row, connection);
        connection.EndBatch();
        if (batched && !Commit(connection))
            for (std::size_t n = 0; n < rows.size(); ++n)
                CBimStatementLog::Failed();
    }

private:
    // A position document that places at least one point.
    static bool IsPlaced(const std::wstring& document) { return document.find(L"<point ") != std::wstring::npos; }

    // The export's insert. A present key shows its trace line, whoever's
    // row it holds; another drawing's row, or one written for changes given
    // up, is also named (and left alone), a row of this drawing's without a
    // position gets this export's.
    bool InsertOfDrawing(const Record& row, CBimConnection& connection, CBimDrawingRows& rows) const
    {
        const std::wstring key = KeyText(row);
        const bool bPlaced = !m_pPosition || IsPlaced(row.*m_pPosition->text);
        std::wstring stored;
        if (!Present(row, connection, stored)) {
            if (!InsertRow(row, connection))
                return false;
            rows.Wrote(m_table, key);
            if (!bPlaced)
                rows.WithoutPosition(m_table, key);
            return true;
        }
        if (m_trace)
            cad::printToCommandLine(m_trace(row));
        if (rows.WroteNow(m_table, key))
            return false;
        switch (rows.OwnerOf(m_table, key)) {
        case CBimDrawingRows::Owner::other:
            rows.Foreign(m_table, key);
            return false;
        case CBimDrawingRows::Owner::givenUp:
            rows.GivenUp(m_table, key);
            return false;
        case CBimDrawingRows::Owner::drawing:
            break;
        }
        if (m_pPosition && !IsPlaced(stored)) {
            if (!bPlaced)
                rows.WithoutPosition(m_table, key);
            else if (FillPosition(row, connection))
                rows.Filled();
        }
        return false;
    }

    // Whether the key is present, and then the position its row holds (for
    // a table with one). A failed check counts as absent: the insert is
    // tried and fails in its turn.
    bool Present(const Record& row, CBimConnection& connection, std::wstring& storedPosition) const
    {
        if (!m_pPosition)
            return Exists(row, connection);
        if (CBimKnownKeys* pKnown = connection.BatchKeys()) {
            if (!pKnown->Asked(m_table))
                pKnown->SetEmpty(m_table, HoldsNoRow(connection));
            if (const std::optional<bool> present = pKnown->Present(m_table, KeyOf(row)); present && !*present)
                return false;
        }
        CDbCommand& read = connection.KeptStatement(m_positionText);
        BindAll(read, m_keys, row, CBimBinding::update);
        CDbDataReader* pReader = read.ExecuteReader();
        const bool bPresent = pReader->Read();
        if (bPresent)
            storedPosition = (*pReader)[m_pPosition->name].ToString();
        pReader->Close();
        return bPresent;
    }

    bool FillPosition(const Record& row, CBimConnection& connection) const
    {
        CDbCommand& fill = connection.KeptStatement(m_fillText);
        m_pPosition->Bind(fill, row, CBimBinding::insert);
        BindAll(fill, m_keys, row, CBimBinding::update);
        return CBimStatementLog::Changed(fill.ExecuteNonQuery());
    }

    // The key columns' values as the drawing's rows keep them, separated by tabs.
    std::wstring KeyText(const Record& row) const
    {
        std::wstring key;
        for (const Column& column : m_keys)
            key += (key.empty() ? L"" : L"\t") +
                   (column.text ? row.*column.text : std::to_wstring(row.*column.number));
        return key;
    }

    static bool Begin(CBimConnection& connection)
    {
        try {
            connection.BeginTrans();
            return true;
        } catch (const cad::ComError&) {
            return false;
        }
    }

    static bool Commit(CBimConnection& connection)
    {
        try {
            connection.CommitTrans();
            return true;
        } catch (const cad::ComError&) {
            try {
                connection.RollbackTrans();
            } catch (const cad::ComError&) {
            }
            return false;
        }
    }

    static CDbCommand Statement(const std::wstring& text, CBimConnection& connection)
    {
        CDbCommand command(text, &connection);
        command.KeepPrepared();
        return command;
    }

    bool IsKey(const Column& column) const
    {
        for (const Column& key : m_keys)
            if (std::wstring(key.name) == column.name)
                return true;
        return false;
    }

    std::wstring WhereKeys() const
    {
        std::wstring text;
        for (const Column& key : m_keys)
            text += (text.empty() ? L" Where [" : L" AND [") + std::wstring(key.name) + L"] = ?";
        return text;
    }

    std::wstring ColumnNames() const
    {
        std::wstring names;
        for (const Column& column : m_columns)
            names += (names.empty() ? L"[" : L", [") + std::wstring(column.name) + L"]";
        return names;
    }

    std::wstring InsertText() const
    {
        std::wstring marks;
        for (std::size_t n = 0; n < m_columns.size(); ++n)
            marks += marks.empty() ? L"?" : L", ?";
        return L"Insert Into [" + m_table + L"](" + ColumnNames() + L") Values (" + marks + L")";
    }

    std::wstring UpdateText() const
    {
        std::wstring sets;
        for (const Column& column : m_columns)
            if (!IsKey(column))
                sets += (sets.empty() ? L"[" : L", [") + std::wstring(column.name) + L"] = ?";
        return L"Update [" + m_table + L"] Set " + sets + WhereKeys();
    }

    // The key columns' values, told apart by a character no key holds.
    std::wstring KeyOf(const Record& row) const
    {
        std::wstring key;
        for (const Column& column : m_keys)
            key += (column.text ? row.*column.text : std::to_wstring(row.*column.number)) + L'\x1f';
        return key;
    }

    // Known from the batch's writes where it can be. A failed check counts
    // as absent: the insert is tried and fails in its turn.
    bool Exists(const Record& row, CBimConnection& connection) const
    {
        if (CBimKnownKeys* pKnown = connection.BatchKeys()) {
            if (!pKnown->Asked(m_table))
                pKnown->SetEmpty(m_table, HoldsNoRow(connection));
            if (const std::optional<bool> present = pKnown->Present(m_table, KeyOf(row)))
                return *present;
        }
        CDbCommand& check = connection.KeptStatement(m_existsText);
        BindAll(check, m_keys, row, CBimBinding::update);
        const CDbObject count = check.ExecuteScalar();
        if (count.IsNull()) {
            CBimStatementLog::Failed();
            return false;
        }
        return count.ToInteger() != 0;
    }

    // Asked once a batch, without a message: a table that cannot be
    // asked counts as holding rows, so that every check asks (and shows
    // its failure) as before.
    bool HoldsNoRow(CBimConnection& connection) const
    {
        CDbCommand any(m_anyRowText, &connection);
        CDbObject answer;
        return any.TryExecuteScalar(answer) && !answer.IsNull() && answer.ToInteger() == 0;
    }

    static void BindAll(CDbCommand& command, const std::vector<Column>& columns, const Record& row, CBimBinding binding)
    {
        for (const Column& column : columns)
            column.Bind(command, row, binding);
    }

    std::wstring m_table;
    std::vector<Column> m_columns;
    std::vector<Column> m_keys;
    TraceLine m_trace;
    std::wstring m_insertText;
    std::wstring m_existsText;
    std::wstring m_anyRowText;
    std::wstring m_readText;
    std::wstring m_updateText;
    const Column* m_pPosition = nullptr;
    std::wstring m_positionText;
    std::wstring m_fillText;
};
