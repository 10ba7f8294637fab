#pragma once

#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

// Small annotations made of plain lines, polylines and single-line texts,
// appended to model space of the working drawing as they are made: a label
// line with a stack of texts at its end, a stack of texts at a point, a
// ruled list with a triangle marker before each row, and a tick across a
// wire. A list's first text is always the top line of its stack; stacks are
// spaced 1.2 text heights. Heights come from the settings file on every call:
// the label line takes the scaled dimension text option, the others the
// unscaled "DimTextHeight" (3.5 when missing).
class CDimUtility {
public:
    CDimUtility() = default;
    virtual ~CDimUtility();

    // Two picks; the texts stand at the end, ending there when the line runs
    // leftward. False, with nothing drawn, when a pick is cancelled.
    static bool AddLineWithTexts(const std::vector<std::wstring>& texts, const wchar_t* szLayerName);
    static bool AddLineWithText(const std::wstring& text, const wchar_t* szLayerName);
    // Upward from the point, on the layer of the "标注" entry.
    static bool AddTextsAtPoint(const cad::Point3d& point, const std::vector<std::wstring>& texts);
    // Two picks, a leader and a ruled list at its end; an empty list draws
    // the leader alone. False, with nothing drawn, when a pick is cancelled.
    static bool AddMarkedTextList(const std::vector<std::wstring>& texts);
    // An equilateral triangle standing on its apex.
    static void AddTriangleMark(const cad::Point3d& ptApex, double dSide);
    // The width of the longest text (the first of equally long ones) at
    // width factor 0.7 in the drawing's current style; 0 when it cannot be
    // measured.
    static double GetMaxTextWidth(const std::vector<std::wstring>& texts, double dHeight);
    // A 20-unit tick at 45 degrees to the direction through the point, the
    // text at its upper end; without a layer name both on the current layer.
    static bool AddTickLabel(const cad::Point3d& point, const std::wstring& text, double dAngle,
                             const wchar_t* szLayerName);
};
