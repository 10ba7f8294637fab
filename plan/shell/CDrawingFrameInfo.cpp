/*
 * Works out the sizes, names and position of a drawing frame from a small paper table. Paper sizes
 * and margins are multiplied by the scale when read, whereas the clearance and the reserve are
 * used as they stand. LoadPaperSize or the setters come first, then FitContentWidth may lengthen
 * the frame, and the block and its placement follow from the resulting half-width count.
 */
#include "plan/shell/CDrawingFrameInfo.h"

#include "plan/shell/CDrawingFrameUtil.h"

#include "common/drawing/CBlockUtil.h"

#include "host/database/Database.h"
#include "host/platform/Format.h"

#include <cmath>

namespace {

struct DrawingFramePaper {
    int type;
    double width;
    double height;
    double left;
    double top;
    double right;
    double bottom;
    double clearance;
    double reserve;
};

// Field order follows the struct: type, width, height, the left, top, right and bottom margins,
// then clearance and reserve.
constexpr DrawingFramePaper kDrawingFramePapers[] = {
    {2, 594.0, 420.0, 25.35, 10.07, 10.07, 10.07, 2000.0, 18000.0},
    {3, 420.0, 297.0, 20.0, 5.0, 5.0, 5.0, 1141.0, 13000.0},
};

} // namespace

CDrawingFrameInfo::CDrawingFrameInfo(int nPaperType, double dScale)
{
    LoadPaperSize(nPaperType, dScale);
}

void CDrawingFrameInfo::LoadPaperSize(int nPaperType, double dScale)
{
    m_nPaperType = nPaperType;
    for (const DrawingFramePaper& paper : kDrawingFramePapers) {
        // For a type without a row the sizes, margins and also the scale keep their earlier
        // values.
        if (paper.type != nPaperType)
            continue;
        m_dWidth = paper.width;
        m_dHeight = paper.height;
        m_dLeftMargin = paper.left;
        m_dTopMargin = paper.top;
        m_dRightMargin = paper.right;
        m_dBottomMargin = paper.bottom;
        m_dLeftClearance = paper.clearance;
        m_dTitleReserve = paper.reserve;
        m_dScale = dScale;
    }
}

double CDrawingFrameInfo::GetInnerWidth() const
{
    return GetScaledWidth() - GetScaledLeftMargin() - GetScaledRightMargin();
}

double CDrawingFrameInfo::GetInnerHeight() const
{
    return GetScaledHeight() - GetScaledTopMargin() - GetScaledBottomMargin();
}

double CDrawingFrameInfo::GetExtendedInnerWidth() const
{
    // The base sheet counts as two halves, and each further half adds its full width because the
    // margins occur once. A2 at scale 100 with a count of 3 gives 29700 + 55858 = 85558.
    return GetScaledWidth() / 2.0 * (m_nHalfWidthCount - 2) + GetInnerWidth();
}

double CDrawingFrameInfo::GetOuterWidth() const
{
    return GetScaledWidth() * m_nHalfWidthCount / 2.0;
}

std::wstring CDrawingFrameInfo::GetPaperName() const
{
    switch (m_nPaperType) {
    case kCustomPaper:
        return L"自定义";
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return L"A" + std::to_wstring(m_nPaperType);
    default:
        return L"";
    }
}

std::wstring CDrawingFrameInfo::GetTitleBlockName() const
{
    return GetPaperName() + L"-Sign";
}

std::wstring CDrawingFrameInfo::GetBlockName() const
{
    // GetOrCreateBlock finds an existing block by this name. A custom sheet carries its paper
    // size, as in "594.00X420.00"; a plain A2 sheet is "A2-Sign2~2".
    if (m_nPaperType == kCustomPaper)
        return GetTitleBlockName() + cad::format(L"%.2fX%.2f", m_dWidth, m_dHeight);
    return GetTitleBlockName() + std::to_wstring(m_nHalfWidthCount) + L"~" + std::to_wstring(m_nSecondCount);
}

std::wstring CDrawingFrameInfo::GetTitleBlockFile() const
{
    if (!m_strTitleBlockFile.empty())
        return m_strTitleBlockFile;
    return CDrawingFrameUtil::GetTitleBlockDir() + GetTitleBlockName() + L".dwg";
}

void CDrawingFrameInfo::FitContentWidth(double dRequiredInnerWidth)
{
    const double inner = GetInnerWidth();
    // The shortfall is rounded up to whole half sheets: on A2 at scale 100, 60000 exceeds 55858 by
    // 4142, which is 0.14 of 29700, so the count becomes 3. The paper width must not be zero here,
    // as it divides.
    if (dRequiredInnerWidth > inner)
        m_nHalfWidthCount = static_cast<int>(std::ceil((dRequiredInnerWidth - inner) / (GetScaledWidth() / 2.0))) + 2;
}

cad::ObjectId CDrawingFrameInfo::GetOrCreateBlock() const
{
    const std::wstring name = GetBlockName();
    const cad::ObjectId existing = CBlockUtil::GetBlkDefId(name, cad::workingDatabase());
    if (!existing.isNull())
        return existing;
    const cad::ObjectId created = CBlockUtil::InsertDwgBlockDef(GetTitleBlockFile(), name, true, cad::workingDatabase());
    // Borders are added just after creation, so a block that is reused does not receive a second
    // pair.
    if (!created.isNull())
        CDrawingFrameUtil::AddFrameBorders(created, *this);
    return created;
}

cad::Point3d CDrawingFrameInfo::GetPlacementPoint(const cad::Extents3d& box) const
{
    // Half the reserve less half the clearance moves the centre right, by 8000 for A2. The origin
    // is the lower-right inner corner, so half the inner size is then added in x and taken off in
    // y: a box centred on (0, 0) with a plain A2 sheet at scale 100 gives (35929, -19993).
    const double centreX = (box.minPoint().x + box.maxPoint().x) / 2.0 + 0.5 * m_dTitleReserve - 0.5 * m_dLeftClearance;
    const double centreY = (box.minPoint().y + box.maxPoint().y) / 2.0;
    return {centreX + GetExtendedInnerWidth() / 2.0, centreY - GetInnerHeight() / 2.0, 0.0};
}
