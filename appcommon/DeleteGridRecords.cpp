/*
 * Asks the user once for the whole selection, then deletes row by row through the caller's two
 * callbacks.
 */
#include "appcommon/DeleteGridRecords.h"

#include "host/platform/Path.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/MessageBox.h"

#include <filesystem>

bool DeleteSelectedGridRecords(const cad::Grid& grid, const std::function<bool(int)>& deleteRecord,
                               const std::function<std::wstring(int)>& fileOfRecord)
{
    const cad::GridCellRange selection = grid.selectedCellRange();
    // A range that starts at row 0 or below is refused as a whole, even when it reaches into data
    // rows.
    if (selection.minRow <= 0)
        return false;
    if (cad::MessageBox::show(L"确认删除指定的行?", L"", cad::MessageBox::yesNo) != cad::Dialog::kYes)
        return false;
    for (int row = selection.minRow; row <= selection.maxRow && row < grid.rowCount(); ++row) {
        const int id = static_cast<int>(grid.itemData(row, 0));
        // The file name is asked for after the record has gone, so fileOfRecord must not depend on
        // reading that record.
        if (deleteRecord(id)) {
            std::error_code ignored;
            std::filesystem::remove(cad::fsPath(cad::resolvePath(fileOfRecord(id))), ignored);
        }
    }
    return true;
}
