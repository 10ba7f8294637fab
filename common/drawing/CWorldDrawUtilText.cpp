// Labels with stacked small texts: cutting, measuring and drawing the runs.
#include "common/drawing/CWorldDrawUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Text.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiTextStyle.h"

#include <cmath>

namespace {

// One text of a laid-out label: where it starts on its baseline, what it
// says and how high it is.
struct Piece {
    cad::Point3d position;
    std::wstring text;
    double height;
};

double MeasuredWidth(const std::wstring& text, cad::ObjectId styleId, double height, double widthFactor)
{
    // Both start at zero, so a measurement that sets nothing counts as no width; a negative result
    // is also cut to zero.
    double width = 0.0, textHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(text.c_str(), height, widthFactor, styleId, width, textHeight);
    return width > 0.0 ? width : 0.0;
}

// The pieces of every run, each run placed after the one before along the
// rotation; a run narrower than the small height advances 1.5 times its
// width so a one-character index keeps clear of what follows.
std::vector<Piece> LayOut(const std::wstring& text, cad::ObjectId styleId, const cad::Point3d& start, double height,
                          double widthFactor, double smallRatio, double rotation)
{
    const double smallHeight = height * smallRatio;
    std::vector<Piece> pieces;
    cad::Point3d position = start;
    for (const UnitText& run : CWorldDrawUtil::GetUnitTexts(text)) {
        if (!run.m_strText.empty())
            pieces.push_back({position, run.m_strText, height});
        // The upper text is raised at right angles to the baseline, so that its top meets the top
        // of full-height text: height 10 and ratio 0.4 give a small height of 4 and a lift of 6.
        // The lower text stays on the baseline.
        if (!run.m_strUpperText.empty())
            pieces.push_back({CGePointUtil::PolarPoint(position, rotation + CMathUtil::PI() / 2.0, height - smallHeight),
                              run.m_strUpperText, smallHeight});
        if (!run.m_strLowerText.empty())
            pieces.push_back({position, run.m_strLowerText, smallHeight});
        const double width = CWorldDrawUtil::GetUnitTextWidth(run, styleId, height, widthFactor, smallRatio);
        // With a small height of 4, a run 3 wide advances by 4.5 and a run 5 wide by 5. The test
        // looks at the width alone, so a narrow run of plain text gets the extra space too.
        position = CGePointUtil::PolarPoint(position, rotation, smallHeight > width ? 1.5 * width : width);
    }
    return pieces;
}

// Angles within 1e-7 of zero become exactly zero, so tiny rounding errors do not tilt a label.
double EffectiveRotation(double rotation) { return std::fabs(rotation) > 1e-7 ? rotation : 0.0; }

} // namespace

std::vector<UnitText> CWorldDrawUtil::GetUnitTexts(const std::wstring& strText)
{
    // "A{1^2}B" gives three runs: A, then 1 over 2, then B.
    std::vector<UnitText> runs;
    std::wstring rest = strText;
    for (;;) {
        // Each search starts where the one before it succeeded, and a miss carries through to
        // close. Text without a complete group therefore ends the loop and stays plain, braces
        // included: "A{1}" is a single run.
        const std::size_t open = rest.find(L'{');
        const std::size_t caret = open == std::wstring::npos ? std::wstring::npos : rest.find(L'^', open);
        const std::size_t close = caret == std::wstring::npos ? std::wstring::npos : rest.find(L'}', caret);
        if (close == std::wstring::npos)
            break;
        const std::wstring upper = rest.substr(open + 1, caret - open - 1);
        const std::wstring lower = rest.substr(caret + 1, close - caret - 1);
        // Text in front of the group becomes a run of its own, but only if there is some.
        if (open > 0)
            runs.emplace_back(rest.substr(0, open), L"", L"");
        // A group with both halves empty, "{^}", leaves no run and vanishes from the label.
        if (!upper.empty() || !lower.empty())
            runs.emplace_back(L"", upper, lower);
        rest = rest.substr(close + 1);
    }
    // The rest is added even when it is empty, so the result has at least one run.
    runs.emplace_back(rest, L"", L"");
    return runs;
}

double CWorldDrawUtil::GetUnitTextWidth(const UnitText& unit, cad::ObjectId textStyleId, double dHeight,
                                        double dWidthFactor, double dSmallRatio)
{
    double width = unit.m_strText.empty() ? 0.0 : MeasuredWidth(unit.m_strText, textStyleId, dHeight, dWidthFactor);
    // Small texts are measured at full height and then scaled by the ratio. Upper and lower are
    // stacked, so the wider one counts and they are not added: full-height widths 6 and 9 at ratio
    // 0.5 give 4.5.
    for (const std::wstring* small : {&unit.m_strUpperText, &unit.m_strLowerText})
        if (!small->empty())
            width = std::max(width, MeasuredWidth(*small, textStyleId, dHeight, dWidthFactor) * dSmallRatio);
    return width;
}

double CWorldDrawUtil::GetTextMinWidth(const std::wstring& strText, cad::ObjectId textStyleId, double dHeight,
                                       double dWidthFactor, double dSmallRatio)
{
    // This adds up the bare run widths. The wider advance that LayOut gives to narrow runs is not
    // included, so a drawn label can be longer than this value.
    double width = 0.0;
    for (const UnitText& run : GetUnitTexts(strText))
        width += GetUnitTextWidth(run, textStyleId, dHeight, dWidthFactor, dSmallRatio);
    return width;
}

void CWorldDrawUtil::DrawTextWithSubScript(cad::GiWorldDraw* pWd, const std::wstring& strText,
                                           cad::ObjectId textStyleId, const cad::Point3d& ptStart, double dHeight,
                                           double dWidthFactor, double dSmallRatio, double dRotation)
{
    if (!pWd)
        return;
    const double rotation = EffectiveRotation(dRotation);
    // The text direction is the X axis turned by the same angle that LayOut uses to place the
    // pieces, so letters and positions follow one line.
    cad::Vector3d direction = cad::Vector3d::kXAxis;
    direction.rotateBy(rotation, cad::Vector3d::kZAxis);
    for (const Piece& piece : LayOut(strText, textStyleId, ptStart, dHeight, dWidthFactor, dSmallRatio, rotation)) {
        // The style carries the height, so it is set up anew for each piece.
        cad::GiTextStyle style;
        CTextStyleUtil::GetAcGiTextStyle(textStyleId, piece.height, dWidthFactor, style);
        pWd->geometry().text(piece.position, cad::Vector3d::kZAxis, direction, piece.text, -1, false, style);
    }
}

void CWorldDrawUtil::DrawTextWithSubScript(const std::wstring& strText, cad::ObjectId textStyleId,
                                           cad::ObjectId layerId, int nColorIndex, const cad::Point3d& ptStart,
                                           double dHeight, double dWidthFactor, double dSmallRatio, double dRotation,
                                           std::vector<cad::Entity*>& entities)
{
    const double rotation = EffectiveRotation(dRotation);
    for (const Piece& piece : LayOut(strText, textStyleId, ptStart, dHeight, dWidthFactor, dSmallRatio, rotation)) {
        // Ownership passes to the caller through the list; nothing here deletes the texts. Empty
        // texts do not occur, because LayOut leaves them out.
        auto* text = new cad::Text(piece.position, piece.text, textStyleId, piece.height, rotation);
        text->setWidthFactor(dWidthFactor);
        text->setLayer(layerId);
        text->setColorIndex(static_cast<std::uint16_t>(nColorIndex));
        entities.push_back(text);
    }
}

void CWorldDrawUtil::DrawTextWithSubScript(const std::wstring& strText, cad::ObjectId textStyleId,
                                           cad::ObjectId layerId, int nColorIndex, const cad::Point3d& ptStart,
                                           double dHeight, double dWidthFactor, double dSmallRatio, double dRotation)
{
    std::vector<cad::Entity*> entities;
    DrawTextWithSubScript(strText, textStyleId, layerId, nColorIndex, ptStart, dHeight, dWidthFactor, dSmallRatio,
                          dRotation, entities);
    // The list holds plain pointers and deletes nothing; each text is handed on to
    // PostToModelSpace.
    for (cad::Entity* entity : entities)
        CDwgDatabaseUtil::PostToModelSpace(entity, nullptr, cad::workingDatabase());
}

double CWorldDrawUtil::GetTextInsertPointY(const std::wstring& strText, cad::ObjectId textStyleId, double dHeight,
                                           double dWidthFactor, double dBottom, double dTop)
{
    cad::GiTextStyle style;
    CTextStyleUtil::GetAcGiTextStyle(textStyleId, dHeight, dWidthFactor, style);
    cad::Point2d low, high;
    style.extentsBox(strText, true, low, high);
    // The middle of the space, less half the glyph height, is where the glyphs' bottom belongs;
    // subtracting low.y turns that into a baseline. With bottom 0, top 10 and glyphs from -1 to 3,
    // the result is 5 - 2 + 1 = 4, and the glyphs then span 3 to 7.
    return dTop - (dTop - dBottom) * 0.5 - (high.y - low.y) * 0.5 - low.y;
}
