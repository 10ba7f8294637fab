#pragma once

#include "main/tables/CMaterialItem.h"
#include "main/tables/COutputColumn.h"
#include "main/tables/ItemSortMode.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class OstrelDwgTable;

// The rows gathered from the source tables of a merge, in reading order,
// each table's quantities multiplied by its number of standard floors; the
// merged table takes the output columns and the column widths of the first
// table read, even when that table gave no rows.
class CMergeTableRows {
public:
    CMergeTableRows() = default;
    virtual ~CMergeTableRows();

    // The source table open for read.
    void AddTable(const OstrelDwgTable* pTable);
    // The merged quantity table, regrouped by the sort mode (recorded on
    // it); the null id, with a message, when no source gave a row.
    cad::ObjectId CreateTable(ItemSortMode sortMode, const std::wstring& strTitle, const std::wstring& strLayer,
                              const cad::Point3d& ptInsert);

    const std::vector<CMaterialItem>& Items() const { return m_items; }

    // Last - first + 1 of the table's take-off record; 1 without a record
    // (or for a range that does not run upwards).
    static int GetStandardFloorCount(const OstrelDwgTable* pTable);

private:
    std::vector<CMaterialItem> m_items;
    COutputColumnMap m_outputColumns;
    std::vector<double> m_columnWidths;
    bool m_bColumnsTaken = false;
};
