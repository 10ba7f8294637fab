#pragma once

#include <string>

// The next number of a numbered text (A009 gives A010).
class CNumberUtility
{
public:
    CNumberUtility() = default;
    virtual ~CNumberUtility();

    // ASCII letters and digits only, at least one.
    static bool IsAlphanumericText(const std::wstring& text);
    // For ASCII letters and digits ending in a digit, the ending number plus
    // one, kept at least as wide as before (A99 gives A100, B0 gives B1);
    // any other text comes back unchanged with false.
    static bool IncrementNumberText(const std::wstring& text, std::wstring& result);
    static bool IncrementNumberTextInPlace(std::wstring& text);
};
