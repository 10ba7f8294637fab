#pragma once

#include <string>
#include <string_view>

// Conversions between the project database's three text forms: wide text
// inside the system, 8-bit text in the system's ANSI code page (GBK) for
// paths and statement texts, and UTF-8 as SQLite keeps its texts. A
// character the ANSI code page lacks becomes its default character "?" on
// every way into ANSI.

std::string AnsiToUtf8(std::string_view ansi);
std::string CStringToAnsi(std::wstring_view text);
std::wstring AnsiToWide(std::string_view ansi);
std::string WideToUtf8(std::wstring_view text);
// A missing text (SQL NULL) gives an empty one.
std::string Utf8ToAnsi(const char* utf8);
std::wstring Utf8ToCString(const char* utf8);
