/*
 * Turns free text and drawing paths into names for sheet files. InFolder relies on Clean to take
 * out separators, so the text cannot lead to another folder. SplitSourcePath supplies a folder
 * that already ends with its separator, the form InFolder needs.
 */
#include "compare/CSheetFileName.h"

#include "common/base/CFileUtil.h"

#include <string_view>

namespace {

bool IsRefusedInFileName(wchar_t c)
{
    static constexpr std::wstring_view kRefused = L"\\/:*?\"<>|";
    return c < 0x20 || c == 0x7F || kRefused.find(c) != std::wstring_view::npos;
}

bool IsTrimmedFromFileName(wchar_t c) { return c == L'.' || c == L' ' || c == L'\t' || c == 0x3000; }

} // namespace

std::wstring CSheetFileName::Clean(const std::wstring& name)
{
    // Replacing comes before trimming, and '_' is not trimmed: " A/B. " becomes "A_B", and "..\x"
    // becomes "_x".
    std::wstring cleaned = name;
    for (wchar_t& c : cleaned)
        if (IsRefusedInFileName(c))
            c = L'_';
    size_t first = 0, last = cleaned.size();
    while (first < last && IsTrimmedFromFileName(cleaned[first]))
        ++first;
    while (last > first && IsTrimmedFromFileName(cleaned[last - 1]))
        --last;
    return cleaned.substr(first, last - first);
}

std::wstring CSheetFileName::InFolder(const std::wstring& folder, const std::wstring& name,
                                      const std::wstring& fallback)
{
    const std::wstring cleaned = Clean(name);
    // The fallback is used as given, without cleaning, so the caller must pass a valid file name.
    return folder + (cleaned.empty() ? fallback : cleaned) + L".dwg";
}

std::wstring CSheetFileName::ProposedName(const std::wstring& drawingPath, const std::wstring& suffix)
{
    // With the suffix "_1", "C:\work\a.dwg" gives "\work\a_1".
    const size_t separator = drawingPath.find_first_of(L"\\/");
    if (separator == std::wstring::npos)
        return drawingPath + suffix;
    std::wstring name = drawingPath.substr(separator);
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    return name + suffix;
}

void CSheetFileName::SplitSourcePath(const std::wstring& path, std::wstring& folder, std::wstring& title)
{
    std::wstring name = path;
    folder.clear();
    if (CFileUtil::GetFilePathAndName(path, folder, name)) {
        // The separator is read before the folder is trimmed, because the folder's length is the
        // index into the path.
        const wchar_t separator = path[folder.size()];
        while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
            folder.pop_back();
        folder += separator;
    }
    // A drawing kept as .dxf stands for the .dwg the name gives; a capital
    // extension is kept in the title.
    for (std::wstring_view extension : {std::wstring_view(L".dwg"), std::wstring_view(L".dxf")})
        if (name.size() >= extension.size() && std::wstring_view(name).substr(name.size() - extension.size()) == extension) {
            name.resize(name.size() - extension.size());
            // Only one extension is taken off: "plan.dxf.dwg" gives the title "plan.dxf".
            break;
        }
    title = name;
}
