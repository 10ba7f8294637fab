#pragma once

// Helpers of the table entity's cell layout and drawing: the process-wide
// spacing values, text buffers in the system code pages, single characters
// of a text, the colour-index check and wide polylines in a world-draw
// context.

#include "common/VrelCommonLibExport.h"
#include "host/geometry/Point3d.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cad {
class GiWorldDraw;
}

// The table cell margin and the row blank spacing, shared by every table of
// the process; 0.3 when the library is loaded.
VRELCOMMONLIB_API double GetTableConstantMargin();
VRELCOMMONLIB_API void SetTableConstantMargin(double dValue);
VRELCOMMONLIB_API double GetTableConstantRowBlankSpacing();
VRELCOMMONLIB_API void SetTableConstantRowBlankSpacing(double dValue);

// 0 (by block) to 256 (by layer); negative indices fail.
VRELCOMMONLIB_API bool IsValidColorIndex(int nColorIndex);

// Buffer conversions: each writes the whole text with its terminator when it
// fits the buffer (nBufferLength characters or nBufferSize bytes) and
// answers false, writing nothing, when it does not.
VRELCOMMONLIB_API bool CopyWideString(const wchar_t* szText, wchar_t* szBuffer, std::size_t nBufferLength);
// The first nCount characters in the OEM code page, when the whole text's
// OEM form fits.
VRELCOMMONLIB_API bool WideToOem(const wchar_t* szText, char* szBuffer, std::size_t nBufferSize, std::size_t nCount);
VRELCOMMONLIB_API bool ConvertAnsiToWide(const char* szText, wchar_t* szBuffer, std::size_t nBufferLength);
// Clears the buffer first.
VRELCOMMONLIB_API bool ClearAndConvertAnsiToWide(const char* szText, wchar_t* szBuffer, std::size_t nBufferLength);
VRELCOMMONLIB_API std::size_t GetWideStringLength(const wchar_t* szText);

// The first nCount characters, whatever script they are in.
VRELCOMMONLIB_API std::wstring GetLeadingCharacters(const std::wstring& strText, std::size_t nCount);
// Appends one string per character of the text.
VRELCOMMONLIB_API void SplitIntoCharacters(const std::wstring& strText, std::vector<std::wstring>& characters);

// A lightweight polyline of constant width through the points.
VRELCOMMONLIB_API void DrawWidePolyline(cad::GiWorldDraw* pWd, const cad::Point2dArray& points, double dWidth,
                                        bool bClosed);
VRELCOMMONLIB_API void DrawWideSegment(cad::GiWorldDraw* pWd, const cad::Point2d& ptStart, const cad::Point2d& ptEnd,
                                       double dWidth);
