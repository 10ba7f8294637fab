// Automatic sizing: free rows and columns fitted to the cell texts, and the
// texts broken into lines that fit their columns.

#include "common/table/OstrelDwgTable.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CMathUtil.h"

#include <algorithm>

namespace {

// Shares what a merged cell needs beyond its rows (or columns) equally among
// those of them that are not fixed.
void TableSizeShareExcess(std::vector<double>& sizes, const std::set<std::int32_t>& fixed, int first, int span,
                          double needed)
{
    // The fixed sizes count towards what the span already has, but only free ones grow. With sizes
    // 10, 10, 10, the middle one fixed and 50 needed, the missing 20 is split in two and the
    // result is 20, 10, 20.
    double have = 0.0;
    std::vector<int> free;
    for (int index = first; index < first + span; ++index) {
        // A span may reach past the last row or column; that part is left out.
        if (index < 0 || index >= static_cast<int>(sizes.size()))
            continue;
        have += sizes[index];
        if (!fixed.contains(index))
            free.push_back(index);
    }
    // Sizes are never reduced here, and a span whose members are all fixed stays as it is.
    if (needed <= have || free.empty())
        return;
    const double share = (needed - have) / static_cast<double>(free.size());
    for (int index : free)
        sizes[index] += share;
}

} // namespace

void OstrelDwgTable::AutoSize(bool bRows, bool bColumns)
{
    if (!CanWrite())
        return;
    m_bAutoRowSize = bRows;
    m_bAutoColumnSize = bColumns;
    AutoSizeSub();
}

// With rows alone the column widths are given, so the texts are broken anew to fit them and the
// heights follow. As soon as columns are sized too, the texts keep their lines and the sizes
// follow the texts. With neither flag set nothing changes.
void OstrelDwgTable::AutoSizeSub()
{
    if (m_bAutoRowSize && !m_bAutoColumnSize) {
        AutoRowChangeText(false);
    } else if (m_bAutoRowSize) {
        AutoRowNotChangeText(false);
        AutoColumnNotChangeText();
    } else if (m_bAutoColumnSize) {
        AutoColumnNotChangeText();
    }
}

std::vector<std::wstring> OstrelDwgTable::SplitLines(const std::wstring& strText, bool bKeepEmpty) const
{
    std::vector<std::wstring> lines;
    CStringUtil::Split(strText, m_strLineBreakMarker, lines, bKeepEmpty);
    return lines;
}

double OstrelDwgTable::GetCellTextSumHeight(const CTableCell& cell) const
{
    // Empty lines are kept because a blank line takes up height as well.
    const std::vector<std::wstring> lines = SplitLines(cell.GetTextString(), true);
    if (lines.empty())
        return 0.0;
    double width = 0.0;
    double lineHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(lines.front().c_str(), cell.GetTextHeight(), cell.GetWidthFactor(),
                                     m_textStyleId, width, lineHeight);
    const double count = static_cast<double>(lines.size());
    return count * lineHeight + (count - 1.0) * cell.GetRowBlankSpacing() + 2.0 * cell.GetMargin();
}

double OstrelDwgTable::GetCellTextMaxWidth(const CTableCell& cell) const
{
    if (cell.GetMergeType() == CTableCell::kMergeCovered)
        return 0.0;
    double widest = 0.0;
    for (const std::wstring& line : SplitLines(cell.GetTextString(), true))
        widest = std::max(widest, cell.GetCellMinWidth(line, m_textStyleId));
    return widest;
}

// Works in two passes: each free row is first fitted to its cells of a single row, then merged
// cells add what they still lack. With bOnlyGrow the first pass leaves a row alone when its texts
// need less than it has; the second pass can only enlarge.
void OstrelDwgTable::AutoRowNotChangeText(bool bOnlyGrow)
{
    for (int row = 0; row < m_nRowCount; ++row) {
        if (m_fixedRows.contains(row))
            continue;
        // Stays false when the row holds only covered cells and cells spanning several rows. Such
        // a row keeps its height instead of dropping to zero.
        bool any = false;
        double tallest = 0.0;
        for (const CTableCell& cell : m_cells[row]) {
            if (cell.GetMergeType() == CTableCell::kMergeCovered || cell.GetRowSpan() > 1)
                continue;
            tallest = any ? std::max(tallest, GetCellTextSumHeight(cell)) : GetCellTextSumHeight(cell);
            any = true;
        }
        if (any && (!bOnlyGrow || tallest > m_rowHeights[row]))
            m_rowHeights[row] = tallest;
    }
    // Has to wait until all rows are fitted, since the excess is measured against their heights.
    // Each merged cell also sees the growth caused by those before it.
    for (int row = 0; row < m_nRowCount; ++row)
        for (const CTableCell& cell : m_cells[row])
            if (cell.GetMergeType() != CTableCell::kMergeCovered && cell.GetRowSpan() != 1)
                TableSizeShareExcess(m_rowHeights, m_fixedRows, row, cell.GetRowSpan(), GetCellTextSumHeight(cell));
}

void OstrelDwgTable::AutoColumnNotChangeText()
{
    for (int column = 0; column < m_nColumnCount && column < static_cast<int>(m_columnWidths.size()); ++column) {
        if (m_fixedColumns.contains(column))
            continue;
        bool any = false;
        double widest = 0.0;
        for (int row = 0; row < m_nRowCount; ++row) {
            const CTableCell& cell = m_cells[row][column];
            if (cell.GetMergeType() == CTableCell::kMergeCovered || cell.GetColumnSpan() > 1)
                continue;
            // Adding a thousandth before rounding to three decimals keeps the width from ending up
            // below the measured one: 12.3454 becomes 12.346, where plain rounding would give
            // 12.345.
            const double width = CMathUtil::Round(GetCellTextMaxWidth(cell) + 0.001, 3);
            widest = any ? std::max(widest, width) : width;
            any = true;
        }
        if (any)
            m_columnWidths[column] = widest;
    }
    // As with rows, merged cells come second, so they ask only for what the fitted columns do not
    // yet provide.
    for (int column = 0; column < m_nColumnCount; ++column)
        for (int row = 0; row < m_nRowCount; ++row) {
            const CTableCell& cell = m_cells[row][column];
            if (cell.GetMergeType() != CTableCell::kMergeCovered && cell.GetColumnSpan() != 1)
                TableSizeShareExcess(m_columnWidths, m_fixedColumns, column, cell.GetColumnSpan(),
                                     GetCellTextMaxWidth(cell));
        }
}

// Rewrites the texts of free rows: existing line breaks are taken out and new ones set for the
// present column widths, so repeated runs do not pile up breaks. Block references, hatches and
// covered cells keep their text, and so do fixed rows.
void OstrelDwgTable::AutoRowChangeText(bool bOnlyGrow)
{
    for (int row = 0; row < m_nRowCount; ++row) {
        if (m_fixedRows.contains(row))
            continue;
        for (int column = 0; column < m_nColumnCount; ++column) {
            CTableCell& cell = m_cells[row][column];
            if (cell.IsBlockReferce() || cell.IsHatch() || cell.GetMergeType() == CTableCell::kMergeCovered)
                continue;
            std::wstring text = cell.GetTextString();
            // An empty marker would be found at every position with nothing to erase, and the loop
            // would not end. The search goes on from the same place because the erased text has
            // moved up.
            for (std::size_t at = text.find(m_strLineBreakMarker); !m_strLineBreakMarker.empty() &&
                                                                    at != std::wstring::npos;
                 at = text.find(m_strLineBreakMarker, at))
                text.erase(at, m_strLineBreakMarker.size());
            std::vector<std::wstring> lines;
            GetNewLineTexts(text, cell, GetColumnSumWidth(row, column), lines);
            // A cut can take all the remaining text and leave an empty last piece, which must not
            // become a line.
            std::erase_if(lines, [](const std::wstring& line) { return line.empty(); });
            if (lines.empty())
                continue;
            // Lines of nothing but spaces are dropped, so a space left over at a break does not
            // take a line of its own.
            std::vector<std::wstring> kept;
            for (const std::wstring& line : lines)
                if (line.find_first_not_of(L' ') != std::wstring::npos)
                    kept.push_back(line);
            cell.SetTextString(CStringUtil::Join(kept, m_strLineBreakMarker));
        }
    }
    // Heights are fitted only now because they depend on the new number of lines.
    AutoRowNotChangeText(bOnlyGrow);
}

void OstrelDwgTable::GetNewLineTexts(const std::wstring& strText, const CTableCell& cell, double dWidth,
                                     std::vector<std::wstring>& lines) const
{
    lines.clear();
    if (strText.empty())
        return;
    // Carried from line to line: each cut leaves the length at which it happened, and the next
    // line starts measuring there instead of at one character.
    int count = 1;
    bool tooNarrow = false;
    std::wstring text = strText;
    std::wstring head;
    std::wstring rest;
    while (!InterceptString(text, cell, dWidth, head, rest, count, tooNarrow)) {
        lines.push_back(head);
        text = rest;
    }
    // Not even one character fits, so each gets its own line and no text is lost. This can arise
    // only on the first line, as every cut leaves a count of at least 2.
    if (tooNarrow) {
        lines.clear();
        for (wchar_t character : strText)
            lines.emplace_back(1, character);
        return;
    }
    lines.push_back(head);
}

// Returns false after a cut, with the line in strHead and the remainder in strRest, and true when
// there is nothing more to cut. On true, strHead holds the last line unless bTooNarrow is set, in
// which case it is not written.
bool OstrelDwgTable::InterceptString(const std::wstring& strText, const CTableCell& cell, double dWidth,
                                     std::wstring& strHead, std::wstring& strRest, int& nCount,
                                     bool& bTooNarrow) const
{
    const std::size_t length = strText.size();
    // Whether the first n characters, with the margins, overflow the width.
    auto overflows = [&](std::size_t n) {
        double width = 0.0;
        double height = 0.0;
        CTextUtil::GetTextHeightAndWidth(strText.substr(0, n).c_str(), cell.GetTextHeight(), cell.GetWidthFactor(),
                                         m_textStyleId, width, height);
        return width + 2.0 * cell.GetMargin() > dWidth;
    };
    auto cutBefore = [&](std::size_t n) {
        strHead = strText.substr(0, std::min(n - 1, length));
        strRest = strText.substr(std::min(n - 1, length));
        nCount = static_cast<int>(n);
        return false;
    };
    const auto start = static_cast<std::size_t>(std::max(nCount, 1));
    // The remaining text may be shorter than the count carried over from the line before.
    if (overflows(std::min(start, length))) {
        if (start == 1) {
            bTooNarrow = true;
            return true;
        }
        return cutBefore(start);
    }
    // The line grows from the count it started with to the first length
    // that overflows. Without a stacked group (which measuring leaves out
    // once it is closed) a longer piece is never narrower, so that length
    // is found by doubling steps and halving, as growing one character at
    // a time would find it.
    std::size_t fits = std::min(start, length);
    std::size_t over = 0;
    const bool grows = strText.find(L'{') == std::wstring::npos;
    for (std::size_t step = 1; fits < length && over == 0; step = grows ? step * 2 : 1) {
        const std::size_t next = std::min(fits + step, length);
        if (overflows(next))
            over = next;
        else
            fits = next;
    }
    // Here the first fits characters fit and the first over characters do not. With ten characters
    // of which four fit, growing tries 2, 4 and 8, halving tries 6 and 5, and the cut before the
    // fifth leaves four in the line.
    while (over > fits + 1) {
        const std::size_t middle = fits + (over - fits) / 2;
        (overflows(middle) ? over : fits) = middle;
    }
    if (over == 0) {
        strHead = strText;
        nCount = static_cast<int>(std::max(length, start));
        return true;
    }
    return cutBefore(over);
}
