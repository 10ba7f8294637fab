#pragma once

#include "appcommon/projectdb/CSqliteStatement.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class CSqliteDatabase;

// One column of a table and the record member that holds it: a whole
// number, a text, a real number or a flag (stored as the text Y or N).
template <class Row> struct CSqliteColumn {
    const wchar_t* name;
    std::variant<std::int32_t Row::*, std::wstring Row::*, double Row::*, bool Row::*> member;

    void Bind(CSqliteStatement& statement, const Row& row) const
    {
        if (const auto* text = std::get_if<std::wstring Row::*>(&member))
            statement.AddTextParameter(name, row.**text);
        else if (const auto* real = std::get_if<double Row::*>(&member))
            statement.AddDoubleParameter(name, row.**real);
        else if (const auto* flag = std::get_if<bool Row::*>(&member))
            statement.AddBoolParameter(name, row.**flag);
        else
            statement.AddIntParameter(name, row.*std::get<std::int32_t Row::*>(member));
    }

    void Read(const CSqliteDataReader& reader, Row& row) const
    {
        if (const auto* text = std::get_if<std::wstring Row::*>(&member))
            row.**text = reader[name].ToString();
        else if (const auto* real = std::get_if<double Row::*>(&member))
            row.**real = reader[name].ToDouble();
        else if (const auto* flag = std::get_if<bool Row::*>(&member))
            row.**flag = reader[name].ToBool();
        else
            row.*std::get<std::int32_t Row::*>(member) = reader[name].ToLong();
    }
};

// One table of a SQLite database seen through one record type: the id
// column and the column list are given once, and every select, insert,
// update and binding is made from them, so they never disagree. Table and
// column names come from the fixed lists of the table classes, never from
// outside input; every value is bound. The statements run on the caller's
// connection; on one that is not open they yield nothing (no rows, 0, -1).
template <class Row> class CSqliteTable {
public:
    using Column = CSqliteColumn<Row>;
    using Value = std::variant<std::int32_t, std::wstring>;
    // A column and the value it must hold.
    using Condition = std::pair<const wchar_t*, Value>;

    CSqliteTable(std::wstring table, Column id, std::vector<Column> columns)
        : m_table(std::move(table)), m_id(id), m_columns(std::move(columns))
    {
    }

    const std::wstring& Name() const { return m_table; }
    const wchar_t* IdName() const { return m_id.name; }

    // Every row, ordered by the column (nullptr: the file's own order).
    // Rows are selected whole, so a column that an older file lacks reads
    // as empty instead of failing the query.
    std::vector<Row> ReadAll(CSqliteDatabase& database, const wchar_t* orderBy = nullptr) const
    {
        CSqliteStatement statement(L"Select * From [" + m_table + L"]" + OrderBy(orderBy), &database);
        return ReadRows(statement);
    }

    // Every row whose columns hold all the values, in the file's order.
    std::vector<Row> ReadWhere(CSqliteDatabase& database, std::initializer_list<Condition> conditions) const
    {
        std::wstring where;
        for (const Condition& condition : conditions)
            where += (where.empty() ? L" Where [" : L" And [") + std::wstring(condition.first) + L"] = ?";
        CSqliteStatement statement(L"Select * From [" + m_table + L"]" + where, &database);
        for (const Condition& condition : conditions)
            BindValue(statement, condition.first, condition.second);
        return ReadRows(statement);
    }

    // The first row whose column holds the value; false, row untouched,
    // without one.
    bool ReadFirst(CSqliteDatabase& database, const wchar_t* column, const Value& value, Row& row) const
    {
        CSqliteStatement statement(L"Select * From [" + m_table + L"]" + Where(column), &database);
        BindValue(statement, column, value);
        CSqliteDataReader& reader = statement.ExecuteReader();
        if (!reader.Read())
            return false;
        ReadRow(reader, row);
        return true;
    }

    bool ReadById(CSqliteDatabase& database, std::int32_t id, Row& row) const
    {
        return ReadFirst(database, m_id.name, id, row);
    }

    // One column of the row of the id; empty without the row.
    std::wstring ReadText(CSqliteDatabase& database, std::int32_t id, const wchar_t* column) const
    {
        CSqliteStatement statement(L"Select [" + std::wstring(column) + L"] From [" + m_table + L"]" + Where(m_id.name),
                                   &database);
        statement.AddIntParameter(m_id.name, id);
        return statement.ExecuteScalarString();
    }

    // The rows whose column holds the value.
    int Count(CSqliteDatabase& database, const wchar_t* column, const Value& value) const
    {
        CSqliteStatement statement(L"Select Count(1) From [" + m_table + L"]" + Where(column), &database);
        BindValue(statement, column, value);
        return statement.ExecuteScalar();
    }

    // The greatest id; 0 for an empty table.
    int LastId(CSqliteDatabase& database) const
    {
        CSqliteStatement statement(L"Select [" + std::wstring(m_id.name) + L"] From [" + m_table + L"] Order By [" +
                                       m_id.name + L"] Desc Limit 1",
                                   &database);
        return statement.ExecuteScalar();
    }

    // Every column but the id; the new id, 0 when nothing was inserted.
    int Insert(CSqliteDatabase& database, const Row& row) const { return InsertColumns(database, row, m_columns); }
    // Only the named columns of the list: the others take their defaults.
    int Insert(CSqliteDatabase& database, const Row& row, std::initializer_list<const wchar_t*> names) const
    {
        return InsertColumns(database, row, Select(names));
    }

    // Writes every column but the id to the row of the record's id; the
    // rows changed, -1 when the statement failed.
    int Update(CSqliteDatabase& database, const Row& row) const { return UpdateColumns(database, row, m_columns); }
    int Update(CSqliteDatabase& database, const Row& row, std::initializer_list<const wchar_t*> names) const
    {
        return UpdateColumns(database, row, Select(names));
    }

    // The rows deleted, -1 when the statement failed.
    int Delete(CSqliteDatabase& database, std::int32_t id) const
    {
        CSqliteStatement statement(L"Delete From [" + m_table + L"]" + Where(m_id.name), &database);
        statement.AddIntParameter(m_id.name, id);
        return statement.ExecuteNonQuery();
    }

    // The rows a statement of the caller's selects (a join, an order of its
    // own) whose rows hold the table's columns, read by their names; none
    // for a null text or database.
    std::vector<Row> ReadQuery(CSqliteDatabase* pDatabase, const wchar_t* sql) const
    {
        CSqliteStatement statement(sql ? sql : L"", pDatabase);
        return ReadRows(statement);
    }

    // The id and every column of the reader's current row.
    void ReadRow(const CSqliteDataReader& reader, Row& row) const
    {
        m_id.Read(reader, row);
        for (const Column& column : m_columns)
            column.Read(reader, row);
    }

private:
    static std::wstring OrderBy(const wchar_t* column)
    {
        return column ? L" Order By [" + std::wstring(column) + L"]" : std::wstring();
    }

    static std::wstring Where(const wchar_t* column) { return L" Where [" + std::wstring(column) + L"] = ?"; }

    static void BindValue(CSqliteStatement& statement, const wchar_t* column, const Value& value)
    {
        if (const auto* text = std::get_if<std::wstring>(&value))
            statement.AddTextParameter(column, *text);
        else
            statement.AddIntParameter(column, std::get<std::int32_t>(value));
    }

    std::vector<Row> ReadRows(CSqliteStatement& statement) const
    {
        std::vector<Row> rows;
        CSqliteDataReader& reader = statement.ExecuteReader();
        while (reader.Read()) {
            Row row;
            ReadRow(reader, row);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // The listed columns among the table's, in the table's order.
    std::vector<Column> Select(std::initializer_list<const wchar_t*> names) const
    {
        std::vector<Column> chosen;
        for (const Column& column : m_columns)
            for (const wchar_t* name : names)
                if (std::wstring_view(column.name) == name)
                    chosen.push_back(column);
        return chosen;
    }

    int InsertColumns(CSqliteDatabase& database, const Row& row, const std::vector<Column>& columns) const
    {
        std::wstring names;
        std::wstring marks;
        for (const Column& column : columns) {
            names += (names.empty() ? L"[" : L", [") + std::wstring(column.name) + L"]";
            marks += marks.empty() ? L"?" : L", ?";
        }
        CSqliteStatement statement(L"Insert Into [" + m_table + L"] (" + names + L") Values (" + marks + L")",
                                   &database);
        for (const Column& column : columns)
            column.Bind(statement, row);
        return statement.ExecuteInsert();
    }

    int UpdateColumns(CSqliteDatabase& database, const Row& row, const std::vector<Column>& columns) const
    {
        std::wstring sets;
        for (const Column& column : columns)
            sets += (sets.empty() ? L"[" : L", [") + std::wstring(column.name) + L"] = ?";
        CSqliteStatement statement(L"Update [" + m_table + L"] Set " + sets + Where(m_id.name), &database);
        for (const Column& column : columns)
            column.Bind(statement, row);
        m_id.Bind(statement, row);
        return statement.ExecuteNonQuery();
    }

    std::wstring m_table;
    Column m_id;
    std::vector<Column> m_columns;
};
