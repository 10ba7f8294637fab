#include "host/desktop/PromptKeywords.h"

namespace cad {

namespace {

// "闭合(C)" and "闭合（C）" answer with C; a plain word answers with itself.
std::wstring answerOf(const std::wstring& label)
{
    for (const auto& [open, close] : {std::pair{L'(', L')'}, std::pair{L'\xFF08', L'\xFF09'}}) {
        const auto a = label.rfind(open);
        const auto b = label.rfind(close);
        if (a != std::wstring::npos && b != std::wstring::npos && b > a + 1)
            return label.substr(a + 1, b - a - 1);
    }
    return label;
}

} // namespace

PromptParts splitPrompt(const std::wstring& prompt)
{
    PromptParts parts;
    const auto open = prompt.rfind(L'[');
    const auto close = prompt.rfind(L']');
    if (open == std::wstring::npos || close == std::wstring::npos || close < open) {
        parts.before = prompt;
        return parts;
    }
    parts.before = prompt.substr(0, open);
    parts.after = prompt.substr(close + 1);
    const std::wstring inside = prompt.substr(open + 1, close - open - 1);
    size_t start = 0;
    while (start <= inside.size()) {
        size_t end = inside.find(L'/', start);
        if (end == std::wstring::npos)
            end = inside.size();
        const std::wstring label = inside.substr(start, end - start);
        if (!label.empty())
            parts.keywords.push_back({label, answerOf(label)});
        start = end + 1;
    }
    return parts;
}

} // namespace cad
