/*
 * Binds the shared drawing style to a command: each step builds a fresh style from the command's
 * text style and layer, so the preparation must have set those members first.
 */
#include "main/sysdwg/CClockSysDrawingCmd.h"

#include "appcommon/CDimensionItem.h"
#include "common/drawing/PostDrawn.h"
#include "entities/device/OstrelWcDimension.h"

CClockSysDrawingCmd::CClockSysDrawingCmd() = default;

CClockSysDrawingCmd::~CClockSysDrawingCmd() = default;

void CClockSysDrawingCmd::GetBranchDimensionItems(const CClockBranch& branch,
                                                  std::vector<CDimensionItem>& items) const
{
    Style().GetBranchDimensionItems(branch, items);
}

cad::ObjectId CClockSysDrawingCmd::AddCableDimension(const cad::Point3d& position,
                                                     const std::vector<CDimensionItem>& items) const
{
    // The style draws the label into the pen; PostDrawn posts it and gives back its id.
    return PostDrawn([&](CDrawingPen& pen) { return Style().AddCableDimension(pen, position, items); });
}

CClockDrawingStyle CClockSysDrawingCmd::Style() const
{
    return CClockDrawingStyle(m_textStyleId, m_strLayer);
}
