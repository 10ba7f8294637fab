#pragma once

#include <memory>
#include <string>

// Evaluates the arithmetic formulas of the catalogs once their placeholders
// ("[数量]", "[根数]") are replaced by numbers.
class CCalculateExpresstionUtil {
public:
    CCalculateExpresstionUtil() = default;
    virtual ~CCalculateExpresstionUtil();

    // The value of the formula: numbers, operators, parentheses and the
    // parser's built-in functions and constants; 0 when the formula does not
    // evaluate (an empty one, or one that still holds a placeholder).
    static double Calculate(const std::wstring& formula);
    // The text in the system's ANSI code page (GBK), zero-terminated;
    // characters the code page lacks become its default character.
    static std::unique_ptr<char[]> ToAnsiString(const std::wstring& text);
};
