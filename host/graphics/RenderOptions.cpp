/*
 * Answers questions about render options: the output format a path asks for, whether the 3D
 * picture applies, and which colour to draw. drawnColor() decodes sRGB channels to linear light,
 * compares the colour's luminance with a limit set by the background, and encodes the scaled
 * channels back.
 */
#include "host/graphics/RenderOptions.h"

#include "host/platform/TextCase.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// The contrast that graphics need to be told apart from their background
// (relative luminances, as for the accessibility of graphical objects).
constexpr double kLegibleContrast = 3.0;
constexpr double kLuminanceFlare = 0.05;

double linearChannel(std::uint32_t rgb, int shift)
{
    const double c = ((rgb >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of linearChannel(), clamped so that no value spills into the bits of a neighbouring
// channel.
std::uint32_t encodedChannel(double linear, int shift)
{
    const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)) << shift;
}

double relativeLuminance(std::uint32_t rgb)
{
    return 0.2126 * linearChannel(rgb, 16) + 0.7152 * linearChannel(rgb, 8) + 0.0722 * linearChannel(rgb, 0);
}

} // namespace

std::optional<RenderFormat> RenderOptions::formatNamedBy(const std::wstring& path)
{
    // Only the text after the last dot counts: "plan.PDF" gives pdf, while a path without a dot
    // gives an empty extension that matches nothing.
    const auto dot = path.rfind(L'.');
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : toLower(path.substr(dot + 1));
    if (ext == L"svg")
        return RenderFormat::svg;
    if (ext == L"pdf")
        return RenderFormat::pdf;
    if (ext == L"png")
        return RenderFormat::png;
    return std::nullopt;
}

RenderFormat RenderOptions::formatOf(const std::wstring& path) { return formatNamedBy(path).value_or(RenderFormat::png); }

bool RenderOptions::isShadedView() const
{
    return shade != RenderShade::wireframe && !viewDirection.isZeroLength() &&
           !viewDirection.isParallelTo(Vector3d::kZAxis);
}

std::uint32_t RenderOptions::drawnColor(std::uint32_t rgb) const
{
    const double paper = relativeLuminance(background);
    // Solves (paper + 0.05) / (x + 0.05) = 3 for the lightest legible luminance x. White paper
    // gives 1.05 / 3 - 0.05 = 0.30; a paper luminance below 0.10 gives a negative limit, and
    // colours stay as they are.
    const double darkest = (paper + kLuminanceFlare) / kLegibleContrast - kLuminanceFlare;
    const double luminance = relativeLuminance(rgb);
    if (!darkenLightColors || darkest <= 0.0 || luminance <= darkest)
        return rgb;
    // Luminance is linear in the linear channels: one factor darkens all
    // three alike and keeps the hue.
    const double k = darkest / luminance;
    // On white, yellow 0xFFFF00 has luminance 0.9278, so k is about 0.323 and the result is
    // 0x9A9A00.
    return encodedChannel(linearChannel(rgb, 16) * k, 16) | encodedChannel(linearChannel(rgb, 8) * k, 8) |
           encodedChannel(linearChannel(rgb, 0) * k, 0);
}

} // namespace cad
