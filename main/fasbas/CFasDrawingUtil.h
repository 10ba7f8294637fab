#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {
class Extents3d;
}
class CDrawingPen;
class OstrelCable;

// Drawing pieces of the fire-alarm and building-automation system drawings,
// shared with the other system drawings.
class CFasDrawingUtil {
public:
    CFasDrawingUtil() = default;
    virtual ~CFasDrawingUtil();

    // The titled box as a new anonymous block (CTitledBoxBlock::Create).
    static cad::ObjectId CreateTitledBoxBlock(double dWidth, double dHeight, double dBand, const std::wstring& strText,
                                              double dTextHeight, bool bHorizontal, double dWidthFactor,
                                              const cad::ObjectId& textStyleId, double dLineWidth, bool bCentred);

    // A point of the box by code: 0 centre, 1 lower left, 2 lower right, 3
    // upper right, 4 upper left, 5 to 8 the middles of the bottom, right,
    // top and left edges; the origin for any other code. z is 0.
    static cad::Point3d GetExtentsPoint(const cad::Extents3d& extents, int nCode);

    // Three straight cables of the colour in model space: up or down from p1
    // to the run, along the run, then to p2; the run lies at the higher (or
    // the lower) of the two points' y plus the offset. On the layer when one
    // is named, else the current one. The id of the last.
    static cad::ObjectId DrawUShapedCable(const cad::Point3d& p1, const cad::Point3d& p2, int nColorIndex,
                                          bool bUseHigher, double dOffset, const wchar_t* szLayer = nullptr);
    // The same three cables into the pen.
    static void DrawUShapedCable(CDrawingPen& pen, const cad::Point3d& p1, const cad::Point3d& p2, int nColorIndex,
                                 bool bUseHigher, double dOffset, const wchar_t* szLayer = nullptr);

    // Cuts the cable back to the block reference it runs into: its start
    // point (atStart) moves to the crossing nearest its end point, or its
    // end point to the crossing nearest its start point; nothing without a
    // crossing.
    static void TrimCableEndToBlock(OstrelCable* pCable, const cad::ObjectId& blockReferenceId, bool bAtStart);
};
