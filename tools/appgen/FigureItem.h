#pragma once

#include "host/geometry/Point2d.h"

#include <map>
#include <string>
#include <vector>

// One entity of a figure as the content sources describe it. The kind says
// which fields count; coordinates are drawing units around the figure's
// origin, angles degrees counter-clockwise.
struct FigureItem {
    enum class Kind { line, polyline, circle, arc, fill, text, attdef, insert, symbol, figure, marker };

    Kind kind = Kind::line;
    // Line ends; polyline and fill vertices (with one bulge per vertex).
    std::vector<cad::Point2d> points;
    std::vector<double> bulges;
    bool closed = false;
    double width = 0.0;
    // Circles, arcs and markers: centre in points[0].
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    // Texts and attribute definitions: at points[0]; the alignment is two
    // letters, vertical (t, m, b for base line) then horizontal (l, c, r).
    std::wstring text;
    double height = 0.0;
    std::wstring align = L"bl";
    double rotation = 0.0;
    std::wstring tag;
    std::wstring prompt;
    bool invisible = false;
    // Block references, device-type symbols and nested figures: the name (or
    // the type code as text), at points[0], scaled.
    std::wstring name;
    double scale = 1.0;
    std::map<std::wstring, std::wstring> attributes;
    // Common: colour index (-1 the drawing's default), layer (empty the
    // drawing's default), the system-drawing marker text (empty none) and
    // engineering quantities, each row name, spec, unit, remark, quantity,
    // sub-system and material type.
    int color = -1;
    std::wstring layer;
    std::wstring mark;
    bool marked = false;
    std::vector<std::vector<std::wstring>> quantities;
};
