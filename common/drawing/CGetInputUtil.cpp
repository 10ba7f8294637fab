/*
 * Builds the prompt, asks the host and sorts its answer code: normal takes the typed value, none
 * (an empty answer) takes the default, and other codes mean no answer. Calls that accept keywords
 * hand their list to initGet directly before the question, because it holds for the next request
 * only. A typed keyword is turned into its index by KeywordIndex.
 */
#include "common/drawing/CGetInputUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <vector>

namespace {

// White space first, then half-width colons, from the right end.
std::wstring TrimmedPrompt(const wchar_t* szPrompt)
{
    // "Width: " loses the blank, then the colon, and becomes "Width". For a prompt of colons alone
    // find_last_not_of gives npos, which plus 1 wraps to 0, so the whole text is erased.
    std::wstring prompt = CStringUtil::TrimRight(szPrompt ? szPrompt : L"");
    prompt.erase(prompt.find_last_not_of(L':') + 1);
    return prompt;
}

std::wstring WithDefault(const wchar_t* szPrompt, const std::wstring& defaultText)
{
    // "Width: " with the default 2.5 becomes "Width<2.5>:".
    return TrimmedPrompt(szPrompt) + L"<" + defaultText + L">:";
}

bool AnsweredOrDefaulted(int code) { return code == cad::rt::normal || code == cad::rt::none; }

// The position of the keyword in the list, ignoring case; -1 when absent.
int KeywordIndex(const wchar_t* szKeywords, const std::wstring& keyword)
{
    std::vector<std::wstring> keywords;
    CStringUtil::Split(szKeywords ? szKeywords : L"", L" ", keywords, false);
    for (size_t i = 0; i < keywords.size(); ++i)
        if (CStringUtil::CompareNoCase(keywords[i], keyword) == 0)
            return static_cast<int>(i);
    return -1;
}

bool AskReal(const std::wstring& prompt, double dDefault, double& dOut)
{
    dOut = dDefault;
    // The host writes into a separate variable, so dOut changes only for a normal answer.
    double value = dDefault;
    const int code = cad::getReal(prompt.c_str(), value);
    if (code == cad::rt::normal)
        dOut = value;
    return AnsweredOrDefaulted(code);
}

} // namespace

CGetInputUtil::~CGetInputUtil() = default;

bool CGetInputUtil::GetYesNo(const wchar_t* szPrompt, bool bDefault, bool& bOut)
{
    // No flags: an empty answer is allowed and comes back as rt::none.
    cad::initGet(0, L"Y N");
    const std::wstring prompt =
        std::wstring(szPrompt ? szPrompt : L"") + L"[是(Y)/否(N)]" + (bDefault ? L"<是(Y)>:" : L"<否(N)>:");
    std::wstring keyword;
    const int code = cad::getKword(prompt.c_str(), keyword);
    if (code == cad::rt::none) {
        bOut = bDefault;
        return true;
    }
    if (code != cad::rt::normal)
        return false;
    if (CStringUtil::CompareNoCase(keyword, L"Y") == 0)
        bOut = true;
    else if (CStringUtil::CompareNoCase(keyword, L"N") == 0)
        bOut = false;
    return true;
}

bool CGetInputUtil::GetInt(const wchar_t* szPrompt, int nDefault, int& nOut)
{
    nOut = nDefault;
    int value = nDefault;
    const std::wstring prompt = WithDefault(szPrompt, std::to_wstring(nDefault));
    const int code = cad::getInt(prompt.c_str(), value);
    if (code == cad::rt::normal)
        nOut = value;
    return AnsweredOrDefaulted(code);
}

bool CGetInputUtil::GetReal(const wchar_t* szPrompt, double dDefault, double& dOut)
{
    // Only the prompt text is shortened: 1/3 is shown as 0.3333333, but an empty answer returns
    // the full value.
    return AskReal(WithDefault(szPrompt, CConvertUtil::ToString(dDefault, 7, true)), dDefault, dOut);
}

bool CGetInputUtil::GetReal(const wchar_t* szPrompt, double dDefault, int nDecimals, double& dOut)
{
    // A negative count is taken as 0.
    const int decimals = std::max(nDecimals, 0);
    return AskReal(WithDefault(szPrompt, CConvertUtil::ToString(dDefault, decimals, false)), dDefault, dOut);
}

bool CGetInputUtil::GetString(const wchar_t* szPrompt, const wchar_t* szDefault, std::wstring& strOut)
{
    const std::wstring defaultText = szDefault ? szDefault : L"";
    strOut = defaultText;
    std::wstring answer;
    const std::wstring prompt = WithDefault(szPrompt, defaultText);
    const int code = cad::getString(false, prompt.c_str(), answer);
    if (!AnsweredOrDefaulted(code))
        return false;
    // Tested by the text and not by the code, so an empty answer keeps the default under either
    // accepted code.
    if (!answer.empty())
        strOut = answer;
    return true;
}

bool CGetInputUtil::GetKeyword(const wchar_t* szPrompt, const wchar_t* szKeywords, const wchar_t* szDefaultKeyword,
                               int nDefaultIndex, int& nIndex)
{
    // Without a default there is nothing an empty answer could mean, so noNull makes the host ask
    // again.
    cad::initGet(szDefaultKeyword ? 0 : cad::initget::noNull, szKeywords);
    // The prompt is not trimmed here, unlike in WithDefault: a colon left at its end would stand
    // before the default.
    const std::wstring caller = szPrompt ? szPrompt : L"";
    const std::wstring prompt =
        szDefaultKeyword ? caller + L"<" + szDefaultKeyword + L">:" : caller + L":";
    std::wstring keyword;
    const int code = cad::getKword(prompt.c_str(), keyword);
    if (code == cad::rt::none) {
        nIndex = nDefaultIndex;
        return true;
    }
    if (code != cad::rt::normal)
        return false;
    // With the list "R W" the answer "w" gives 1.
    if (const int index = KeywordIndex(szKeywords, keyword); index >= 0)
        nIndex = index;
    return true;
}

int CGetInputUtil::GetRealOrKeyword(const wchar_t* szPrompt, const wchar_t* szKeywords, double dDefault,
                                    double& dOut, int& nIndex)
{
    dOut = dDefault;
    double value = dDefault;
    const std::wstring prompt = WithDefault(szPrompt, CConvertUtil::ToString(dDefault, 7, true));
    // The keyword list is what lets getReal end with rt::keyword instead of a number.
    cad::initGet(0, szKeywords);
    const int code = cad::getReal(prompt.c_str(), value);
    if (code == cad::rt::normal)
        dOut = value;
    if (AnsweredOrDefaulted(code))
        return 1;
    // A cancel or an error gives 0, with dOut already holding the default.
    if (code != cad::rt::keyword)
        return 0;
    std::wstring keyword;
    // getReal reports only that a keyword was typed; its text is fetched here, before another
    // request can replace it.
    cad::getInput(keyword);
    if (const int index = KeywordIndex(szKeywords, keyword); index >= 0)
        nIndex = index;
    return 2;
}
