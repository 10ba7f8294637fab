/*
 * Splits a keyword specification into local and global names and finds the keyword that typed
 * input means. The two lists run in parallel, so an index found in one also serves the other.
 */
#include "host/editor/KeywordList.h"

#include "host/platform/TextCase.h"

#include <cwctype>

namespace cad {

namespace {

std::vector<std::wstring> splitWords(std::wstring_view text)
{
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text) {
        if (c == L' ' || c == L'\t' || c == L',') {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has no guaranteed content, so it is cleared before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::wstring capitals(std::wstring_view keyword)
{
    std::wstring caps;
    for (wchar_t c : keyword)
        if (std::iswupper(c))
            caps += c;
    return caps;
}

} // namespace

KeywordList::KeywordList(std::wstring_view spec)
{
    bool global = false;
    for (auto& word : splitWords(spec)) {
        // Only a lone "_" switches to the global names; a word that merely starts with it is kept
        // as a name.
        if (word == L"_") {
            global = true;
            continue;
        }
        (global ? global_ : local_).push_back(std::move(word));
    }
    // Global names only count when there is one per local name.
    if (global_.size() != local_.size())
        global_.clear();
}

bool KeywordList::matches(std::wstring_view keyword, std::wstring_view input)
{
    if (input.empty())
        return false;
    if (equalsNoCase(input, keyword))
        return true;
    const std::wstring caps = capitals(keyword);
    return !caps.empty() && equalsNoCase(input, caps);
}

// The first pass needs the whole list: with "LAyer LA", the input "la" abbreviates the first name
// but is the second in full, so index 1 is returned.
std::optional<size_t> KeywordList::find(const std::vector<std::wstring>& names, std::wstring_view input)
{
    // A full name wins over an abbreviation of an earlier keyword.
    for (size_t i = 0; i < names.size(); ++i)
        if (equalsNoCase(names[i], input))
            return i;
    for (size_t i = 0; i < names.size(); ++i)
        if (matches(names[i], input))
            return i;
    return std::nullopt;
}

std::optional<std::wstring> KeywordList::match(std::wstring_view input) const
{
    const bool wantGlobal = !input.empty() && input.front() == L'_';
    if (wantGlobal)
        input.remove_prefix(1);
    // The dash stays when a local keyword matches with it; otherwise "-x" is looked up as "x".
    if (!input.empty() && input.front() == L'-' && !find(local_, input))
        input.remove_prefix(1);
    if (input.empty())
        return std::nullopt;
    const auto& names = wantGlobal && !global_.empty() ? global_ : local_;
    const auto index = find(names, input);
    if (!index)
        return std::nullopt;
    // The constructor keeps global names only in equal number, so this index is in range. With "Ja
    // Nein _ Yes No", "j" finds local index 0 and returns "Yes".
    return global_.empty() ? local_[*index] : global_[*index];
}

} // namespace cad
