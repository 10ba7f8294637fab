#pragma once

#include "host/database/Entity.h"

#include <string>

namespace cad {

class Dimension;

// Builds the entities that show a dimension, in the plane of its normal at
// an elevation: extension lines, the dimension line or arc, arrowheads
// (filled triangles, the DIMBLK block, or DIMTSZ ticks) and the text as
// multiline text, sized and coloured by the dimension's variables.
class CAD_API DimensionGraphics {
public:
    // resolved: the entities take the dimension's properties where a
    // dimension block's entities would have ByBlock ones (and layer "0").
    DimensionGraphics(const Dimension& dimension, double elevation, bool resolved);
    ~DimensionGraphics();
    DimensionGraphics(const DimensionGraphics&) = delete;
    DimensionGraphics& operator=(const DimensionGraphics&) = delete;

    Point2d toPlane(const Point3d& world) const;
    Point3d toWorld(const Point2d& plane) const;

    // A linear dimension: extension lines from x1 and x2 to the dimension
    // line through dimLinePoint along direction (a unit vector), at the
    // oblique angle when it is not 0, the line with its arrowheads, and the
    // text above its middle (or centred in a gap, DIMTAD 0).
    void linear(const Point2d& x1, const Point2d& x2, const Point2d& dimLinePoint, const Vector2d& direction,
                double oblique);
    // An angular dimension between two lines (start and end of each): the
    // arc through arcPoint about their meeting point, in the angle between
    // them that holds arcPoint, with extension lines where the arc passes
    // beyond a line.
    void angular(const Point2d& start1, const Point2d& end1, const Point2d& start2, const Point2d& end2,
                 const Point2d& arcPoint);

    // The angle between two lines that holds arcPoint: the lines' meeting
    // point, the angle of the sector's first side and its sweep
    // (counterclockwise); false for parallel or degenerate lines.
    static bool angularSector(const Point2d& start1, const Point2d& end1, const Point2d& start2,
                              const Point2d& end2, const Point2d& arcPoint, Point2d& center, double& startAngle,
                              double& sweep);

    // The middle of the text, as placed.
    Point3d textMiddle() const { return toWorld(textMiddle_); }
    EntityArray take();

private:
    void line(const Point2d& a, const Point2d& b, int color);
    void arc(const Point2d& center, double radius, double startAngle, double endAngle);
    void arrowhead(const Point2d& tip, const Vector2d& along);
    // The text at its place: the given middle, or the user's position.
    void text(const Point2d& middle, double angle);
    double textWidth() const;
    void style(Entity& entity, int color) const;

    const Dimension& dim_;
    Vector3d normal_;
    double elevation_;
    bool resolved_;
    std::wstring text_;
    Point2d textMiddle_;
    EntityArray entities_;
    double scale_, arrowSize_, textHeight_, gap_, extOffset_, extExtension_, tickSize_;
    int colorLines_, colorExtensions_, colorText_, textPlacement_;
    bool suppressExt1_, suppressExt2_;
    ObjectId arrowBlock_, textStyle_;
};

} // namespace cad
