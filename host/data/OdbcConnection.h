#pragma once

#include "host/CadApi.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace cad {

class OdbcRecordset;
class OdbcStatement;

// The schema rowsets a connection lists, with the original's numbers.
enum class SchemaKind {
    columns = 4, // TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION,
                 // IS_NULLABLE, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE
    tables = 20, // TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("TABLE", "VIEW", ...), DESCRIPTION
};

// A connection to a database through ODBC, opened with a connection text of
// the original (see odbcConnectionTarget) or an ODBC one. It can be closed
// and opened again on another text; commands that use it follow. Failures
// throw cad::ComError with the driver's description.
class CAD_API OdbcConnection {
public:
    OdbcConnection();
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    // Refused while open; a file database (the original's file providers,
    // a bare path) must exist.
    void open(const std::wstring& connectionText);
    // Ends an open transaction without keeping it; nothing when closed.
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // 0 closed, 1 open, as the original reports it.
    int state() const { return isOpen() ? 1 : 0; }
    const std::wstring& connectionText() const { return text_; }

    // One transaction at a time, as the original's providers allow; the
    // result is its level (1).
    int beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return inTransaction_; }

    std::shared_ptr<OdbcRecordset> openSchema(SchemaKind kind);

    // The statement of this text prepared on the connection (its marks as
    // driverText gives them), prepared on its first use and kept until the
    // connection closes, so that a statement run once a row is parsed once.
    // A text that cannot be prepared throws and is not kept.
    OdbcStatement& preparedStatement(const std::wstring& sql);
    // The text as the driver takes it: "@name" marks become "?" where
    // needsPositionalMarks.
    std::wstring driverText(const std::wstring& sql) const;

    // The ODBC connection handle, for the host's own statements.
    void* handle() const { return handle_; }
    // Whether "@name" parameter marks must become "?" for the driver: the
    // original's file databases took "@name" marks, the SQLite driver takes
    // "?" only.
    bool needsPositionalMarks() const { return positionalMarks_; }

private:
    void endTransaction(bool commit);
    void checkOpen() const;

    void* handle_ = nullptr;
    std::wstring text_;
    bool inTransaction_ = false;
    bool positionalMarks_ = false;
    std::unordered_map<std::wstring, std::unique_ptr<OdbcStatement>> prepared_;
};

} // namespace cad
