#pragma once

#include "main/tables/CMaterialItem.h"
#include "main/tables/COutputColumn.h"

#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class OstrelDwgTable;

// One table cut into quantity tables of a number of rows, each titled with
// the source's name and its number, stacked downwards: the source's rows,
// name, layer, output columns and column widths, read once.
class CTableSplit {
public:
    // The source open for read.
    explicit CTableSplit(const OstrelDwgTable* pSource);

    const std::vector<CMaterialItem>& Rows() const { return m_rows; }
    // The rows of each new table in order: nPartRows each, the last the
    // rest. nPartRows at least 1.
    static std::vector<int> GetPartSizes(int nRows, int nPartRows);
    // The new tables from the point downwards, the gap between two.
    void Draw(int nPartRows, cad::Point3d ptInsert, double dGap) const;

private:
    std::wstring m_strName;
    std::wstring m_strLayer;
    std::vector<CMaterialItem> m_rows;
    COutputColumnMap m_outputColumns;
    std::vector<double> m_columnWidths;
};
