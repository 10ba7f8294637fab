#pragma once

#include "common/VrelCommonLibExport.h"

#include <memory>
#include <string>
#include <vector>

// The string operations the whole system shares: lists kept in one text,
// numbers inside names, case-insensitive comparison in the order of the
// system's code page, and wide <-> multi-byte (GBK) text. "Letters" are
// letters of any script, so Chinese names count as letters; "blanks" are
// spaces only, so a tab is another character.
class VRELCOMMONLIB_API CStringUtil {
public:
    CStringUtil() = default;
    virtual ~CStringUtil();

    // Pieces between occurrences of the separator (compared with case), after
    // trailing blanks of the text are removed. Empty pieces are kept only
    // with keepEmpty; an empty text gives no piece.
    static void Split(const std::wstring& text, const std::wstring& separator, std::vector<std::wstring>& parts,
                      bool keepEmpty);
    // Every part followed by the separator, then every trailing character
    // that occurs in the separator removed.
    static std::wstring Join(const std::vector<std::wstring>& parts, const std::wstring& separator);
    // The lines of a file's text: broken at LF, a CR before it dropped;
    // nothing follows a final line break.
    static std::vector<std::wstring> SplitLines(const std::wstring& text);
    // Replaces occurrences until none is left, also those a replacement makes
    // (a doubled separator collapses fully). An empty search text changes
    // nothing; a replacement that holds the search text is applied once to
    // each occurrence, left to right.
    static std::wstring Replace(const std::wstring& text, const std::wstring& find, const std::wstring& replaceWith);
    static std::wstring TrimRight(const std::wstring& text);

    static bool StartWith(const std::wstring& text, const std::wstring& prefix);
    // Splits a path at its last separator ('\' or '/'); false without one.
    static bool GetFileName(const std::wstring& path, std::wstring& folder, std::wstring& name);
    // The length of the text when it has no digit.
    static int GetFirstDigitIndex(const std::wstring& text);
    // The leading run of letters, digits and blanks.
    static void GetNumberFromStart(const std::wstring& text, std::wstring& out);
    // The trailing run of letters, digits and blanks; a text made only of
    // them is returned whole.
    static void GetNumberFromEnd(const std::wstring& text, std::wstring& out);
    // Splits off the trailing decimal digits; false when there are none.
    static bool GetDigitalFromEnd(const std::wstring& text, std::wstring& prefix, int& number, int& digitCount);
    static bool GetDigitFromEnd(const std::wstring& text, int& number);
    // Splits at the first run of digits: AB12CD34 gives AB, 12 and CD34.
    static void GetNumberFromMiddle(const std::wstring& text, std::wstring& prefix, int& number,
                                    std::wstring& suffix);
    // Counts the trailing number up, keeping its zero padding: A009 -> A010.
    static bool IncreaseNumber(const std::wstring& text, std::wstring& out);
    static bool IncreaseNumber(std::wstring& text);
    // -1, 0 or 1 by the values of the trailing numbers.
    static int CompareNumber(const std::wstring& a, const std::wstring& b);
    // Byte order of the GBK texts with ASCII letters folded to lower case.
    static int CompareNoCase(const std::wstring& a, const std::wstring& b);

    // The text in GBK with a terminating zero.
    static std::unique_ptr<char[]> WideCharsToChars(const std::wstring& text);
    // GBK text (length 0 or less: up to its zero) to wide characters; out
    // holds outLength characters and a terminating zero.
    static void CharsToWideChars(const char* text, int length, std::unique_ptr<wchar_t[]>& out, int& outLength);
};
