#pragma once

#include "host/CadApi.h"
#include "host/data/OdbcColumn.h"
#include "host/data/Variant.h"

#include <cstdint>

namespace cad {

class OdbcRecordset;

// One field of a recordset's current row. It refers to its recordset,
// which must outlive it.
class CAD_API OdbcField {
public:
    const std::wstring& name() const;
    DataType type() const;
    int64_t definedSize() const;

    Variant value() const;
    // The size of the value in bytes: a text takes two bytes a character in
    // the wide text types and its ANSI code-page bytes in the narrow ones; 0
    // for a null value.
    int64_t actualSize() const;
    // The next piece of a long value: up to size characters of a text or
    // size bytes of a binary value, continuing where the last piece of this
    // row ended; null once everything was handed out. Other values come
    // whole.
    Variant getChunk(int64_t size);

private:
    friend class OdbcRecordset;
    OdbcField(OdbcRecordset& recordset, size_t index) : recordset_(&recordset), index_(index) {}

    const OdbcColumn& column() const;

    OdbcRecordset* recordset_;
    size_t index_;
};

} // namespace cad
