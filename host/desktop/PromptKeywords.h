#pragma once

#include <string>
#include <vector>

namespace cad {

// The keywords a prompt offers in brackets, as a person clicks them:
// "指定下一点或 [闭合(C)/放弃(U)]:" offers 闭合(C) answered by "C", and
// "[Yes/No] <Yes>:" offers Yes and No answered by themselves.
struct PromptKeyword {
    std::wstring label;
    std::wstring answer;
};

struct PromptParts {
    std::wstring before; // the text up to the bracket
    std::vector<PromptKeyword> keywords;
    std::wstring after; // from the bracket's end
};

PromptParts splitPrompt(const std::wstring& prompt);

} // namespace cad
