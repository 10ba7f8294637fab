#include "host/graphics/GiTextStyle.h"

#include "host/database/TextStyleTableRecord.h"
#include "host/graphics/GiTextLayout.h"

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

bool GiTextStyle::fromTextStyleRecord(ObjectId styleId)
{
    // Read in place: callers draw while they hold the record open themselves.
    const auto* rec = TextStyleTableRecord::cast(styleId.object());
    if (!rec || styleId.isErased())
        return false;
    fileName_ = rec->fileName();
    bigFontFileName_ = rec->bigFontFileName();
    styleName_ = rec->getName();
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    rec->font(typeface_, bold, italic, charset, pitch);
    textSize_ = rec->textSize() > 0.0 ? rec->textSize() : rec->priorSize();
    xScale_ = rec->xScale();
    obliquingAngle_ = rec->obliquingAngle();
    vertical_ = rec->isVertical();
    return true;
}

Point2d GiTextStyle::extents(const std::wstring& text, bool, bool raw) const
{
    return GiTextLayout(*this, text, raw).advanceSize();
}

void GiTextStyle::extentsBox(const std::wstring& text, bool raw, Point2d& minPoint, Point2d& maxPoint) const
{
    GiTextLayout(*this, text, raw).inkBox(minPoint, maxPoint);
}

} // namespace cad
