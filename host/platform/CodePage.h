#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// Code pages the system converts between. The numbers are the ones the
// original platform uses for its conversion calls. The system's ANSI and OEM
// code pages are both 936 (GBK with the euro sign at 0x80).
enum class CodePage : unsigned {
    ansi = 0,
    oem = 1,
    utf8 = 65001,
};

// All conversions replace what cannot be converted and never fail: invalid
// input bytes become U+FFFD, characters missing from GBK become '?'.
CAD_API std::string toUtf8(std::wstring_view text);
CAD_API std::wstring fromUtf8(std::string_view bytes);
CAD_API std::string toAnsi(std::wstring_view text, bool* usedDefaultChar = nullptr);
CAD_API std::wstring fromAnsi(std::string_view bytes);
CAD_API std::string toMultiByte(CodePage codePage, std::wstring_view text, bool* usedDefaultChar = nullptr);
CAD_API std::wstring toWide(CodePage codePage, std::string_view bytes);

// Whether a byte of ANSI (GBK) text starts a two-byte character, so that
// the byte after it must not be read as a character of its own.
CAD_API bool isAnsiLeadByte(unsigned char byte);

// Any code page iconv knows, by its iconv name ("CP1252", "CP936", "UTF-8"
// ...). Decoding replaces each invalid byte with U+FFFD; a character the code
// page lacks has no bytes ("").
CAD_API std::wstring fromCodePage(const std::string& iconvName, std::string_view bytes);
CAD_API std::string characterInCodePage(const std::string& iconvName, wchar_t c);

// UTF-16 in native byte order, for interfaces built on 16-bit characters
// (ODBC's wide calls, the registry's stored strings).
CAD_API std::u16string toUtf16(std::wstring_view text);
CAD_API std::wstring fromUtf16(std::u16string_view text);

// Buffer forms with the original's counting rules: a source length of -1
// means a zero-terminated source whose terminator is converted and counted;
// a destination size of 0 asks for the size needed. The result is the number
// of units written (or needed), 0 on a bad argument or a destination that is
// too small. Wide units are wchar_t (32-bit here, so a character outside the
// basic plane counts once, not twice).
CAD_API int wideCharToMultiByte(CodePage codePage, const wchar_t* source, int sourceLength, char* target,
                                int targetSize, bool* usedDefaultChar = nullptr);
CAD_API int multiByteToWideChar(CodePage codePage, const char* source, int sourceLength, wchar_t* target,
                                int targetSize);

// Text file contents in the given code page, or UTF-8 when they start with a
// byte-order mark (which is dropped).
CAD_API bool hasUtf8Bom(std::string_view bytes);
CAD_API std::wstring decodeText(std::string_view bytes, CodePage codePage = CodePage::ansi);

} // namespace cad
