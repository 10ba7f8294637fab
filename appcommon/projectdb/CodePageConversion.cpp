/*
 * Chains the host's conversions with wide text as the middle form: ANSI to UTF-8, or back, is one
 * decoding and one encoding.
 */
#include "appcommon/projectdb/CodePageConversion.h"

#include "host/platform/CodePage.h"

std::string AnsiToUtf8(std::string_view ansi)
{
    return cad::toUtf8(cad::fromAnsi(ansi));
}

std::string CStringToAnsi(std::wstring_view text)
{
    return cad::toAnsi(text);
}

std::wstring AnsiToWide(std::string_view ansi)
{
    return cad::fromAnsi(ansi);
}

std::string WideToUtf8(std::wstring_view text)
{
    return cad::toUtf8(text);
}

std::string Utf8ToAnsi(const char* utf8)
{
    return cad::toAnsi(Utf8ToCString(utf8));
}

std::wstring Utf8ToCString(const char* utf8)
{
    // The test keeps a null pointer from being read as a string.
    return utf8 ? cad::fromUtf8(utf8) : std::wstring();
}
