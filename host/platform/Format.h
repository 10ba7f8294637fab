#pragma once

#include "host/CadApi.h"

#include <cstdarg>
#include <string>

namespace cad {

// printf-style formatting with the original platform's wide rules:
// - %s and %c take wide text (const wchar_t*, wchar_t); %S and %C, and %hs
//   and %hc, take narrow text in the ANSI code page; %ls, %lc, %ws, %wc wide;
// - "l" means 32 bits: %ld, %lu, %lx, %lX take 32-bit integers; %lld,
//   %I64d and %I64u 64-bit; %I32d 32-bit; %Id, %zd pointer-sized;
// - %f %e %g %a with flags, widths and precisions as in C ("L" and "l" are
//   ignored on them: long double is double there); %p prints 16 hex digits;
// - numbers never follow the process locale (the decimal point is ".").
// A null text prints "(null)". An unknown conversion is copied unchanged.
CAD_API std::wstring format(const wchar_t* fmt, ...);
CAD_API std::wstring vformat(const wchar_t* fmt, va_list args);

} // namespace cad
