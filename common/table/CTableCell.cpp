/*
 * Holds the values of one table cell and derives text measures and content kinds from them. The
 * setters store what they are given without range checks, so valid values are up to the caller.
 * Margin and line gap are not stored: each is a shared factor times the text height, so both
 * follow SetTextHeight at once.
 */
#include "common/table/CTableCell.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "common/drawing/TableDrawingHelpers.h"

// A new cell is an unmerged 1 by 1 block. Its edge weights of 0 still count as drawn, since a
// negative weight is what hides an edge, while -1 in the diagonals means no mark.
CTableCell::CTableCell()
    : m_nRowSpan(1), m_nColumnSpan(1), m_mergeType(kNotMerged), m_horAlignment(kCenterAlignment),
      m_verAlignment(kMiddleAlignment), m_dTextHeight(5.0), m_dWidthFactor(0.7), m_nTopEdgeWeight(0),
      m_nBottomEdgeWeight(0), m_nLeftEdgeWeight(0), m_nRightEdgeWeight(0), m_nDiagonalUp(-1), m_nDiagonalDown(-1),
      m_nOrientation(0)
{
}

CTableCell::CTableCell(const CTableCell& other) = default;

CTableCell& CTableCell::operator=(const CTableCell& other) = default;

CTableCell::~CTableCell() = default;

int CTableCell::GetRowSpan() const
{
    return m_nRowSpan;
}

int CTableCell::GetColumnSpan() const
{
    return m_nColumnSpan;
}

void CTableCell::SetRowSpan(int nRowSpan)
{
    m_nRowSpan = nRowSpan;
}

void CTableCell::SetColumnSpan(int nColumnSpan)
{
    m_nColumnSpan = nColumnSpan;
}

CTableCell::CellMergeType CTableCell::GetMergeType() const
{
    return m_mergeType;
}

// Leaves the spans alone. Their setters are private, and OstrelDwgTable::MergeCell sets type and
// spans together to keep them consistent.
void CTableCell::SetMergeType(CellMergeType mergeType)
{
    m_mergeType = mergeType;
}

CTableCell::HorizonAlignment CTableCell::GetHorAlignment() const
{
    return m_horAlignment;
}

void CTableCell::SetHorAlignment(HorizonAlignment alignment)
{
    m_horAlignment = alignment;
}

CTableCell::VerticalAlignment CTableCell::GetVerAlignment() const
{
    return m_verAlignment;
}

void CTableCell::SetVerAlignment(VerticalAlignment alignment)
{
    m_verAlignment = alignment;
}

std::wstring CTableCell::GetTextString() const
{
    return m_strTextString;
}

void CTableCell::SetTextString(const std::wstring& strText)
{
    m_strTextString = strText;
}

std::wstring CTableCell::GetItemData() const
{
    return m_strItemData;
}

void CTableCell::SetItemData(const wchar_t* szData)
{
    // Building a wstring from a null pointer is undefined, so null is stored as empty text.
    m_strItemData = szData ? szData : L"";
}

double CTableCell::GetTextHeight() const
{
    return m_dTextHeight;
}

void CTableCell::SetTextHeight(double dHeight)
{
    m_dTextHeight = dHeight;
}

double CTableCell::GetWidthFactor() const
{
    return m_dWidthFactor;
}

void CTableCell::SetWidthFactor(double dWidthFactor)
{
    m_dWidthFactor = dWidthFactor;
}

int CTableCell::GetTopEdgeWeight() const
{
    return m_nTopEdgeWeight;
}

void CTableCell::SetTopEdgeWeight(int nWeight)
{
    m_nTopEdgeWeight = nWeight;
}

int CTableCell::GetBottomEdgeWeight() const
{
    return m_nBottomEdgeWeight;
}

void CTableCell::SetBottomEdgeWeight(int nWeight)
{
    m_nBottomEdgeWeight = nWeight;
}

int CTableCell::GetLeftEdgeWeight() const
{
    return m_nLeftEdgeWeight;
}

void CTableCell::SetLeftEdgeWeight(int nWeight)
{
    m_nLeftEdgeWeight = nWeight;
}

int CTableCell::GetRightEdgeWeight() const
{
    return m_nRightEdgeWeight;
}

void CTableCell::SetRightEdgeWeight(int nWeight)
{
    m_nRightEdgeWeight = nWeight;
}

int CTableCell::GetDiagonalUp() const
{
    return m_nDiagonalUp;
}

void CTableCell::SetDiagonalUp(int nMark)
{
    m_nDiagonalUp = nMark;
}

int CTableCell::GetDiagonalDown() const
{
    return m_nDiagonalDown;
}

void CTableCell::SetDiagonalDown(int nMark)
{
    m_nDiagonalDown = nMark;
}

int CTableCell::GetOrientation() const
{
    return m_nOrientation;
}

void CTableCell::SetOrientation(int nOrientation)
{
    m_nOrientation = nOrientation;
}

double CTableCell::GetMargin() const
{
    // Shared by every cell of every table of the process (one pair of
    // factors, whichever name a caller sets them by).
    return GetTableConstantMargin() * m_dTextHeight;
}

double CTableCell::GetRowBlankSpacing() const
{
    // With a factor of 0.5, the default text height of 5.0 would give a gap of 2.5.
    return GetTableConstantRowBlankSpacing() * m_dTextHeight;
}

double CTableCell::GetTopTextRatio()
{
    return 0.25;
}

bool CTableCell::IsBlockReferce() const
{
    // Searching backwards from position 0 can match only at the start, so "^B1" qualifies and
    // "a^B" does not; text shorter than the code is simply no match.
    return m_strTextString.rfind(L"^B", 0) == 0;
}

bool CTableCell::IsHatch() const
{
    return m_strTextString.rfind(L"^H", 0) == 0;
}

double CTableCell::GetCellMinWidth(const std::wstring& strLine, const cad::ObjectId& textStyleId) const
{
    return CWorldDrawUtil::GetTextMinWidth(strLine, textStyleId, m_dTextHeight, m_dWidthFactor, GetTopTextRatio()) +
           2.0 * GetMargin();
}
