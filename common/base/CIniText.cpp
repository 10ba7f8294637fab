#include "common/base/CIniText.h"

#include "common/base/CAnsiTextFile.h"
#include "host/platform/InputLimit.h"

bool CIniText::Read(const std::wstring& path)
{
    lines.clear();
    std::wstring text;
    if (path.empty() || !CAnsiTextFile::Read(path, text, utf8, cad::inputLimit::settings))
        return false;
    lines = SplitLines(text);
    return true;
}

std::vector<std::wstring> CIniText::SplitLines(const std::wstring& text)
{
    std::vector<std::wstring> out;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        out.push_back(std::move(line));
        start = end + 1;
    }
    return out;
}

bool CIniText::Write(const std::wstring& path) const
{
    std::wstring text;
    for (const auto& line : lines)
        text += line + L"\r\n";
    return CAnsiTextFile::Write(path, text, utf8);
}
