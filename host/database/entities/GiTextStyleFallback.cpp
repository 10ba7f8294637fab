// Stand-in text metrics until the graphics layer's GiTextStyle is merged:
// weak definitions, so that the real ones replace them without a change
// here. Characters advance 0.6 of the size times the x scale (1.0 for
// full-width CJK); glyphs stand on the baseline up to the size, and
// descender letters reach 0.2 of the size below it.
#include "host/database/ObjectGuard.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/graphics/GiTextStyle.h"

#include <algorithm>

namespace cad {

namespace {

bool isFullWidth(wchar_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF); }

bool hasDescender(wchar_t c) { return std::wstring(L"gjpqy,;").find(c) != std::wstring::npos; }

std::wstring shown(const std::wstring& text, bool raw)
{
    if (raw)
        return text;
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 2 < text.size() && text[i + 1] == L'%') {
            out += text[i + 2] == L'%' ? L'%' : L'?';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

double advance(const std::wstring& text, double size, double xScale)
{
    double w = 0.0;
    for (wchar_t c : text)
        w += (isFullWidth(c) ? 1.0 : 0.6) * size * xScale;
    return w;
}

} // namespace

[[gnu::weak]] GiTextStyle::GiTextStyle(const std::wstring& fontName, const std::wstring& bigFontName, double textSize,
                                       double xScale, double obliquingAngle, double trackingPercent, bool vertical)
    : fileName_(fontName), bigFontFileName_(bigFontName), textSize_(textSize), xScale_(xScale),
      obliquingAngle_(obliquingAngle), trackingPercent_(trackingPercent), vertical_(vertical)
{
}

[[gnu::weak]] int GiTextStyle::loadStyleRec(Database*) const { return 1; }

[[gnu::weak]] bool GiTextStyle::fromTextStyleRecord(ObjectId styleId)
{
    ObjectGuard<TextStyleTableRecord> rec(styleId, OpenMode::forRead);
    if (!rec)
        return false;
    fileName_ = rec->fileName();
    bigFontFileName_ = rec->bigFontFileName();
    styleName_ = rec->getName();
    xScale_ = rec->xScale();
    obliquingAngle_ = rec->obliquingAngle();
    vertical_ = rec->isVertical();
    if (rec->textSize() > 0.0)
        textSize_ = rec->textSize();
    return true;
}

[[gnu::weak]] Point2d GiTextStyle::extents(const std::wstring& text, bool, bool raw) const
{
    return {advance(shown(text, raw), textSize_, xScale_), textSize_};
}

[[gnu::weak]] void GiTextStyle::extentsBox(const std::wstring& text, bool raw, Point2d& minPoint,
                                           Point2d& maxPoint) const
{
    const std::wstring s = shown(text, raw);
    const bool descends = std::any_of(s.begin(), s.end(), hasDescender);
    minPoint = Point2d(0.0, descends ? -0.2 * textSize_ : 0.0);
    maxPoint = Point2d(advance(s, textSize_, xScale_), s.empty() ? 0.0 : textSize_);
}

} // namespace cad
