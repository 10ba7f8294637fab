#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/table/CTableCell.h"
#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The table entity of the drawing: a grid of cells with row heights, column
// widths, merged blocks, title rows and a split layout that puts the body
// rows side by side in several parts. Rows and columns count from 0.
//
// This part of the class holds the table's data and its cell operations;
// drawing, sizing and filing build on it.
class VRELCOMMONLIB_API OstrelDwgTable : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelDwgTable)
public:
    OstrelDwgTable();
    ~OstrelDwgTable() override;

    int GetRowCount() const;
    int GetColumnCount() const;
    // Discards every cell, row height and column width and builds rows of
    // default cells with the default height and width; the fixed rows and
    // columns and all other settings stay.
    void SetRowColumnCount(int nRows, int nColumns);

    // A copy of the cell; a default cell for an index outside the table.
    CTableCell GetCellInfo(int nRow, int nColumn) const;
    // Replaces the whole cell, spans and merge state included.
    void SetCellInfo(int nRow, int nColumn, const CTableCell& cell);
    // Empty for an index outside the table, where setting does nothing.
    std::wstring GetCellText(int nRow, int nColumn) const;
    void SetCellText(int nRow, int nColumn, const std::wstring& strText);

    // Makes the block starting at the cell one merged block: the cell its
    // origin, the others covered, all with the block's spans. A block that
    // does not fit in the table is ignored; older blocks are not undone.
    void MergeCell(int nRow, int nColumn, int nRowSpan, int nColumnSpan);
    int GetMergeBottomRow(int nRow, int nRowSpan) const;
    int GetMergeRightColumn(int nColumn, int nColumnSpan) const;

    // Replace the cell margin and row blank spacing factors of every cell of
    // every table, until the module is unloaded; never filed.
    static void SetConstantMargin(double dFactor);
    static void SetConstantRowBlankSpacing(double dFactor);

private:
    bool IsValidRow(int nRow) const;
    bool IsValidColumn(int nColumn) const;
    bool IsvalidCell(int nRow, int nColumn) const;
    // Queries and changes of the filed state need the entity open for
    // reading or writing.
    bool CanRead() const;
    bool CanWrite();

    std::int32_t m_nRowCount;
    // The first rows form the title, repeated at the top of every part.
    std::int32_t m_nTitleRowCount;
    std::int32_t m_nColumnCount;
    std::vector<std::vector<CTableCell>> m_cells;
    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
    // Rows and columns whose size a caller set; automatic sizing keeps them.
    std::set<std::int32_t> m_fixedRows;
    std::set<std::int32_t> m_fixedColumns;
    cad::Point3d m_insertPoint;
    // The corner the insert point is: 0 left-top, 1 left-bottom, 2 right-top,
    // 3 right-bottom.
    std::int32_t m_nAnchorKind;
    // Derived from the insert point and the anchor kind before every drawing.
    cad::Point3d m_leftTopPoint;
    double m_dScaleFactor;
    // The number of side-by-side parts.
    std::int32_t m_nFenlanCount;
    bool m_bAutoRowSize;
    bool m_bAutoColumnSize;
    std::int32_t m_nLineColorIndex;
    std::int32_t m_nTextColorIndex;
    std::wstring m_strLineBreakMarker;
    // Appended to a text style's name to name its vertical variant.
    std::wstring m_strVerticalStyleSuffix;
    double m_dDefaultRowHeight;
    double m_dDefaultColumnWidth;
    double m_dBorderWidth;
    // Null: the drawing's current text style.
    cad::ObjectId m_textStyleId;
    std::wstring m_strName;
    double m_dRotation;
};
