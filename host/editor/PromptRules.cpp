/*
 * Holds one shared set of rules for the coming prompt and the last keyword matched, both
 * function-local statics. A prompt takes the rules out once and matches answers on its own copy; a
 * match writes the shared keyword.
 */
#include "host/editor/PromptRules.h"

#include "host/editor/InitGet.h"

namespace cad {

namespace {

PromptRules& pending()
{
    static PromptRules rules;
    return rules;
}

std::wstring& last()
{
    static std::wstring keyword;
    return keyword;
}

} // namespace

void PromptRules::set(int flags, std::wstring_view keywords)
{
    pending().flags = flags;
    pending().keywords = KeywordList(keywords);
}

PromptRules PromptRules::take()
{
    PromptRules rules = pending();
    // Cleared at once, so the rules of one prompt can't reach a later one.
    pending() = PromptRules();
    return rules;
}

bool PromptRules::takeListedKeyword(const std::wstring& text) const
{
    const auto keyword = keywords.match(text);
    if (keyword)
        last() = *keyword;
    return keyword.has_value();
}

bool PromptRules::takeKeyword(const std::wstring& text) const
{
    if (takeListedKeyword(text))
        return true;
    // Without this flag unlisted text is refused and the last keyword stays as it was.
    if (flags & initget::arbitraryInput) {
        last() = text;
        return true;
    }
    return false;
}

const std::wstring& PromptRules::lastKeyword() { return last(); }

void PromptRules::setLastKeyword(const std::wstring& keyword) { last() = keyword; }

} // namespace cad
