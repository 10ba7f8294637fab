/*
 * Places the cells of a page in a grid scaled to the window, and maps places to item indexes from
 * the page's start. Layout must run before PlaceRect and Contains, which use the sizes it stores.
 */
#include "appcommon/CPreviewPickerPage.h"

#include "appcommon/CMorvekUtil.h"

namespace {

constexpr double kDesignWidth = 546.0;
constexpr double kDesignHeight = 381.0;
constexpr double kPlaceWidth = 80.0;
constexpr double kPlaceHeight = 60.0;
constexpr double kPageLeft = 194.0;
constexpr double kPageTop = 40.0;
constexpr double kPlaceGap = 4.0;

} // namespace

void CPreviewPickerPage::Layout(const cad::UiRect& window)
{
    // A window 1092 wide gives a factor of 2, so places become 160 wide and the page starts at
    // 388.
    const double fx = window.width() / kDesignWidth;
    const double fy = window.height() / kDesignHeight;
    m_nWidth = static_cast<int>(kPlaceWidth * fx);
    m_nHeight = static_cast<int>(kPlaceHeight * fy);
    m_nLeft = static_cast<int>(kPageLeft * fx);
    m_nTop = static_cast<int>(kPageTop * fy);
    // The gap follows the screen scale, not the window's size.
    m_nGap = static_cast<int>(kPlaceGap * CMorvekUtil::GetScreenScaleFactor());
}

// Each place keeps the gap above and to the left of it.
cad::UiRect CPreviewPickerPage::PlaceRect(int place) const
{
    const int row = place / kColumns;
    const int column = place % kColumns;
    // The gap is added to the left and top only, so a place stays exactly m_nWidth by m_nHeight.
    return {m_nLeft + column * (m_nWidth + m_nGap) + m_nGap, m_nTop + row * (m_nHeight + m_nGap) + m_nGap,
            m_nLeft + (column + 1) * (m_nWidth + m_nGap), m_nTop + (row + 1) * (m_nHeight + m_nGap)};
}

bool CPreviewPickerPage::Contains(cad::UiPoint point) const
{
    const int right = m_nLeft + kColumns * m_nWidth + (kColumns - 1) * m_nGap;
    const int bottom = m_nTop + kRows * m_nHeight + (kRows - 1) * m_nGap;
    return point.x >= m_nLeft && point.x <= right && point.y >= m_nTop && point.y <= bottom;
}

bool CPreviewPickerPage::HasNext(std::size_t itemCount) const
{
    // Items that end exactly with this page give no next one; the wide type keeps the sum from
    // overflowing.
    return static_cast<long long>(itemCount) > static_cast<long long>(m_nStart) + kSize;
}

std::optional<std::size_t> CPreviewPickerPage::ItemAt(int place, std::size_t itemCount) const
{
    // A negative start is refused before the unsigned conversion below.
    if (place < 0 || place >= kSize || m_nStart < 0)
        return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(m_nStart) + static_cast<std::size_t>(place);
    if (index >= itemCount)
        return std::nullopt;
    return index;
}
