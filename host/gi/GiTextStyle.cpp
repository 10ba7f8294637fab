#include "host/gi/GiTextStyle.h"

#include "host/gi/GiTextLayout.h"

namespace cad {

GiTextStyle::GiTextStyle(const std::wstring& fontName, const std::wstring& bigFontName, double textSize,
                         double xScale, double obliquingAngle, double trackingPercent, bool vertical)
    : fileName_(fontName), bigFontFileName_(bigFontName), textSize_(textSize), xScale_(xScale),
      obliquingAngle_(obliquingAngle), trackingPercent_(trackingPercent), vertical_(vertical)
{
}

int GiTextStyle::loadStyleRec(Database*) const
{
    // Every font name has a model (unknown ones substitute the txt model),
    // so a style is always ready to measure.
    return 1;
}

namespace {

unsigned long long measurements = 0;

} // namespace

unsigned long long GiTextStyle::measurementCount() { return measurements; }

Point2d GiTextStyle::extents(const std::wstring& text, bool, bool raw) const
{
    ++measurements;
    return GiTextLayout(*this, text, raw).advanceSize();
}

void GiTextStyle::extentsBox(const std::wstring& text, bool raw, Point2d& minPoint, Point2d& maxPoint) const
{
    ++measurements;
    GiTextLayout(*this, text, raw).inkBox(minPoint, maxPoint);
}

} // namespace cad
