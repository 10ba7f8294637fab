/*
 * Checks the wide printf-style formatter against fixed expected texts, a table row for a rule or a
 * few related ones. The rows are formatted while the table is built, and the loop then only
 * compares.
 */
#include "host/platform/Format.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace cad;

TEST(Format, WideRulesOfTheOriginal)
{
    // The value does not fit a positive int32_t, so it is negative here; %0lX has to print its 32
    // bits as eight digits, not widened to 64 bits with leading Fs.
    const int32_t hr = static_cast<int32_t>(0x80004005);
    // In the %hd row only the low 16 bits count: 70000 - 65536 = 4464.
    const struct {
        std::wstring actual;
        std::wstring expected;
    } cases[] = {
        {format(L"%s=%d", L"设备", 12), L"设备=12"},
        {format(L"[%S]", "\xD6\xD0"), L"[中]"},
        {format(L"[%hs][%ls]", "ab", L"cd"), L"[ab][cd]"},
        {format(L"%c%C", L'中', 'x'), L"中x"},
        {format(L"%ld %lu", int32_t{-5}, uint32_t{4000000000u}), L"-5 4000000000"},
        {format(L"Unknown error 0x%0lX", hr), L"Unknown error 0x80004005"},
        {format(L"%lld|%I64d|%I64u", int64_t{-1} << 40, int64_t{1} << 40, uint64_t{18446744073709551615u}),
         L"-1099511627776|1099511627776|18446744073709551615"},
        {format(L"%.2f|%5.1f|%0.2f", 3.14159, 2.26, 1e20), L"3.14|  2.3|100000000000000000000.00"},
        {format(L"%g|%e|%G", 0.0001, 12345.678, 1e-10), L"0.0001|1.234568e+04|1E-10"},
        {format(L"[%-8s][%8s][%.2s]", L"ab", L"cd", L"中文字"), L"[ab      ][      cd][中文]"},
        {format(L"[%*d][%-*d][%.*f]", 4, 7, 3, 8, 1, 0.05), L"[   7][8  ][0.1]"},
        {format(L"%05d|%+d|%x|%#o|%hd", 42, 3, 255, 8, 70000), L"00042|+3|ff|010|4464"},
        {format(L"100%%"), L"100%"},
        {format(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {format(L"%p", reinterpret_cast<void*>(0xABCDEF)), L"0000000000ABCDEF"},
        {format(L"%y|%"), L"%y|%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}
