/*
 * Reduces a grid's selection to a data row or its stored id, with 0 for none, since row 0 is the
 * header.
 */
#include "plan/library/CCatalogGridUtil.h"

#include "appcommon/CEditDialogUtil.h"

#include "host/ui/Grid.h"

int CCatalogGridUtil::SelectedDataRow(const cad::Grid& grid)
{
    const int row = CEditDialogUtil::GetSelectedRow(&grid);
    return row > 0 ? row : 0;
}

int CCatalogGridUtil::SelectedItemId(const cad::Grid& grid)
{
    const int row = SelectedDataRow(grid);
    return row > 0 ? static_cast<int>(grid.itemData(row, 0)) : 0;
}
