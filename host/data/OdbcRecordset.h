#pragma once

#include "host/CadApi.h"
#include "host/data/OdbcColumn.h"
#include "host/data/OdbcField.h"
#include "host/data/Variant.h"

#include <memory>
#include <vector>

namespace cad {

// The rows of a query, fetched completely when the query ran (client-side,
// as with the original's client cursors). Several recordsets may share the
// rows (clone), each with its own position. A fresh recordset stands on its
// first row; with no rows it is at both ends at once.
//
// Like the original, a closed recordset refuses every access but isOpen,
// state and close, and a row access at either end refuses too: both throw
// cad::ComError.
class CAD_API OdbcRecordset {
public:
    // A closed recordset.
    OdbcRecordset() = default;
    // An open recordset over the given rows (each as long as the columns).
    OdbcRecordset(std::vector<OdbcColumn> columns, std::vector<std::vector<Variant>> rows);

    bool isOpen() const { return table_ != nullptr; }
    // 0 closed, 1 open, as the original reports it.
    int state() const { return isOpen() ? 1 : 0; }
    void close();

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    size_t recordCount() const;

    size_t fieldCount() const;
    OdbcField field(size_t index);
    // The field of that name, ignoring case; cad::ComError when none has it.
    OdbcField field(const std::wstring& name);
    // The value of the named field in the current row.
    Variant collect(const std::wstring& name);

    // Another recordset on the same rows, standing on the first row.
    std::shared_ptr<OdbcRecordset> clone() const;

private:
    friend class OdbcField;
    struct Table {
        std::vector<OdbcColumn> columns;
        std::vector<std::vector<Variant>> rows;
    };

    const Table& table() const;
    const Variant& current(size_t column) const;
    void moveTo(long position);

    std::shared_ptr<const Table> table_;
    long position_ = 0;
    std::vector<size_t> chunkOffsets_;
};

} // namespace cad
