// Drawing and explode of the lead symbol: the same procedure draws onto a
// world draw or makes the explode pieces.
#include "entities/device/OstrelLeadSymbol.h"

#include "entities/device/AnnotationSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiTextStyle.h"

#include <memory>
#include <utility>

namespace {

// The link line's linetype scale at information scale 1.
constexpr double kLinkLinetypeScale = 100.0;
// Used for the exploded number text only; the branch that draws onto a world draw sets no colour
// for it.
constexpr int kNumberColorIndex = 1;

// The block definition's extents; empty when the id does not open as a
// block definition or the block holds nothing.
cad::Extents3d BlockExtents(cad::ObjectId blockId)
{
    cad::Extents3d extents;
    cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
    if (block)
        CBlockUtil::GetBlkDefExtent(block.object(), extents);
    return extents;
}

// The width is in the units of the block definition, before any drawing scale, so callers divide
// it by the scale themselves. An empty or unopenable block gives 0, which puts the number at the x
// of the end point instead of using the extents of an empty box.
double BlockWidth(cad::ObjectId blockId)
{
    const cad::Extents3d extents = BlockExtents(blockId);
    return extents.isEmpty() ? 0.0 : CExtentUtil::GetWidth(extents);
}

// Unscaled like BlockWidth, with the same 0 for an empty or unopenable block.
double BlockHeight(cad::ObjectId blockId)
{
    const cad::Extents3d extents = BlockExtents(blockId);
    return extents.isEmpty() ? 0.0 : CExtentUtil::GetHeight(extents);
}

bool IsBlockDefinition(cad::ObjectId blockId)
{
    return static_cast<bool>(cad::ObjectGuard<cad::BlockTableRecord>(blockId, cad::OpenMode::forRead));
}

// A reference to an end's block at the drawing scale.
std::unique_ptr<cad::BlockReference> NewEndReference(cad::ObjectId blockId, const cad::Point3d& ptPosition, int nScale)
{
    auto reference = std::make_unique<cad::BlockReference>(ptPosition, blockId);
    // The factor must be computed in floating point: at scale 100 it is 0.01, while an integer 1 /
    // 100 would be 0. nScale must not be 0.
    reference->setScaleFactors(cad::Scale3d(1.0 / nScale));
    return reference;
}

} // namespace

bool OstrelLeadSymbol::subWorldDraw(cad::GiWorldDraw* pWd)
{
    assertReadEnabled();
    // A null list goes with a world draw, and subExplode passes the reverse; the piece methods
    // test the world draw first and use the list only without one.
    DrawLeadSymbol(pWd, nullptr);
    return true;
}

void OstrelLeadSymbol::subGetSymbolExtents(std::vector<cad::Extents3d>& boxes) const
{
    assertReadEnabled();
    const int nScale = GetDrawingScale();
    // The references are built by the same helper as the drawn ones, so the boxes match the blocks
    // on screen; number texts and the link line add nothing.
    for (const auto& [blockId, ptPosition] : {std::pair(m_fromBlockId, GetStartPoint()), std::pair(m_toBlockId, GetEndPoint())}) {
        cad::Extents3d extents;
        // The block is tested before a reference to it is built. An end that fails either test is
        // left out, so the list grows by zero, one or two boxes and an index does not tell which
        // end a box belongs to.
        if (IsBlockDefinition(blockId) && NewEndReference(blockId, ptPosition, nScale)->getGeomExtents(extents) == cad::Status::ok)
            boxes.push_back(extents);
    }
}

cad::Status OstrelLeadSymbol::subExplode(cad::EntityArray& entitySet) const
{
    assertReadEnabled();
    // This has to come before the drawing, because DrawLinkLine only looks the linetype up and
    // never loads it.
    if (m_param.m_bShowLinkLine)
        CLinetypeUtil::LoadSystemLinetype(kLinkLinetype, GetDrawing());
    DrawLeadSymbol(nullptr, &entitySet);
    return cad::Status::ok;
}

void OstrelLeadSymbol::DrawLeadSymbol(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const
{
    const int nScale = GetDrawingScale();
    const cad::Point3d ptStart = GetStartPoint(), ptEnd = GetEndPoint();
    DrawBlock(pWd, pEntitySet, m_fromBlockId, ptStart, nScale);
    // The from number stands to the right of its block and one text height down. Only the block
    // width is scaled: a block 500 wide at scale 2 moves the number 250 right, and a text height
    // of 350 moves it 350 down.
    if (m_bShowNumberText)
        DrawNumber(pWd, pEntitySet, ptStart + cad::Vector3d(BlockWidth(m_fromBlockId) / nScale, -m_dTextHeight, 0.0));
    DrawBlock(pWd, pEntitySet, m_toBlockId, ptEnd, nScale);
    // The to number goes below its block without a shift in x. A block 400 high at scale 2 with
    // text height 350 gives -200 - 350 = -550 in y.
    if (m_bShowNumberText)
        DrawNumber(pWd, pEntitySet,
                   ptEnd + cad::Vector3d(0.0, -BlockHeight(m_toBlockId) / nScale - m_dTextHeight, 0.0));
    if (m_param.m_bShowLinkLine)
        DrawLinkLine(pWd, pEntitySet, nScale);
}

// A block that cannot be opened is left out.
void OstrelLeadSymbol::DrawBlock(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet, cad::ObjectId blockId,
                                 const cad::Point3d& ptPosition, int nScale) const
{
    if (!IsBlockDefinition(blockId))
        return;
    std::unique_ptr<cad::BlockReference> reference = NewEndReference(blockId, ptPosition, nScale);
    if (pWd) {
        pWd->geometry().draw(reference.get());
        return;
    }
    // The piece takes the symbol's layer explicitly, as a new entity knows nothing of the symbol.
    // After release the list holds the only pointer, so whoever receives the list owns the piece.
    reference->setLayer(layerId());
    pEntitySet->push_back(reference.release());
}

void OstrelLeadSymbol::DrawNumber(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet,
                                  const cad::Point3d& ptPosition) const
{
    // The number is made from the handle at each call and not stored, so there is nothing to
    // update when the symbol changes.
    const std::wstring strNumber = CEntityUtil::GetHandleString(handle());
    if (pWd) {
        const cad::GiTextStyle style =
            annotation_support::MakeTextStyle(m_textStyleId, GetDrawing(), m_dTextHeight, m_dWidthFactor, false);
        pWd->geometry().text(ptPosition, cad::Vector3d::kZAxis, cad::Vector3d::kXAxis, strNumber, -1, true, style);
        return;
    }
    auto* text = new cad::Text(ptPosition, strNumber, m_textStyleId, m_dTextHeight, 0.0);
    text->setWidthFactor(m_dWidthFactor);
    text->setColorIndex(kNumberColorIndex);
    text->setLayer(layerId());
    pEntitySet->push_back(text);
}

// Without the linetype in the drawing the line keeps the symbol's own.
void OstrelLeadSymbol::DrawLinkLine(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet, int nScale) const
{
    // The parameter points are used without the start and end elevations, so the link line stays
    // flat even when the two blocks stand at different heights.
    std::unique_ptr<cad::Polyline> line(CPolylineUtil::NewPolyline(m_param.m_ptFrom, m_param.m_ptTo));
    const cad::ObjectId linetypeId = CLinetypeUtil::GetLinetype(kLinkLinetype, GetDrawing());
    // At information scale 100 this is 1, at scale 50 it is 2.
    const double dLinetypeScale = kLinkLinetypeScale / nScale;
    if (pWd) {
        // If the lookup finds nothing, neither the polyline nor the traits are touched, and
        // drawing goes on with whatever linetype is in force.
        if (!linetypeId.isNull()) {
            line->setLinetype(linetypeId);
            line->setLinetypeScale(dLinetypeScale);
            pWd->subEntityTraits().setLineType(linetypeId);
            pWd->subEntityTraits().setLineTypeScale(dLinetypeScale);
        }
        CWorldDrawUtil::Draw_Pline(pWd, line.get());
        return;
    }
    if (!linetypeId.isNull())
        line->setLinetype(linetypeId);
    line->setLinetypeScale(dLinetypeScale);
    line->setLayer(layerId());
    pEntitySet->push_back(line.release());
}
