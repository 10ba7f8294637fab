#include "common/drawing/CTextUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/DrawingSupport.h"
#include "host/database/Database.h"
#include "host/database/entities/Text.h"
#include "host/gi/GiTextStyle.h"

#include <string>

namespace {

// Positions as the measuring counts them: -1 for a character that is absent.
long FirstPosition(const std::wstring& text, wchar_t c)
{
    const std::size_t pos = text.find(c);
    return pos == std::wstring::npos ? -1 : static_cast<long>(pos);
}

// The text without its first stacked group "{upper^lower}". A "^" and "}"
// without a "{" before them cut everything up to the "}".
std::wstring WithoutStackedGroup(const wchar_t* text)
{
    std::wstring measured = text ? text : L"";
    const long open = FirstPosition(measured, L'{');
    const long caret = FirstPosition(measured, L'^');
    const long close = FirstPosition(measured, L'}');
    if (open < caret && caret < close)
        measured = measured.substr(0, open < 0 ? 0 : open) + measured.substr(close + 1);
    return measured;
}

} // namespace

CTextUtil::~CTextUtil() = default;

cad::ObjectId CTextUtil::Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                             double dWidthFactor, cad::ObjectId textStyleId, double dRotation,
                             const wchar_t* szLayerName, cad::Database* pDb)
{
    auto* text = new cad::Text(ptPosition, szText ? szText : L"", textStyleId, dHeight, dRotation);
    text->setHorizontalMode(cad::TextHorzMode::left);
    text->setVerticalMode(cad::TextVertMode::base);
    text->setWidthFactor(dWidthFactor);
    return CDwgDatabaseUtil::PostToModelSpace(text, szLayerName, pDb);
}

bool CTextUtil::GetTextHeightAndWidth(const wchar_t* szText, double dHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double& dWidth, double& dTextHeight)
{
    dWidth = dTextHeight = 0.0;
    cad::GiTextStyle style;
    if (!drawing_support::LoadTextStyle(textStyleId, style))
        return false;
    style.setTextSize(dHeight);
    style.setXScale(dWidthFactor);
    style.loadStyleRec(cad::workingDatabase());
    const cad::Point2d extents = style.extents(WithoutStackedGroup(szText), true, false);
    dWidth = extents.x;
    dTextHeight = extents.y;
    return true;
}

bool CTextUtil::GetTextHeightAndWidth(const wchar_t* szText, double dHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double& dWidth, double& dTextHeight,
                                      double& dBottom)
{
    dWidth = dTextHeight = dBottom = 0.0;
    cad::GiTextStyle style;
    if (!drawing_support::LoadTextStyle(textStyleId, style))
        return false;
    style.loadStyleRec(cad::workingDatabase());
    style.setTextSize(dHeight);
    style.setXScale(dWidthFactor);
    cad::Point2d low, high;
    style.extentsBox(WithoutStackedGroup(szText), false, low, high);
    dWidth = high.x - low.x;
    dTextHeight = high.y - low.y;
    dBottom = low.y;
    return true;
}
