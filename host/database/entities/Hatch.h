#pragma once

#include "host/database/Entity.h"
#include "host/database/entities/BoundaryLoop.h"
#include "host/database/entities/HatchPatternLine.h"

#include <memory>

namespace cad {

enum class HatchPatternType { userDefined = 0, preDefined = 1, customDefined = 2 };
// Which nested loops are filled: all with the even-odd rule, only the
// outermost area (outer loops and the first loops inside them), or
// everything inside the outer loops.
enum class HatchStyle { normal = 0, outer = 1, ignore = 2 };
enum class HatchObjectType { hatchObject = 0, gradientObject = 1 };
enum class GradientPatternType { preDefinedGradient = 0, userDefinedGradient = 1 };

// A hatch: closed loops in a plane (normal and elevation; loop coordinates
// are those of the plane) filled with a pattern of lines, solid, or with a
// gradient. Loops come from vertices with bulges, from edges, or from
// boundary entities; an associative hatch keeps the ids of its boundaries,
// is a persistent reactor of each, and follows them when they change. Its
// loops stay with their boundaries when the hatch alone is transformed;
// transform the boundaries too, or turn associativity off first.
class CAD_API Hatch : public Entity {
    CAD_RX_DECLARE_MEMBERS(Hatch)
public:
    // Loop type flags.
    enum LoopType : int {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 16,
        kNotClosed = 32,
        kSelfIntersecting = 64,
        kTextIsland = 128,
        kDuplicate = 256,
    };
    // Pattern lines an evaluation may produce at most.
    static constexpr std::size_t kMaxHatchLines = 1000000;

    Hatch();
    ~Hatch() override;

    // Plane.
    double elevation() const { return elevation_; }
    Status setElevation(double elevation);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);

    // Pattern. Predefined patterns come from acad.pat, custom ones from
    // "<name>.pat" on the support path; an unknown name is kept
    // (keyNotFound) and draws nothing until its lines are known.
    HatchPatternType patternType() const { return patternType_; }
    const std::wstring& patternName() const { return patternName_; }
    Status setPattern(HatchPatternType type, const std::wstring& name);
    double patternAngle() const { return patternAngle_; }
    Status setPatternAngle(double angle);
    double patternScale() const { return patternScale_; }
    Status setPatternScale(double scale);
    // Line spacing of user-defined patterns.
    double patternSpace() const { return patternSpace_; }
    Status setPatternSpace(double space);
    // A user-defined pattern crossed by a second set of lines at 90 degrees.
    bool patternDouble() const { return patternDouble_; }
    Status setPatternDouble(bool isDouble);
    // The point the pattern is laid out from, in plane coordinates.
    Point2d originPoint() const { return origin_; }
    Status setOriginPoint(const Point2d& origin);
    int numPatternDefinitions() const { return static_cast<int>(definitions_.size()); }
    // Angle (radians), base point and offset in plane coordinates, dashes.
    Status getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                  double& offsetY, DoubleArray& dashes) const;
    const HatchPatternLines& patternDefinitions() const { return definitions_; }
    bool isSolidFill() const;
    HatchStyle hatchStyle() const { return style_; }
    Status setHatchStyle(HatchStyle style);

    // Gradient fill (kept and filed; drawn as a solid fill).
    HatchObjectType hatchObjectType() const { return objectType_; }
    Status setHatchObjectType(HatchObjectType type);
    bool isGradient() const { return objectType_ == HatchObjectType::gradientObject; }
    GradientPatternType gradientType() const { return gradientType_; }
    const std::wstring& gradientName() const { return gradientName_; }
    Status setGradient(GradientPatternType type, const std::wstring& name);
    double gradientAngle() const { return gradientAngle_; }
    Status setGradientAngle(double angle);
    double gradientShift() const { return gradientShift_; }
    Status setGradientShift(double shift);
    bool gradientOneColorMode() const { return gradientOneColor_; }
    Status setGradientOneColorMode(bool oneColor);
    double shadeTintValue() const { return shadeTint_; }
    Status setShadeTintValue(double value);
    Status getGradientColors(std::vector<Color>& colors, DoubleArray& values) const;
    // As many values as colors.
    Status setGradientColors(const std::vector<Color>& colors, const DoubleArray& values);

    // Loops.
    int numLoops() const { return static_cast<int>(loops_.size()); }
    // The loop type, or -1 for an index out of range.
    int loopTypeAt(int index) const;
    // Polyline form: a polyline loop's vertices and bulges (an edge loop's
    // lines and arcs as such; its elliptical arcs and splines by chords).
    Status getLoopAt(int index, int& loopType, Point2dArray& vertices, DoubleArray& bulges) const;
    // Edge form: every loop as edges (a polyline loop's segments as lines and arcs).
    Status getLoopAt(int index, int& loopType, BoundaryEdges& edges) const;
    // A closed polyline loop (the kPolyline flag is added); at least two vertices.
    Status appendLoop(int loopType, const Point2dArray& vertices, const DoubleArray& bulges);
    // Edges chained end to end (the kPolyline flag is removed).
    Status appendLoop(int loopType, const BoundaryEdges& edges);
    // A loop from boundary entities (curves, in world coordinates, which
    // must lie in the hatch's plane): one closed curve, or curves meeting
    // end to end. A single closed lightweight polyline makes a polyline
    // loop. An associative hatch keeps the ids and, once it is in a
    // database, becomes a persistent reactor of each boundary.
    Status appendLoop(int loopType, const ObjectIdArray& boundaryIds);
    Status insertLoopAt(int index, int loopType, const Point2dArray& vertices, const DoubleArray& bulges);
    Status insertLoopAt(int index, int loopType, const BoundaryEdges& edges);
    Status insertLoopAt(int index, int loopType, const ObjectIdArray& boundaryIds);
    Status removeLoopAt(int index);

    // Associativity.
    bool associative() const { return associative_; }
    // Turning it off forgets the boundaries and stops following them.
    Status setAssociative(bool isAssociative);
    Status getAssocObjIdsAt(int loopIndex, ObjectIdArray& ids) const;
    // The boundaries of every loop, each once.
    Status getAssocObjIds(ObjectIdArray& ids) const;
    Status removeAssocObjIds();

    // Seed points (where the user picked inside), in plane coordinates.
    int numSeedPoints() const { return static_cast<int>(seeds_.size()); }
    Status getSeedPointAt(int index, Point2d& point) const;
    Status appendSeedPoint(const Point2d& point);
    Status removeSeedPointAt(int index);
    double pixelSize() const { return pixelSize_; }
    Status setPixelSize(double size);

    // Evaluation: the pattern lines clipped to the loops (even-odd rule
    // across nested loops, as the hatch style selects them) or the faces of
    // the fill. Drawing and the queries below evaluate when needed; failure
    // when the pattern would give more than kMaxHatchLines lines.
    Status evaluateHatch(bool underEstimateNumLines = false);
    bool isEvaluated() const { return evaluated_; }
    int numHatchLines() const;
    // In plane coordinates; dots have equal ends.
    Status getHatchLineDataAt(int index, Point2d& startPoint, Point2d& endPoint) const;
    Status getHatchLinesData(Point2dArray& startPoints, Point2dArray& endPoints) const;
    // The filled area: outer loops less holes, by the hatch style.
    Status getArea(double& area) const;
    // From plane coordinates to world coordinates.
    Matrix3d planeToWorld() const;

    // Callbacks as a persistent reactor of the boundaries.
    void modified(const DbObject* notifier) override;
    void erased(const DbObject* notifier, bool erasing) override;

    Status subObjectToDatabase(Database* db) override;
    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    // The loops' edges: the hatch meets other entities at its boundary.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    void subList() const override;
    Status subErase(bool erasing) override;

private:
    struct Loop {
        int type = kDefault;
        BoundaryLoop geometry;
        ObjectIdArray boundaries;
    };
    struct Evaluation;

    Status insertLoop(int index, Loop loop);
    // The loop of boundary entities, in plane coordinates.
    Status loopFromBoundaries(const ObjectIdArray& ids, const DbObject* changed, Loop& loop) const;
    // Regenerates the loops that use the boundary.
    void followBoundary(const DbObject* boundary);
    // Whether the loop's boundaries carry this hatch as a persistent reactor.
    bool isLinked(const Loop& loop) const;
    void attachToBoundaries();
    void detachFromBoundaries();
    void rebuildDefinitions();
    void invalidate();
    const Evaluation& evaluation() const;
    std::vector<BoundaryLoop> loopGeometry() const;

    double elevation_ = 0.0;
    Vector3d normal_ = Vector3d::kZAxis;
    HatchPatternType patternType_ = HatchPatternType::preDefined;
    std::wstring patternName_;
    double patternAngle_ = 0.0;
    double patternScale_ = 1.0;
    double patternSpace_ = 1.0;
    bool patternDouble_ = false;
    Point2d origin_;
    HatchPatternLines definitions_;
    HatchStyle style_ = HatchStyle::normal;
    bool associative_ = false;
    std::vector<Loop> loops_;
    Point2dArray seeds_;
    double pixelSize_ = 0.0;
    HatchObjectType objectType_ = HatchObjectType::hatchObject;
    GradientPatternType gradientType_ = GradientPatternType::preDefinedGradient;
    std::wstring gradientName_ = L"LINEAR";
    double gradientAngle_ = 0.0;
    double gradientShift_ = 0.0;
    bool gradientOneColor_ = false;
    double shadeTint_ = 0.0;
    std::vector<Color> gradientColors_;
    DoubleArray gradientValues_;

    mutable std::unique_ptr<Evaluation> evaluation_;
    mutable bool evaluated_ = false;
};

} // namespace cad
