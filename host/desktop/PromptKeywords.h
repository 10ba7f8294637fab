#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cad {

class KeywordList;

// A prompt as the command line shows it, piece by piece: the keywords it
// offers in brackets are the pieces a person clicks to answer. "指定下一点或
// [闭合(C)/放弃(U)]:" offers 闭合(C), answered by "C", and "[Yes/No] <Yes>:"
// offers Yes and No, answered by themselves, where the prompt takes those
// keywords. Bracketed text that names none of them (a path of a folder
// named "[A/B]") is text like the rest.
struct PromptPiece {
    std::wstring text;
    std::optional<std::wstring> answer; // set for a keyword
};

std::vector<PromptPiece> splitPrompt(const std::wstring& prompt, const KeywordList& keywords);

} // namespace cad
