/*
 * Reads one column of the row its recordset stands on. A field holds only a pointer and an index,
 * so it follows the recordset as that moves and throws once it is closed. The offset for piecewise
 * reading lives in the recordset: fields of the same column share it, and moving resets it.
 */
#include "host/data/OdbcField.h"

#include "host/data/OdbcRecordset.h"
#include "host/platform/CodePage.h"

#include <algorithm>

namespace cad {

namespace {

bool isNarrowText(DataType type)
{
    return type == DataType::fixedChar || type == DataType::varChar || type == DataType::longVarChar;
}

} // namespace

const OdbcColumn& OdbcField::column() const
{
    return recordset_->table().columns[index_];
}

const std::wstring& OdbcField::name() const
{
    return column().name;
}

DataType OdbcField::type() const
{
    return column().type;
}

int64_t OdbcField::definedSize() const
{
    return column().definedSize;
}

Variant OdbcField::value() const
{
    return recordset_->current(index_);
}

int64_t OdbcField::actualSize() const
{
    const Variant& v = recordset_->current(index_);
    switch (v.type()) {
    case VarType::null:
    case VarType::empty:
        return 0;
    case VarType::text:
        // Converted just to be measured, as the stored text has neither encoding.
        return isNarrowText(type()) ? static_cast<int64_t>(toAnsi(v.text()).size())
                                    : static_cast<int64_t>(toUtf16(v.text()).size() * 2);
    case VarType::bytes:
        return static_cast<int64_t>(v.bytes().size());
    default:
        return definedSize();
    }
}

Variant OdbcField::getChunk(int64_t size)
{
    // Fetched first, so a closed recordset or a missing row throws before any offset is touched.
    const Variant& v = recordset_->current(index_);
    if (v.type() != VarType::text && v.type() != VarType::bytes)
        return v;
    size_t& offset = recordset_->chunkOffsets_[index_];
    const size_t length = v.type() == VarType::text ? v.text().size() : v.bytes().size();
    // An empty value therefore gives null on the very first call.
    if (offset >= length)
        return Variant::null();
    // Ten characters read with size 4 come as 4, 4 and 2, then null. A negative size counts as 0
    // and yields an empty piece.
    const size_t count = std::min(length - offset, static_cast<size_t>(std::max<int64_t>(size, 0)));
    const size_t start = offset;
    offset += count;
    if (v.type() == VarType::text)
        return Variant(v.text().substr(start, count));
    const auto first = v.bytes().begin() + static_cast<long>(start);
    return Variant(std::vector<uint8_t>(first, first + static_cast<long>(count)));
}

} // namespace cad
