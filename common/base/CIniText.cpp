#include "common/base/CIniText.h"

#include "common/base/CAnsiTextFile.h"
#include "common/base/CStringUtil.h"

bool CIniText::Read(const std::wstring& path)
{
    lines.clear();
    std::wstring text;
    if (path.empty() || !CAnsiTextFile::Read(path, text, utf8))
        return false;
    lines = CStringUtil::SplitLines(text);
    return true;
}

bool CIniText::Write(const std::wstring& path) const
{
    std::wstring text;
    for (const auto& line : lines)
        text += line + L"\r\n";
    return CAnsiTextFile::Write(path, text, utf8);
}
