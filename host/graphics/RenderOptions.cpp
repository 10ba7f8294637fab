#include "host/graphics/RenderOptions.h"

#include "host/platform/TextCase.h"

namespace cad {

RenderFormat RenderOptions::formatOf(const std::wstring& path)
{
    const auto dot = path.rfind(L'.');
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : toLower(path.substr(dot + 1));
    if (ext == L"svg")
        return RenderFormat::svg;
    if (ext == L"pdf")
        return RenderFormat::pdf;
    return RenderFormat::png;
}

bool RenderOptions::isShadedView() const
{
    return shade != RenderShade::wireframe && !viewDirection.isZeroLength() &&
           !viewDirection.isParallelTo(Vector3d::kZAxis);
}

} // namespace cad
