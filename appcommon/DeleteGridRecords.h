#pragma once

#include <functional>
#include <string>

namespace cad {
class Grid;
}

// The delete button of a library grid whose rows hold a record id as the
// first cell's item data: after "确认删除指定的行?" each selected data row's
// record is deleted and, when that worked, its file removed (a missing file
// is no fault). False without a selected data row or when the user says No;
// the caller then leaves the grid as it is.
bool DeleteSelectedGridRecords(const cad::Grid& grid, const std::function<bool(int)>& deleteRecord,
                               const std::function<std::wstring(int)>& fileOfRecord);
