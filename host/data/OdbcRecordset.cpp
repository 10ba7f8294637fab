/*
 * Keeps a position over a table of rows held in memory. Clones share that read-only table, while
 * position and chunk offsets belong to each recordset. Accesses go through one accessor that
 * throws when closed, and position changes go through one method that also resets the offsets.
 */
#include "host/data/OdbcRecordset.h"

#include "host/data/DataErrors.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

// The offsets are sized from table_, which works because table_ is declared before them; the
// columns argument is already moved from.
OdbcRecordset::OdbcRecordset(std::vector<OdbcColumn> columns, std::vector<std::vector<Variant>> rows)
    : table_(std::make_shared<Table>(Table{std::move(columns), std::move(rows)})),
      chunkOffsets_(table_->columns.size(), 0)
{
}

const OdbcRecordset::Table& OdbcRecordset::table() const
{
    if (!table_)
        dataerror::objectClosed();
    return *table_;
}

void OdbcRecordset::close()
{
    // Drops only this recordset's share; clones keep the rows.
    table_.reset();
}

bool OdbcRecordset::eof() const
{
    return position_ >= static_cast<long>(table().rows.size());
}

bool OdbcRecordset::bof() const
{
    return position_ < 0 || table().rows.empty();
}

void OdbcRecordset::moveTo(long position)
{
    position_ = position;
    std::fill(chunkOffsets_.begin(), chunkOffsets_.end(), 0);
}

void OdbcRecordset::moveFirst()
{
    // Called only to throw when closed.
    table();
    moveTo(0);
}

void OdbcRecordset::moveLast()
{
    moveTo(static_cast<long>(table().rows.size()) - 1);
    // Without rows the position would be -1; it goes back to 0, as in a fresh recordset.
    if (position_ < 0)
        position_ = 0;
}

void OdbcRecordset::moveNext()
{
    // With three rows, positions 0 to 3 can be reached; a further step from 3 throws.
    if (eof())
        dataerror::noCurrentRecord();
    moveTo(position_ + 1);
}

void OdbcRecordset::movePrevious()
{
    if (bof())
        dataerror::noCurrentRecord();
    moveTo(position_ - 1);
}

size_t OdbcRecordset::recordCount() const
{
    return table().rows.size();
}

size_t OdbcRecordset::fieldCount() const
{
    return table().columns.size();
}

OdbcField OdbcRecordset::field(size_t index)
{
    if (index >= fieldCount())
        dataerror::itemNotFound();
    return OdbcField(*this, index);
}

OdbcField OdbcRecordset::field(const std::wstring& name)
{
    const auto& columns = table().columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (equalsNoCase(columns[i].name, name))
            return OdbcField(*this, i);
    dataerror::itemNotFound();
}

Variant OdbcRecordset::collect(const std::wstring& name)
{
    return field(name).value();
}

const Variant& OdbcRecordset::current(size_t column) const
{
    if (eof() || bof())
        dataerror::noCurrentRecord();
    return table().rows[static_cast<size_t>(position_)][column];
}

std::shared_ptr<OdbcRecordset> OdbcRecordset::clone() const
{
    // Read before the copy is made, so cloning a closed recordset throws.
    const size_t columns = table().columns.size();
    auto copy = std::make_shared<OdbcRecordset>();
    copy->table_ = table_;
    copy->chunkOffsets_.assign(columns, 0);
    return copy;
}

} // namespace cad
