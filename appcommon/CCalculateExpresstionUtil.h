#pragma once

#include <map>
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
    // The formula's value with the named variables; false, value untouched,
    // when the parser reports an error (unknown names, bad syntax); a name
    // the parser does not accept as a variable stays undefined.
    static bool Evaluate(const std::wstring& formula, const std::map<std::wstring, double>& variables,
                         double& value);
    // The text in the system's ANSI code page (GBK), zero-terminated;
    // characters the code page lacks become its default character.
    static std::unique_ptr<char[]> ToAnsiString(const std::wstring& text);
};
