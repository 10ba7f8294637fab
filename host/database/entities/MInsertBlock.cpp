/*
 * Places a block as a grid of columns and rows on top of a plain block reference. cellOffset()
 * gives the shift of one cell, which insertionTransforms() combines with the block's own transform
 * and subExplode() turns into separate references. Counts stay between 1 and 32767 on the way in
 * through constructor, setters and both readers, which the 16-bit drawing format depends on.
 */
#include "host/database/entities/MInsertBlock.h"

#include "host/base/RxClass.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/Ecs.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(MInsertBlock, BlockReference, L"INSERT", [] { return new MInsertBlock(); })

namespace {

// Drawing files allow at most this many columns and rows.
constexpr int kMaxRowsOrColumns = 32767;

} // namespace

MInsertBlock::MInsertBlock() = default;

// A constructor has no status to return, so counts are pulled into range instead of refused: 0
// becomes 1 and 40000 becomes 32767.
MInsertBlock::MInsertBlock(const Point3d& position, ObjectId blockTableRecord, int columns, int rows,
                           double columnSpacing, double rowSpacing)
    : BlockReference(position, blockTableRecord), columns_(std::clamp(columns, 1, kMaxRowsOrColumns)),
      rows_(std::clamp(rows, 1, kMaxRowsOrColumns)), columnSpacing_(columnSpacing), rowSpacing_(rowSpacing)
{
}

Status MInsertBlock::setColumns(int columns)
{
    // Refused, not clamped as in the constructor, and tested before write access is requested.
    if (columns < 1 || columns > kMaxRowsOrColumns)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    columns_ = columns;
    return Status::ok;
}

Status MInsertBlock::setRows(int rows)
{
    if (rows < 1 || rows > kMaxRowsOrColumns)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    rows_ = rows;
    return Status::ok;
}

Status MInsertBlock::setColumnSpacing(double spacing)
{
    // Only NaN and infinities are refused. Zero stacks the columns on one another and a negative
    // spacing runs them the other way.
    if (!std::isfinite(spacing))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    columnSpacing_ = spacing;
    return Status::ok;
}

Status MInsertBlock::setRowSpacing(double spacing)
{
    if (!std::isfinite(spacing))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    rowSpacing_ = spacing;
    return Status::ok;
}

Vector3d MInsertBlock::cellOffset(int column, int row) const
{
    // The block's scale plays no part. With x along +X, normal +Z and spacings 10 and 5, column 2
    // of row 1 lies at (20,5,0) from the position.
    const Vector3d x = Ecs::direction(normal(), rotation());
    const Vector3d y = normal().crossProduct(x);
    return x * (column * columnSpacing_) + y * (row * rowSpacing_);
}

std::vector<Matrix3d> MInsertBlock::insertionTransforms() const
{
    const Matrix3d base = blockTransform();
    std::vector<Matrix3d> cells;
    // Cells fill row by row up to kMaxCells. With 2000 columns that is 524 full rows (1,048,000
    // cells) and 576 cells of the next; for the rows after it the inner loop ends at once. The
    // translation stands on the left, so the offset is applied after the block transform and is
    // not scaled or rotated by it.
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_ && static_cast<long long>(cells.size()) < kMaxCells; ++column)
            cells.push_back(Matrix3d::translation(cellOffset(column, row)) * base);
    return cells;
}

Status MInsertBlock::subExplode(EntityArray& pieces) const
{
    // Tested before a piece is made, so pieces is unchanged on failure. 1024 by 1024 is exactly
    // the limit and still explodes.
    if (static_cast<long long>(rows_) * columns_ > kMaxCells)
        return Status::failure;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            auto* cell = new BlockReference(position() + cellOffset(column, row), blockTableRecord());
            cell->setPropertiesFrom(this);
            cell->setScaleFactors(scaleFactors());
            cell->setRotation(rotation());
            cell->setNormal(normal());
            pieces.push_back(cell);
        }
    }
    return Status::ok;
}

template <class Self, class Visit> void MInsertBlock::forEachInsertionField(Self& self, const Visit& visit)
{
    visit(dxfField(70, self.columns_, &readRowsOrColumns));
    visit(dxfField(71, self.rows_, &readRowsOrColumns));
    visit(dxfField(44, self.columnSpacing_));
    visit(dxfField(45, self.rowSpacing_));
}

bool MInsertBlock::readRowsOrColumns(int& count)
{
    // Out-of-range counts in DXF are corrected and accepted, so 0 reads as 1, while dwgInFields
    // refuses a count below 1.
    count = std::clamp(count, 1, kMaxRowsOrColumns);
    return true;
}

void MInsertBlock::dxfOutInsertionGroups(DxfFiler* filer) const { forEachInsertionField(*this, DxfFieldWriter(filer)); }

// Receives one group per call and offers it to the whole field list.
void MInsertBlock::dxfInInsertionGroup(const TypedValue& value) { forEachInsertionField(*this, DxfFieldReader(value)); }

Status MInsertBlock::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = BlockReference::dwgOutFields(filer); s != Status::ok)
        return s;
    // The casts lose nothing, because the counts never exceed 32767, the largest 16-bit signed
    // value.
    filer->writeInt16(static_cast<std::int16_t>(columns_));
    filer->writeInt16(static_cast<std::int16_t>(rows_));
    filer->writeDouble(columnSpacing_);
    filer->writeDouble(rowSpacing_);
    return filer->filerStatus();
}

Status MInsertBlock::dwgInFields(DwgFiler* filer)
{
    if (const Status s = BlockReference::dwgInFields(filer); s != Status::ok)
        return s;
    // Counts go to locals first, so the members change only after the status and range checks. A
    // 16-bit value cannot pass the upper limit, which leaves just the lower one to test.
    std::int16_t columns = 0, rows = 0;
    filer->readInt16(&columns);
    filer->readInt16(&rows);
    filer->readDouble(&columnSpacing_);
    filer->readDouble(&rowSpacing_);
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    if (columns < 1 || rows < 1)
        return Status::invalidInput;
    columns_ = columns;
    rows_ = rows;
    return Status::ok;
}

} // namespace cad
