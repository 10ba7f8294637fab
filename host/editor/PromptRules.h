#pragma once

#include "host/CadApi.h"
#include "host/editor/KeywordList.h"

#include <string>
#include <string_view>

namespace cad {

// The initGet rules of one prompt: set before it, taken (and cleared) by it.
// Also keeps the last keyword answered (getInput).
struct CAD_API PromptRules {
    int flags = 0;
    KeywordList keywords;

    static void set(int flags, std::wstring_view keywords);
    // The pending rules; the next prompt starts with none.
    static PromptRules take();

    // A keyword of the list, or any text when arbitrary input is allowed;
    // remembered as the last keyword.
    bool takeKeyword(const std::wstring& text) const;
    // A keyword of the list only: a prompt's own answers (a point, a
    // number) come before arbitrary text.
    bool takeListedKeyword(const std::wstring& text) const;
    static const std::wstring& lastKeyword();
    static void setLastKeyword(const std::wstring& keyword);
};

} // namespace cad
