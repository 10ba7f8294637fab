#pragma once

#include "host/database/entities/BlockReference.h"

namespace cad {

// A block inserted as a grid: columns along the reference's rotated X axis
// and rows along its Y axis, at the given spacings (not scaled).
class CAD_API MInsertBlock : public BlockReference {
    CAD_RX_DECLARE_MEMBERS(MInsertBlock)
public:
    // A file may give 32,767 columns and rows, a billion cells: the first
    // 1,048,576 are drawn and measured, and a larger grid does not explode.
    static constexpr long long kMaxCells = 1 << 20;

    MInsertBlock();
    MInsertBlock(const Point3d& position, ObjectId blockTableRecord, int columns, int rows, double columnSpacing,
                 double rowSpacing);

    int columns() const { return columns_; }
    Status setColumns(int columns);
    int rows() const { return rows_; }
    Status setRows(int rows);
    double columnSpacing() const { return columnSpacing_; }
    Status setColumnSpacing(double spacing);
    double rowSpacing() const { return rowSpacing_; }
    Status setRowSpacing(double spacing);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;

protected:
    std::vector<Matrix3d> insertionTransforms() const override;
    const wchar_t* dxfSubclassName() const override { return L"AcDbMInsertBlock"; }
    void dxfOutInsertionGroups(DxfFiler* filer) const override;
    void dxfInInsertionGroup(const TypedValue& value) override;
    // One block reference per cell; failure past kMaxCells.
    Status subExplode(EntityArray& pieces) const override;

private:
    // The offset of a cell from the position, in world coordinates.
    Vector3d cellOffset(int column, int row) const;
    // Visits the groups of the grid once, in file order (DxfField).
    template <class Self, class Visit> static void forEachInsertionField(Self& self, const Visit& visit);
    static bool readRowsOrColumns(int& count);

    int columns_ = 1;
    int rows_ = 1;
    double columnSpacing_ = 0.0;
    double rowSpacing_ = 0.0;
};

} // namespace cad
