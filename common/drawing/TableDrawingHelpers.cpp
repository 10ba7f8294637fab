/*
 * Backs table drawing with two process-wide spacing values, bounded text-buffer copies and wide
 * polylines. The ANSI conversions end in CopyWideString, which checks the room before it writes,
 * while WideToOem makes its own check in bytes. A single segment is drawn as a two-point open
 * polyline through the same routine as longer ones.
 */
#include "common/drawing/TableDrawingHelpers.h"

#include "host/database/entities/Polyline.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CodePage.h"

#include <algorithm>
#include <cwchar>

namespace {

double g_dTableConstantMargin = 0.3;
double g_dTableConstantRowBlankSpacing = 0.3;

} // namespace

double GetTableConstantMargin() { return g_dTableConstantMargin; }

void SetTableConstantMargin(double dValue) { g_dTableConstantMargin = dValue; }

double GetTableConstantRowBlankSpacing() { return g_dTableConstantRowBlankSpacing; }

void SetTableConstantRowBlankSpacing(double dValue) { g_dTableConstantRowBlankSpacing = dValue; }

// The cast turns a negative index into a huge unsigned number, -1 into 4294967295, so one
// comparison checks both ends of the range.
bool IsValidColorIndex(int nColorIndex) { return static_cast<unsigned>(nColorIndex) <= 256u; }

bool CopyWideString(const wchar_t* szText, wchar_t* szBuffer, std::size_t nBufferLength)
{
    if (!szText || !szBuffer)
        return false;
    const std::size_t length = std::wcslen(szText);
    // The terminator needs its own place: a text of 4 characters fits a buffer of 5 but not one of
    // 4.
    if (length + 1 > nBufferLength)
        return false;
    std::copy(szText, szText + length + 1, szBuffer);
    return true;
}

bool WideToOem(const wchar_t* szText, char* szBuffer, std::size_t nBufferSize, std::size_t nCount)
{
    if (!szText || !szBuffer)
        return false;
    const std::wstring_view text(szText);
    // Room is asked for the whole text even when nCount takes less: ten single-byte characters
    // with nCount 3 are refused by a buffer of 8.
    if (cad::toMultiByte(cad::CodePage::oem, text).size() + 1 > nBufferSize)
        return false;
    const std::string bytes = cad::toMultiByte(cad::CodePage::oem, text.substr(0, nCount));
    std::copy(bytes.begin(), bytes.end(), szBuffer);
    szBuffer[bytes.size()] = '\0';
    return true;
}

bool ConvertAnsiToWide(const char* szText, wchar_t* szBuffer, std::size_t nBufferLength)
{
    return szText && CopyWideString(cad::fromAnsi(szText).c_str(), szBuffer, nBufferLength);
}

bool ClearAndConvertAnsiToWide(const char* szText, wchar_t* szBuffer, std::size_t nBufferLength)
{
    // Clearing comes before the conversion, so a null or too long text leaves zeros instead of the
    // former content.
    if (szBuffer)
        std::fill(szBuffer, szBuffer + nBufferLength, L'\0');
    return ConvertAnsiToWide(szText, szBuffer, nBufferLength);
}

std::size_t GetWideStringLength(const wchar_t* szText) { return szText ? std::wcslen(szText) : 0; }

std::wstring GetLeadingCharacters(const std::wstring& strText, std::size_t nCount)
{
    // Taken from the wide text itself: a pass through a code page would turn
    // every character it lacks into '?'.
    return strText.substr(0, nCount);
}

void SplitIntoCharacters(const std::wstring& strText, std::vector<std::wstring>& characters)
{
    for (wchar_t c : strText)
        characters.emplace_back(1, c);
}

void DrawWidePolyline(cad::GiWorldDraw* pWd, const cad::Point2dArray& points, double dWidth, bool bClosed)
{
    if (!pWd)
        return;
    cad::Polyline pline;
    // Bulge 0.0 keeps the segments straight; adding at numVerts() keeps the order of the points.
    for (const cad::Point2d& p : points)
        pline.addVertexAt(pline.numVerts(), p, 0.0, dWidth, dWidth);
    pline.setClosed(bClosed);
    pWd->geometry().draw(&pline);
}

void DrawWideSegment(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd, double dWidth)
{
    DrawWidePolyline(pWd, cad::Point2dArray{ptStart, ptEnd}, dWidth, false);
}
