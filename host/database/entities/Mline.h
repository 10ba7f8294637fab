#pragma once

#include "host/database/Entity.h"

#include <vector>

namespace cad {

class MlineStyle;

// A multiline: parallel element lines along a reference line through the
// vertices, as its style (MlineStyle) describes them, offsets scaled by the
// scale and placed by the justification (top: the most positive element
// runs through the vertices, zero: the reference line, bottom: the most
// negative). Positive offsets lie to the left of the direction of travel
// seen against the normal. Element lines meet at the bisectors of the
// corners (the miters).
class CAD_API Mline : public Entity {
    CAD_RX_DECLARE_MEMBERS(Mline)
public:
    enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };

    Mline();

    // Null until the multiline joins a database, which gives it its current style.
    ObjectId style() const { return style_; }
    Status setStyle(ObjectId styleId);
    MlineJustification justification() const { return justification_; }
    Status setJustification(MlineJustification justification);
    double scale() const { return scale_; }
    // Refuses 0; a negative scale puts the elements on the other side.
    Status setScale(double scale);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);

    int numVertices() const { return static_cast<int>(vertices_.size()); }
    Point3d vertexAt(int index) const;
    Status appendSeg(const Point3d& point);
    Status removeLastSeg(Point3d& lastPoint);
    Status moveVertexAt(int index, const Point3d& point);
    bool closedMline() const { return (flags_ & kClosed) != 0; }
    Status setClosedMline(bool closed) { return setFlag(kClosed, closed); }
    bool supressStartCaps() const { return (flags_ & kNoStartCaps) != 0; }
    Status setSupressStartCaps(bool on) { return setFlag(kNoStartCaps, on); }
    bool supressEndCaps() const { return (flags_ & kNoEndCaps) != 0; }
    Status setSupressEndCaps(bool on) { return setFlag(kNoEndCaps, on); }

    // The points of every element line at the vertices, in the style's
    // element order (a closed multiline's lines close back to their first point).
    std::vector<Point3dArray> elementLines() const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;
    Status subObjectToDatabase(Database* db) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    // Moves, turns and scales uniformly (mirrors included); uneven scales are refused.
    Status subTransformBy(const Matrix3d& xform) override;
    // Lines for the element segments and square caps, arcs for round caps.
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    void subList() const override;

private:
    static constexpr int kHasVertices = 1;
    static constexpr int kClosed = 2;
    static constexpr int kNoStartCaps = 4;
    static constexpr int kNoEndCaps = 8;

    // What drawing and exploding need from the style.
    struct Element {
        double offset; // scaled and justified
        Color color;
        ObjectId linetype;
    };
    struct Look {
        std::vector<Element> elements;
        double startAngle, endAngle;
        bool startSquare, startRound, endSquare, endRound, miters, filled;
        Color fillColor;
    };
    // A cap across the ends of the outermost elements: its two ends and,
    // for a round cap, the point half-way round the arc.
    struct Cap {
        Point3d first, last;
        bool round;
        Point3d middle;
    };
    // The line directions at a vertex and the miter along which the
    // elements meet there.
    struct Corner {
        Vector3d in, out, miter;
    };

    Status setFlag(int flag, bool on);
    Look look() const;
    std::vector<Corner> corners(const Look& look) const;
    std::vector<Point3dArray> linesOf(const Look& look, const std::vector<Corner>& corners) const;
    std::vector<Cap> capsOf(const Look& look, const std::vector<Point3dArray>& lines) const;
    // Distance along the miter from a vertex to an element of this offset.
    double miterDistance(const Corner& corner, double offset) const;

    ObjectId style_;
    MlineJustification justification_ = kTop;
    double scale_ = 1.0;
    Vector3d normal_{0, 0, 1};
    Point3dArray vertices_;
    int flags_ = 0;
};

} // namespace cad
