#include "host/dxf/DxfTokenizer.h"

#include <algorithm>
#include <charconv>

namespace cad {

std::string_view dxfTrimmed(std::string_view value)
{
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::string_view();
    const auto last = value.find_last_not_of(" \t");
    return value.substr(first, last - first + 1);
}

bool DxfTokenizer::fail(std::uint32_t position, const std::wstring& message)
{
    errorPosition_ = position;
    message_ = message;
    return false;
}

std::wstring DxfTokenizer::where(std::uint32_t position) const
{
    return (binary_ ? L"byte " : L"line ") + std::to_wstring(position);
}

bool DxfTokenizer::tokenize(std::string_view text, std::vector<DxfRawGroup>& groups)
{
    static constexpr std::string_view kBinaryTitle = DxfBinaryTokenizer::kSentinel.substr(0, 18);
    binary_ = text.starts_with(kBinaryTitle);
    if (!binary_)
        return tokenizeText(text, groups);
    if (binaryTokenizer_.tokenize(text, groups))
        return true;
    return fail(binaryTokenizer_.errorOffset(), binaryTokenizer_.errorMessage());
}

bool DxfTokenizer::tokenizeText(std::string_view text, std::vector<DxfRawGroup>& groups)
{
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8Bom))
        text.remove_prefix(kUtf8Bom.size());
    groups.clear();
    groups.reserve(text.size() / 12);
    std::size_t pos = 0;
    std::uint32_t line = 0;
    auto nextLine = [&](std::string_view& out) {
        if (pos >= text.size())
            return false;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        out = text.substr(pos, end - pos);
        if (!out.empty() && out.back() == '\r')
            out.remove_suffix(1);
        pos = end + 1;
        ++line;
        return true;
    };
    std::string_view codeText, value;
    while (nextLine(codeText)) {
        const std::uint32_t codeLine = line;
        const std::string_view trimmed = dxfTrimmed(codeText);
        if (trimmed.empty() && pos >= text.size())
            break; // blank lines at the end of the file
        int code = 0;
        const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), code);
        if (ec != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty())
            return fail(codeLine, L"a group code was expected, not \"" +
                                      std::wstring(trimmed.begin(), trimmed.begin() + std::min<std::size_t>(trimmed.size(), 40)) + L"\"");
        if (!nextLine(value))
            return fail(codeLine, L"the file ends after group code " + std::to_wstring(code) + L" without its value (truncated file)");
        if (code == 999)
            continue;
        groups.push_back(DxfRawGroup{code, codeLine, value});
        if (code == 0 && dxfTrimmed(value) == "EOF")
            break;
    }
    return true;
}

} // namespace cad
