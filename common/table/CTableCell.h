#pragma once

#include "common/VrelCommonLibExport.h"

#include "host/base/ObjectId.h"

#include <cstdint>
#include <string>

class OstrelDwgTable;

// One cell of a drawing table: its content, caller data, text settings,
// merge state with the spans of its block, edge weights, diagonal marks and
// text orientation. A plain value: tables hand out copies.
class VRELCOMMONLIB_API CTableCell {
public:
    enum CellMergeType : std::int32_t {
        kNotMerged = 0,
        // The top-left cell of a merged block: its spans give the block's
        // size and its text is drawn over the whole block.
        kMergeOrigin = 1,
        // Any other cell of a merged block: kept, but not drawn.
        kMergeCovered = 2,
    };
    // The numbers are the host's horizontal text modes.
    enum HorizonAlignment : std::int32_t { kLeftAlignment = 0, kCenterAlignment = 1, kRightAlignment = 2 };
    enum VerticalAlignment : std::int32_t { kTopAlignment = 0, kMiddleAlignment = 1, kBottomAlignment = 2 };

    CTableCell();
    CTableCell(const CTableCell& other);
    CTableCell& operator=(const CTableCell& other);
    virtual ~CTableCell();

    int GetRowSpan() const;
    int GetColumnSpan() const;
    CellMergeType GetMergeType() const;
    void SetMergeType(CellMergeType mergeType);
    HorizonAlignment GetHorAlignment() const;
    void SetHorAlignment(HorizonAlignment alignment);
    VerticalAlignment GetVerAlignment() const;
    void SetVerAlignment(VerticalAlignment alignment);
    // Plain text (lines split by the table's line-break marker), or a block
    // code starting "^B", or a hatch code starting "^H".
    std::wstring GetTextString() const;
    void SetTextString(const std::wstring& strText);
    // Data of the caller, carried along and never drawn.
    std::wstring GetItemData() const;
    void SetItemData(const wchar_t* szData);
    double GetTextHeight() const;
    void SetTextHeight(double dHeight);
    double GetWidthFactor() const;
    void SetWidthFactor(double dWidthFactor);
    // A negative weight leaves the edge undrawn.
    int GetTopEdgeWeight() const;
    void SetTopEdgeWeight(int nWeight);
    int GetBottomEdgeWeight() const;
    void SetBottomEdgeWeight(int nWeight);
    int GetLeftEdgeWeight() const;
    void SetLeftEdgeWeight(int nWeight);
    int GetRightEdgeWeight() const;
    void SetRightEdgeWeight(int nWeight);
    // -1: no mark. Stored only.
    int GetDiagonalUp() const;
    void SetDiagonalUp(int nMark);
    int GetDiagonalDown() const;
    void SetDiagonalDown(int nMark);
    // 0 horizontal, 1 turned counter-clockwise, -1 turned clockwise, other
    // values vertical (upright characters one under the other).
    int GetOrientation() const;
    void SetOrientation(int nOrientation);

    // The clear distance between the text and each cell edge.
    double GetMargin() const;
    // The gap between two lines of a multi-line text.
    double GetRowBlankSpacing() const;
    // The size ratio of the raised and lowered parts of a text.
    static double GetTopTextRatio();
    // The width one line of text takes in the cell at its height and width
    // factor in the style (stacked groups at their small size), margins on
    // both sides included.
    double GetCellMinWidth(const std::wstring& strLine, const cad::ObjectId& textStyleId) const;

    bool IsBlockReferce() const;
    bool IsHatch() const;

private:
    friend class OstrelDwgTable;

    void SetRowSpan(int nRowSpan);
    void SetColumnSpan(int nColumnSpan);

    std::int32_t m_nRowSpan;
    std::int32_t m_nColumnSpan;
    CellMergeType m_mergeType;
    HorizonAlignment m_horAlignment;
    VerticalAlignment m_verAlignment;
    std::wstring m_strTextString;
    std::wstring m_strItemData;
    double m_dTextHeight;
    double m_dWidthFactor;
    std::int32_t m_nTopEdgeWeight;
    std::int32_t m_nBottomEdgeWeight;
    std::int32_t m_nLeftEdgeWeight;
    std::int32_t m_nRightEdgeWeight;
    std::int32_t m_nDiagonalUp;
    std::int32_t m_nDiagonalDown;
    std::int32_t m_nOrientation;
};
