// GiTextStyle's reading of a text style record lives with the records it
// reads: the drawing interface (gi/) sits below the database.
#include "host/gi/GiTextStyle.h"

#include "host/database/TextStyleTableRecord.h"

namespace cad {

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

} // namespace cad
