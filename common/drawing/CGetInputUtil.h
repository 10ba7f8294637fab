#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

// Prompted input on the command line, each with a default that an empty
// answer accepts. Prompts with a default end with the default in angle
// brackets and a colon; a colon or white space the caller left at the end
// of the prompt goes first. A keyword list is one text of keywords
// separated by single spaces ("R W"); a keyword's index is its position in
// it, from 0, matched without regard to case.
class VRELCOMMONLIB_API CGetInputUtil {
public:
    CGetInputUtil() = default;
    CGetInputUtil(const CGetInputUtil&) = default;
    CGetInputUtil& operator=(const CGetInputUtil&) = default;
    virtual ~CGetInputUtil();

    // The prompt as given, then "[是(Y)/否(N)]" and the default. True when
    // answered or defaulted; out is left alone otherwise.
    static bool GetYesNo(const wchar_t* szPrompt, bool bDefault, bool& bOut);
    // These put the default into the out value before they ask, so it holds
    // the default after a cancel; true when answered or defaulted.
    static bool GetInt(const wchar_t* szPrompt, int nDefault, int& nOut);
    // The default with up to 7 decimals, trailing zeros dropped.
    static bool GetReal(const wchar_t* szPrompt, double dDefault, double& dOut);
    // The default with exactly that many decimals.
    static bool GetReal(const wchar_t* szPrompt, double dDefault, int nDecimals, double& dOut);
    // A blank ends the answer; an empty answer keeps the default.
    static bool GetString(const wchar_t* szPrompt, const wchar_t* szDefault, std::wstring& strOut);
    // Without a default keyword an empty answer is refused; with one the
    // prompt ends "<default>:" and an empty answer gives nDefaultIndex. A
    // keyword not in the list leaves the index alone. The caller's prompt
    // carries the bracketed choices.
    static bool GetKeyword(const wchar_t* szPrompt, const wchar_t* szKeywords, const wchar_t* szDefaultKeyword,
                           int nDefaultIndex, int& nIndex);
    // 1 for a number or the default, 2 for a keyword (its index in nIndex),
    // 0 otherwise.
    static int GetRealOrKeyword(const wchar_t* szPrompt, const wchar_t* szKeywords, double dDefault, double& dOut,
                                int& nIndex);
};
