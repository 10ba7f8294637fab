#include "host/graphics/RenderOptions.h"

#include <cwctype>

namespace cad {

RenderFormat RenderOptions::formatOf(const std::wstring& path)
{
    const auto dot = path.rfind(L'.');
    std::wstring ext = dot == std::wstring::npos ? std::wstring() : path.substr(dot + 1);
    for (auto& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
    if (ext == L"svg")
        return RenderFormat::svg;
    if (ext == L"pdf")
        return RenderFormat::pdf;
    return RenderFormat::png;
}

} // namespace cad
