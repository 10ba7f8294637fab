/*
 * Translates a grid's cell selection into a row or a data index, with -1 when there is none.
 */
#include "appcommon/CEditDialogUtil.h"

#include "host/ui/Grid.h"
#include "host/ui/MessageBox.h"

CEditDialogUtil::~CEditDialogUtil() = default;

int CEditDialogUtil::GetSelectedRow(const cad::Grid* pGrid)
{
    if (!pGrid)
        return -1;
    const int row = pGrid->selectedCellRange().minRow;
    return row < 0 || row >= pGrid->rowCount() ? -1 : row;
}

int CEditDialogUtil::GetSelectedDataIndex(const cad::Grid* pGrid)
{
    const int row = GetSelectedRow(pGrid);
    // Row 0 holds no data, so row 3 gives index 2 while 0 and -1 give -1.
    return row <= 0 ? -1 : row - 1;
}

std::vector<int> CEditDialogUtil::GetSelectedRows(const cad::Grid*)
{
    cad::MessageBox::show(L"待实现");
    return {};
}
