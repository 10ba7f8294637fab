#include "host/desktop/PromptKeywords.h"

#include "host/editor/KeywordList.h"

#include <algorithm>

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

// Adds text to the pieces, joining it to the plain text before it.
void addText(std::vector<PromptPiece>& pieces, const std::wstring& text)
{
    if (text.empty())
        return;
    if (!pieces.empty() && !pieces.back().answer)
        pieces.back().text += text;
    else
        pieces.push_back({text, std::nullopt});
}

// The inside of one bracket: its labels separated by '/', those that name
// a keyword of the prompt as keywords.
void addBracket(std::vector<PromptPiece>& pieces, const std::wstring& inside, const KeywordList& keywords)
{
    addText(pieces, L"[");
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(inside.find(L'/', start), inside.size());
        const std::wstring label = inside.substr(start, end - start);
        const std::wstring answer = answerOf(label);
        if (!label.empty() && keywords.match(answer))
            pieces.push_back({label, answer});
        else
            addText(pieces, label);
        if (end == inside.size())
            break;
        addText(pieces, L"/");
        start = end + 1;
    }
    addText(pieces, L"]");
}

} // namespace

std::vector<PromptPiece> splitPrompt(const std::wstring& prompt, const KeywordList& keywords)
{
    std::vector<PromptPiece> pieces;
    std::size_t at = 0;
    while (at < prompt.size()) {
        const std::size_t open = prompt.find(L'[', at);
        const std::size_t close = open == std::wstring::npos ? open : prompt.find(L']', open + 1);
        if (close == std::wstring::npos || keywords.empty()) {
            addText(pieces, prompt.substr(at));
            break;
        }
        addText(pieces, prompt.substr(at, open - at));
        addBracket(pieces, prompt.substr(open + 1, close - open - 1), keywords);
        at = close + 1;
    }
    return pieces;
}

} // namespace cad
