/*
 * Draws labels made of a line, a level shoulder and stacked texts in model space. The functions
 * that prompt for points and those that take a single text only prepare arguments: they all end in
 * AddTopBottomDims, which does the drawing. It posts the two lines, measures the upper texts to
 * size the shoulder, then runs CreateTexts once for each stack. One id array is handed along and
 * only appended to, so the order of these steps is the order of the ids the caller receives.
 */
#include "common/drawing/CDimUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CLineUtil.h"
#include "host/database/entities/Text.h"

#include <algorithm>
#include <numbers>

namespace {

// Tested with less-than, so 255 is still set on the entity while 256 leaves it alone.
constexpr int kLabelByLayer = 256;
// Both factors are multiplied by the text height: at height 100 the texts begin 25 beyond the bend
// point, and 20 separates the lines of a stack as well as the stack from the shoulder, descents
// aside.
constexpr double kLabelTextGap = 0.25;
constexpr double kLabelLineSpacing = 0.2;

void ColorUnlessByLayer(const cad::ObjectId& id, int colorIndex)
{
    if (colorIndex < kLabelByLayer)
        CEntityUtil::SetColor(id, colorIndex);
}

// A null text becomes a list of one empty string, not an empty list, so a text is still created
// and its id still appears in the result.
std::vector<std::wstring> SingleLabelText(const wchar_t* text) { return {text ? text : L""}; }

} // namespace

CDimUtil::~CDimUtil() = default;

cad::ObjectIdArray CDimUtil::AddTopBottomDims(const cad::Point3d& ptStart, const cad::Point3d& ptBend,
                                              const std::vector<std::wstring>& topTexts,
                                              const std::vector<std::wstring>& bottomTexts, double dHeight,
                                              double dWidthFactor, const wchar_t* szLayerName, int nColorIndex,
                                              cad::ObjectId textStyleId, cad::Database* pDb)
{
    // The comparison is strict: a start point straight above or below the bend point puts the
    // shoulder on the right.
    const bool toLeft = ptStart.x > ptBend.x;
    const double angle = toLeft ? std::numbers::pi : 0.0;
    cad::ObjectIdArray ids;
    ids.push_back(CLineUtil::Add(ptStart, ptBend, szLayerName, pDb));
    // Only the upper texts decide the length. With height 100 and a widest text of 300 the
    // shoulder is 350 long: the text runs from 25 to 325, which leaves 25 free at either end.
    const double width = GetTextMaxWidth(topTexts, dHeight, dWidthFactor, textStyleId);
    ids.push_back(
        CLineUtil::Add(ptBend, CGePointUtil::PolarPoint(ptBend, angle, width + 0.5 * dHeight), szLayerName, pDb));
    // At this point the array holds just the line and the shoulder. The texts get their colour in
    // CreateTexts before they are posted, so this loop has to stay ahead of those calls.
    for (const cad::ObjectId& id : ids)
        ColorUnlessByLayer(id, nColorIndex);

    const double x = ptBend.x + (toLeft ? -kLabelTextGap : kLabelTextGap) * dHeight;
    const double spacing = kLabelLineSpacing * dHeight;
    CreateTexts(cad::Point3d(x, ptBend.y + spacing, ptBend.z), topTexts, dHeight, dWidthFactor, textStyleId, toLeft,
                nColorIndex, szLayerName, spacing, ids, pDb);
    // CreateTexts builds upwards, so the lower stack starts from its last text. Two texts of
    // height 100 with spacing 20 start 240 below the bend point; the second baseline is at 120
    // below, and the upper text ends 20 short of the shoulder, descents aside.
    const double below = static_cast<double>(bottomTexts.size()) * (dHeight + spacing);
    CreateTexts(cad::Point3d(x, ptBend.y - below, ptBend.z), bottomTexts, dHeight, dWidthFactor, textStyleId,
                toLeft, nColorIndex, szLayerName, spacing, ids, pDb);
    return ids;
}

cad::ObjectIdArray CDimUtil::AddTopDims(const cad::Point3d& ptStart, const cad::Point3d& ptBend,
                                        const std::vector<std::wstring>& topTexts, double dHeight,
                                        double dWidthFactor, const wchar_t* szLayerName, int nColorIndex,
                                        cad::ObjectId textStyleId, cad::Database* pDb)
{
    // With an empty lower list the loop in CreateTexts does not run, so no texts or ids are added
    // for it.
    return AddTopBottomDims(ptStart, ptBend, topTexts, {}, dHeight, dWidthFactor, szLayerName, nColorIndex,
                            textStyleId, pDb);
}

cad::ObjectIdArray CDimUtil::AddDim(const cad::Point3d& ptStart, const cad::Point3d& ptBend, const wchar_t* szText,
                                    double dHeight, double dWidthFactor, const wchar_t* szLayerName,
                                    int nColorIndex, cad::ObjectId textStyleId, cad::Database* pDb)
{
    return AddTopDims(ptStart, ptBend, SingleLabelText(szText), dHeight, dWidthFactor, szLayerName, nColorIndex,
                      textStyleId, pDb);
}

cad::ObjectIdArray CDimUtil::Select2PointAddTopDims(const std::vector<std::wstring>& topTexts, double dHeight,
                                                    double dWidthFactor, const wchar_t* szLayerName,
                                                    int nColorIndex, cad::ObjectId textStyleId)
{
    cad::Point3d start, bend;
    // The second prompt needs the first point as its base and is skipped when the first fails.
    // Nothing has been drawn by then, so the empty result leaves no leftovers.
    if (!CGetPointUtil::GetPoint(L"\n拾取标注线的起点:", start) ||
        !CGetPointUtil::GetPoint(start, L"\n拾取标注线的终点:", bend))
        return {};
    return AddTopDims(start, bend, topTexts, dHeight, dWidthFactor, szLayerName, nColorIndex, textStyleId,
                      nullptr);
}

cad::ObjectIdArray CDimUtil::Select2PointAddDim(const wchar_t* szText, double dHeight, double dWidthFactor,
                                                const wchar_t* szLayerName, int nColorIndex,
                                                cad::ObjectId textStyleId)
{
    return Select2PointAddTopDims(SingleLabelText(szText), dHeight, dWidthFactor, szLayerName, nColorIndex, textStyleId);
}

double CDimUtil::GetTextMaxWidth(const std::vector<std::wstring>& texts, double dHeight, double dWidthFactor,
                                 cad::ObjectId textStyleId)
{
    double widest = 0.0;
    for (const std::wstring& text : texts) {
        double width = 0.0, height = 0.0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), dHeight, dWidthFactor, textStyleId, width, height);
        widest = std::max(widest, width);
    }
    return widest;
}

void CDimUtil::CreateTexts(const cad::Point3d& ptBase, const std::vector<std::wstring>& texts, double dHeight,
                           double dWidthFactor, cad::ObjectId textStyleId, bool bRightAligned, int nColorIndex,
                           const wchar_t* szLayerName, double dLineSpacing, cad::ObjectIdArray& ids,
                           cad::Database* pDb)
{
    double y = ptBase.y;
    // Y grows upwards, so walking the list backwards leaves its first text at the top.
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        double width = 0.0, height = 0.0, bottom = 0.0;
        CTextUtil::GetTextHeightAndWidth(it->c_str(), dHeight, dWidthFactor, textStyleId, width, height, bottom);
        // The shift stays in the running y, so it also lifts every text above. From y 0, a bottom
        // of -20 with height 100 and spacing 20 puts this baseline at 20 and starts the next line
        // at 140.
        y -= bottom;
        const cad::Point3d position(ptBase.x, y, ptBase.z);
        auto* text = new cad::Text(position, *it, textStyleId, dHeight, 0.0);
        text->setWidthFactor(dWidthFactor);
        // Position and alignment point are the same, so ptBase.x is the right edge of
        // right-aligned texts and the left edge of the others.
        if (bRightAligned) {
            text->setHorizontalMode(cad::TextHorzMode::right);
            text->setAlignmentPoint(position);
        }
        if (nColorIndex < kLabelByLayer)
            text->setColorIndex(nColorIndex);
        ids.push_back(CDwgDatabaseUtil::PostToModelSpace(text, szLayerName, pDb));
        y += dHeight + dLineSpacing;
    }
}
