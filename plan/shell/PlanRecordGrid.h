#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cad {
class Grid;
}

// A read-only grid of database records below one header row: the headers
// in row 0 and a first, fixed column of row numbers.
void InitPlanRecordGrid(cad::Grid& grid, const std::vector<std::wstring>& headers);

// One row per record (its id and the texts after the row number), numbered
// from 1; the first cell's item data is the id. The grid then fits its
// contents.
void FillPlanRecordGrid(cad::Grid& grid, const std::vector<std::pair<int, std::vector<std::wstring>>>& records);
