#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/table/CTableCell.h"
#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/base/Status.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <map>
#include <utility>
#include <set>
#include <string>
#include <vector>

namespace cad {
class BlockReference;
class Polyline;
class Text;
} // namespace cad

// The table entity of the drawing: a grid of cells with row heights, column
// widths, merged blocks, title rows and a split layout that puts the body
// rows side by side in several parts. Rows and columns count from 0.
//
// The table holds its data, sizes itself to its texts (AutoSize), draws
// its ruling lines and its cell texts (horizontal, turned a quarter either
// way, or vertical in a vertical variant of the drawing's text style), its
// block and hatch cells, explodes into plain entities, answers grips,
// snaps and transforms along its outline, and files itself in drawings.
class VRELCOMMONLIB_API OstrelDwgTable : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelDwgTable)
public:
    OstrelDwgTable();
    ~OstrelDwgTable() override;

    // A sample of every kind of cell (a merged title, hatch cells, a merged
    // block of many lines, stacked groups in three alignments), posted to
    // model space of the working drawing.
    static void TestDrawTable();

    int GetRowCount() const;
    int GetColumnCount() const;
    // Discards every cell, row height and column width and builds rows of
    // default cells with the default height and width; the fixed rows and
    // columns and all other settings stay.
    void SetRowColumnCount(int nRows, int nColumns);
    // A new row (column) takes the size of the row (column) it copies and
    // cells with that one's alignments and text heights: the last one when
    // appending, the one it is inserted before otherwise; a table without
    // one gives default cells and the default size. Spans, merges and fixed
    // sizes are not adjusted. An index outside the table does nothing.
    void AppendRow();
    void InsertRowAt(int nRow);
    void RemoveRowAt(int nRow);
    void AppendColumn();
    void InsertColumnAt(int nColumn);
    void RemoveColumnAt(int nColumn);

    // A copy of the cell; a default cell for an index outside the table.
    CTableCell GetCellInfo(int nRow, int nColumn) const;
    // Replaces the whole cell, spans and merge state included.
    void SetCellInfo(int nRow, int nColumn, const CTableCell& cell);
    // Empty for an index outside the table, where setting does nothing.
    std::wstring GetCellText(int nRow, int nColumn) const;
    void SetCellText(int nRow, int nColumn, const std::wstring& strText);
    // The caller's data of a cell, with the same rule.
    std::wstring GetCellData(int nRow, int nColumn) const;
    void SetCellData(int nRow, int nColumn, const wchar_t* szData);
    // A copy of every cell, row by row.
    std::vector<std::vector<CTableCell>> GetAllCellsInfo() const;
    // Every cell loses its merge, its text and its data; all other settings
    // stay.
    void ResetContent();
    // Multi-line texts become single lines: the line-break markers go.
    void MergeMultiRowsCellText();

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

    // Whole-table settings -------------------------------------------------
    std::wstring GetName() const;
    void SetName(const wchar_t* szName);
    cad::Point3d GetInsertPoint() const;
    void SetInsertPoint(const cad::Point3d& point);
    // As of the last drawing.
    cad::Point3d GetLeftTopPoint() const;
    // Derived from the insert point and the anchor kind, as the outline,
    // extents and grips are: known also for a table never drawn, such as
    // one just read from a file.
    cad::Point3d ComputeLeftTopPoint() const;
    double GetRotation() const;
    void SetRotation(double dRotation);
    int GetTitleRowCount() const;
    void SetTitleRowCount(int nCount);
    int GetFenlanCount() const;
    void SetFenlanCount(int nCount);
    double GetBoderWidth() const;
    void SetBoderWidth(double dWidth);
    // 0 to 256; other values are refused.
    int GetTextColorIndex() const;
    void SetTextColorIndex(int nColorIndex);
    cad::ObjectId GetTextStyleId() const;
    void SetTextStyleId(const cad::ObjectId& styleId);
    void SetConstantTextStyleId(const cad::ObjectId& styleId);
    // Stored and filed only: lines take the entity's own colour. 0 to 256;
    // other values are refused.
    void SetLineColorIndex(int nColorIndex);
    // The border width under another name.
    double GetOutsideLineWeight() const;
    void SetOutsideLineWeight(double dWidth);

    // Settings of every cell -----------------------------------------------
    void SetCellHorAlignment(int nRow, int nColumn, CTableCell::HorizonAlignment alignment);
    void SetConstantHorAlignment(CTableCell::HorizonAlignment alignment);
    void SetConstantVerAlignment(CTableCell::VerticalAlignment alignment);
    void SetConstantTextHeight(double dHeight);
    // Every cell of one row; nothing for a row outside the table.
    void SetConstantTextHeight(int nRow, double dHeight);
    void SetConstantWidthFactor(double dWidthFactor);
    // The first cell's; 0.7 for a table without cells.
    double GetConstantWidthFactor() const;
    // Every row height (column width); the fixed ones stay fixed and no
    // other becomes fixed.
    void SetConstantRowHeight(double dHeight);
    void SetConstantColumnWidth(double dWidth);
    // Row 0 is the title here, whatever the title row count: the text
    // height of cell (0, 0) and every cell of row 0; the body's is that of
    // cell (1, 0) and every cell of the rows after. 0 where there is no
    // such cell.
    double GetTitleFontHeight() const;
    void SetTitleFontHeight(double dHeight);
    double GetFontHeight() const;
    void SetFontHeight(double dHeight);

    // Sizes: 0 for an index outside the table. Setting a size fixes it
    // against automatic sizing.
    double GetRowHeight(int nRow) const;
    double GetColumnWidth(int nColumn) const;
    void SetRowHeight(int nRow, double dHeight);
    void SetColumnWidth(int nColumn, double dWidth);
    // Sizes stay; automatic sizing may change every row and column again.
    void ClearFixedRowHeightsAndColWidths();
    // Every row takes the tallest row's height and becomes fixed.
    void UnifyRowHeights();
    // One part's width; its height (the title rows and one part's rows).
    double GetTableFenlanWidth() const;
    double GetTableFenlanHeight(int nPart) const;
    double GetTableSumWidth() const;
    double GetTableSumHeight() const;

    // Fits the free row heights and column widths to the cell texts; rows
    // alone re-break the texts to the column widths.
    void AutoSize(bool bRows, bool bColumns);
    // The part drawings and the left-top point for the next drawing.
    void InitDraw();
    // A new closed polyline along the outline (left-top, left-bottom,
    // right-bottom, right-top, turned with the table); the caller deletes it.
    cad::Polyline* CreateBoundaryPoly() const;

    // The key-value items of a content code's braces, by key; the first of
    // equal keys wins.
    void GetPropertyMapFromString(const wchar_t* szText, std::map<std::wstring, std::wstring>& properties) const;
    // The same, flattened: key, value, key, value, in key order.
    void GetPropertyMapFromString(const wchar_t* szText, std::vector<std::wstring>& items) const;
    // A new block reference of a block cell's code (in no database), the
    // middle of its extents on the centre; null when the code names no
    // block of the working drawing. The caller deletes it.
    cad::BlockReference* GetBlockReference(const CTableCell& cell, const cad::Point3d& centre) const;
    cad::BlockReference* GetBlockReference(const CTableCell& cell) const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    // Visit every filed field once, in file order, with the record version
    // that added it; the binary writer and reader both walk them (defined
    // beside the filing, the only place that walks them).
    template <class Table, class Visit> static void ForEachFiledField(Table& table, const Visit& visit);
    template <class Cell, class Visit> static void ForEachFiledCellField(Cell& cell, const Visit& visit);
    static void rxInit();

    // A one-line cell text as a text entity turned a quarter
    // counter-clockwise or clockwise in the table's text style, or written in
    // the vertical style: its style, height, width factor and direction set,
    // its start (in the part's frame, its box placed in the cell rectangle
    // as the cell's alignments say) out.
    void SetCounterClockWise90TextInfo(const CTableCell& cell, cad::Point3d& start, double dLeft, double dBottom,
                                       double dRight, double dTop, double dMargin, cad::Text* pText) const;
    void SetClockWise90TextInfo(const CTableCell& cell, cad::Point3d& start, double dLeft, double dBottom,
                                double dRight, double dTop, double dMargin, cad::Text* pText) const;
    void SetVerticalTextInfo(const CTableCell& cell, const cad::ObjectId& verticalStyle, cad::Point3d& start,
                             double dLeft, double dBottom, double dRight, double dTop, double dMargin,
                             cad::Text* pText) const;

protected:
    // Drawing reads the table without opening it.
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // The lines, then per cell its texts, block and hatch, all in the
    // result (nothing is posted); a table never drawn is laid out first.
    cad::Status subExplode(cad::EntityArray& pieces) const override;
    void subList() const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subGetOsnapPoints(cad::OsnapMode mode, cad::GsMarker gsSelectionMark, const cad::Point3d& pickPoint,
                                  const cad::Point3d& lastPoint, const cad::Matrix3d& viewXform,
                                  cad::Point3dArray& snapPoints, cad::IntArray& geomIds) const override;
    // The left-top point, one grip per column's right end along the top
    // and the bottom-right corner, along the drawing's axes.
    cad::Status subGetGripPoints(cad::Point3dArray& grips, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    cad::Status subGetStretchPoints(cad::Point3dArray& points) const override;
    // Turns the table with the transformed x direction and scales its sizes
    // and text heights by the transformed length of a unit.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    // A copy at the transformed insert point with scaled sizes, every row
    // and column fixed, keeping the rotation.
    cad::Status subGetTransformedCopy(const cad::Matrix3d& xform, cad::Entity*& copy) const override;
    // The whole table's width and height and its left-top point as of the
    // last drawing, for drawing.
    double DrawnWidth() const;
    double DrawnHeight() const;
    const cad::Point3d& DrawnLeftTopPoint() const { return m_leftTopPoint; }

private:
    // Ranges [first, end) of rows or columns along which one ruling line is
    // drawn; an added range widens the first one it touches.
    using IntervalArray = std::vector<std::pair<int, int>>;
    // One side-by-side part as drawn.
    struct SubDrawTable {
        std::vector<IntervalArray> horizontalLines;
        std::vector<IntervalArray> verticalLines;
        std::vector<double> horizontalWidths;
        std::vector<double> verticalWidths;
        std::vector<std::vector<CTableCell>> cells;
        cad::Point3d leftTopPoint;
    };
    static void AddInterval(IntervalArray& intervals, int nFirst, int nEnd);

    int GetFenlanRowCount() const;
    double GetCurRowTopDistance(int nRow) const;
    double GetCurColLeftDistance(int nColumn) const;
    double GetRowSumHeight(int nRow, int nColumn) const;
    double GetColumnSumWidth(int nRow, int nColumn) const;
    double RowHeightAt(int nRow) const;
    double ColumnWidthAt(int nColumn) const;
    void SetRowHeightInterior(int nRow, double dHeight);
    void SetColumnWidthInterior(int nColumn, double dWidth);

    void AutoSizeSub();
    void AutoRowChangeText(bool bOnlyGrow);
    void AutoRowNotChangeText(bool bOnlyGrow);
    void AutoColumnNotChangeText();
    double GetCellTextSumHeight(const CTableCell& cell) const;
    double GetCellTextMaxWidth(const CTableCell& cell) const;
    void GetNewLineTexts(const std::wstring& strText, const CTableCell& cell, double dWidth,
                         std::vector<std::wstring>& lines) const;
    bool InterceptString(const std::wstring& strText, const CTableCell& cell, double dWidth, std::wstring& strHead,
                         std::wstring& strRest, int& nCount, bool& bTooNarrow) const;
    std::vector<std::wstring> SplitLines(const std::wstring& strText, bool bKeepEmpty) const;

    void AppendLines();
    // GetCurRowTopDistance and GetCurColLeftDistance as of the last layout.
    double DrawnRowTop(int nRow) const;
    double DrawnColumnLeft(int nColumn) const;
    // With a context the pieces are drawn; without one they are made as new
    // entities on the table's layer and appended to the result.
    void DrawTableLines(cad::GiWorldDraw* pWd, cad::EntityArray& result) const;
    void AddCellText(cad::GiWorldDraw* pWd, const SubDrawTable& part, int nRow, int nColumn,
                     cad::EntityArray& result) const;
    void AddCellBlock(cad::GiWorldDraw* pWd, const CTableCell& cell, const cad::Point3d& origin, double dLeft,
                      double dBottom, double dRight, double dTop, cad::EntityArray& result) const;
    void AddCellHatch(cad::GiWorldDraw* pWd, const CTableCell& cell, const cad::Point3d& origin, double dLeft,
                      double dBottom, double dRight, double dTop, cad::EntityArray& result) const;
    void DrawSingleLineText(cad::GiWorldDraw* pWd, const CTableCell& cell, const std::wstring& strText,
                            const cad::Point3d& origin, double dLeft, double dBottom, double dRight, double dTop,
                            double dMargin, cad::EntityArray& result) const;
    void SetMultiRowTextInfo(cad::GiWorldDraw* pWd, const CTableCell& cell, const std::vector<std::wstring>& lines,
                             const cad::Point3d& origin, double dLeft, double dBottom, double dRight, double dTop,
                             double dMargin, cad::EntityArray& result) const;
    // One plain string along the direction, drawn or made as a text entity
    // in the table's text colour.
    void EmitText(cad::GiWorldDraw* pWd, const cad::Point3d& position, double dAngle, const std::wstring& strText,
                  const cad::ObjectId& styleId, double dHeight, double dWidthFactor, cad::EntityArray& result) const;
    // A piece the table made: drawn on its own layer into the context and
    // deleted, or handed to the result.
    void DrawOrKeep(cad::GiWorldDraw* pWd, cad::Entity* pEntity, cad::EntityArray& result) const;
    // Name and value of one "name=value" item; both empty for an item with
    // no name.
    static void GetStringNameVal(const wchar_t* szItem, std::wstring& strName, std::wstring& strValue);
    // The value for the attribute tag in the reference, made from its
    // definition when the reference lacks one; false when the block has no
    // attribute definitions, true (and nothing done) when it cannot be read.
    bool SetBlockRefAttribute(cad::BlockReference* pReference, const wchar_t* szTag, const wchar_t* szValue) const;
    // The outline's four corners (left-top, left-bottom, right-bottom,
    // right-top), turned with the table.
    std::vector<cad::Point3d> GetBoundaryPoints() const;
    // Multiplies every row height, column width and text height.
    void ScaleSizes(double dFactor);
    // One line turned a quarter counter-clockwise (orientation 1) or
    // clockwise (-1), or vertical (any other orientation but 0): its box is
    // placed in the cell as the cell's alignments say (the text information
    // set by SetCounterClockWise90TextInfo, SetClockWise90TextInfo or
    // SetVerticalTextInfo).
    void DrawTurnedText(cad::GiWorldDraw* pWd, const CTableCell& cell, const std::wstring& strText,
                        const cad::Point3d& origin, double dLeft, double dBottom, double dRight, double dTop,
                        double dMargin, cad::EntityArray& result) const;
    // The start, in the part's frame, of a line turned by the quarters
    // (+1 counter-clockwise, -1 clockwise, 0 along the part) in the style,
    // its box placed in the cell as the cell's alignments say; the drawn
    // height.
    double PlaceTurnedText(const CTableCell& cell, const cad::ObjectId& style, int nQuarter,
                           const std::wstring& strText, cad::Point3d& start, double dLeft, double dBottom,
                           double dRight, double dTop, double dMargin) const;
    // The text entity in the style, turned by the quarters from the table's
    // direction, at the cell's height and width factor; its start out.
    void TurnText(const CTableCell& cell, const cad::ObjectId& style, int nQuarter, cad::Point3d& start,
                  double dLeft, double dBottom, double dRight, double dTop, double dMargin, cad::Text* pText) const;
    // The vertical variant of the drawing's current text style (its name
    // with the vertical suffix), made on first use; false when there is no
    // current style or the style table cannot be changed.
    bool NewVerticalTextStyle(cad::ObjectId& styleId) const;
    // A vertical variant never stays the drawing's current style: the first
    // style that is not one takes its place.
    void ChangeToNotVerticalTextStyle() const;
    bool IsVerticalStyleName(const std::wstring& strName) const;
    cad::Database* DrawingDatabase() const;
    void InsertRowBefore(int nRow, int nModelRow);
    void InsertColumnBefore(int nColumn, int nModelColumn);
    // The left-bottom corner, in the part's frame, of a box of the size put
    // in the cell rectangle as the cell's alignments say.
    static cad::Point3d AlignedBoxCorner(const CTableCell& cell, double dWidth, double dHeight, double dLeft,
                                         double dBottom, double dRight, double dTop, double dMargin);
    // A point of a part given in the part's frame (x along the table, y up).
    cad::Point3d PartPoint(const cad::Point3d& origin, double dX, double dY) const;
    cad::ObjectId DrawingTextStyle() const;

    // The cells, heights and widths agree with the row and column counts
    // (a table without rows has no widths), every merged block lies inside
    // the table, and the title and part counts are not negative, the parts
    // no more than the rows; a file that breaks this is kept as it was
    // read, unopened, since drawing it would index past the cells or repeat
    // the title without end.
    bool HasConsistentShape() const;
    bool HasBlocksInside() const;
    // The cell rows of a record of the version, each its cell count and its
    // cells; reading stops at the first refused count or failed item.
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
    // One per part, rebuilt before every drawing; never filed.
    std::vector<SubDrawTable> m_subDrawTables;
    // The distances of every row's top (column's left edge) from the
    // table's top (left), one more than rows (columns), as of the last
    // layout, so that drawing finds each in constant time.
    std::vector<double> m_drawnRowTops;
    std::vector<double> m_drawnColumnLefts;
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
