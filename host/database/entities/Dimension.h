#pragma once

#include "host/base/TypedValue.h"
#include "host/database/Entity.h"

#include <functional>
#include <map>
#include <string>

namespace cad {

class DimStyleTableRecord;
class DimensionGraphics;

// The base of dimensions: style, text (position, override, rotation), the
// plane (normal; the definition points carry the elevation) and the
// dimension block, an anonymous block "*D<n>" holding the lines,
// arrowheads and text that show the dimension. The host's dimensions build
// their block when they join a database and whenever they are changed;
// derived classes of other modules may draw themselves instead.
// Dimension variables come from the dimension style unless the dimension
// overrides them (kept as the "ACAD" "DSTYLE" extended data files use).
class CAD_API Dimension : public Entity {
    CAD_RX_DECLARE_MEMBERS(Dimension)
public:
    ~Dimension() override;

    ObjectId dimensionStyle() const { return style_; }
    Status setDimensionStyle(ObjectId styleId);
    // The middle point of the text.
    Point3d textPosition() const { return textPosition_; }
    // Places the text there from now on.
    Status setTextPosition(const Point3d& position);
    bool isUsingDefaultTextPosition() const { return defaultTextPosition_; }
    Status useSetTextPosition();
    Status useDefaultTextPosition();
    // Empty: the measurement; "<>" stands for the measurement in a text; a
    // single blank shows no text.
    const std::wstring& dimensionText() const { return text_; }
    Status setDimensionText(const std::wstring& text);
    // The text's angle; 0 lays it along the dimension.
    double textRotation() const { return textRotation_; }
    Status setTextRotation(double angle);
    double horizontalRotation() const { return horizontalRotation_; }
    Status setHorizontalRotation(double angle);
    int textAttachment() const { return attachment_; }
    Status setTextAttachment(int attachment);
    int textLineSpacingStyle() const { return lineSpacingStyle_; }
    double textLineSpacingFactor() const { return lineSpacingFactor_; }
    Status setTextLineSpacing(int style, double factor);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    // The height of the dimension above the plane through the origin.
    double elevation() const;
    Status setElevation(double elevation);

    ObjectId dimBlockId() const { return block_; }
    Status setDimBlockId(ObjectId blockId);
    Point3d dimBlockPosition() const { return blockPosition_; }
    Status setDimBlockPosition(const Point3d& position);
    // Builds the dimension block anew (a block shared with another dimension
    // is left to it and a new one made); notInDatabase outside a database.
    Status recomputeDimensionBlock(bool forceUpdate = true);

    // The distance or the angle (radians) measured; formatting applies DIMLFAC.
    Status measurement(double& value) const;
    // The text shown for a measurement: formatted by the style (DIMDEC,
    // DIMRND, DIMZIN, DIMDSEP, DIMPOST; angles in degrees by DIMADEC), then
    // placed into the dimension text as described there.
    Status formatMeasurement(std::wstring& text, double measurement, const std::wstring& dimensionText) const;
    // The lines, arcs, arrowheads and text that show the dimension, new, in
    // world coordinates and owned by the caller; with resolved, ByBlock
    // properties (and layer "0") are those of the dimension.
    Status getGraphics(EntityArray& entities, bool resolved = false) const;

    // Dimension variables by their drawing-file codes (40 DIMSCALE, 41
    // DIMASZ, 140 DIMTXT ...): the dimension's override, else its style's,
    // else the default.
    TypedValue dimVar(int code) const;
    // Overrides a variable for this dimension; invalidInput for codes that
    // are no dimension variables.
    Status setDimVar(const TypedValue& value);
    Status removeDimVar(int code);
    std::map<int, TypedValue> dimVarOverrides() const;
    double dimscale() const;
    double dimasz() const { return dimVar(41).asReal(); }
    double dimexo() const { return dimVar(42).asReal(); }
    double dimexe() const { return dimVar(44).asReal(); }
    double dimtxt() const { return dimVar(140).asReal(); }
    double dimgap() const { return dimVar(147).asReal(); }
    double dimlfac() const { return dimVar(144).asReal(); }
    int dimdec() const { return static_cast<int>(dimVar(271).asInt()); }
    int dimzin() const { return static_cast<int>(dimVar(78).asInt()); }
    int dimtad() const { return static_cast<int>(dimVar(77).asInt()); }
    std::wstring dimpost() const { return dimVar(3).asText(); }

    Status subObjectToDatabase(Database* db) override;
    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    Dimension();

    // What each kind of dimension supplies.
    virtual double computeMeasurement() const = 0;
    virtual bool isAngular() const { return false; }
    virtual void buildGraphics(DimensionGraphics& graphics) const = 0;
    // The definition points (world coordinates), in a fixed order; grips
    // and transforms work on them.
    virtual Point3dArray definitionPoints() const = 0;
    virtual void setDefinitionPoints(const Point3dArray& points) = 0;
    // Angles kept besides the points follow a transform.
    virtual void transformAngles(const Matrix3d&) {}
    // The drawing-file form: the dimension type (70) and the point of group
    // 10; the subclass data is written after the common groups.
    virtual int dxfDimensionType() const = 0;
    virtual Point3d dxfDefinitionPoint() const = 0;
    virtual void setDxfDefinitionPoint(const Point3d& point) = 0;
    virtual double dxfObliqueAngle() const { return 0.0; }
    virtual void setDxfObliqueAngle(double) {}
    // An angle in the plane of this normal after the transform (measured in
    // the plane the transformed normal defines).
    static double transformAngle(double angle, const Vector3d& normal, const Matrix3d& xform);
    // assertWriteEnabled for a change of what the dimension shows: the
    // block is rebuilt when the dimension is closed.
    Status changing();

    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    // The graphics as entities with the dimension's properties.
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    void subList() const override;
    Status subErase(bool erasing) override;
    Status subClose() override;

private:
    const DimStyleTableRecord* styleRecord() const;
    Status writeOverrides(const std::map<int, TypedValue>& overrides);
    // The block's entities, or graphics built for the dimension (owned).
    void forEachGraphic(const std::function<void(Entity&)>& fn) const;
    Status rebuildBlock();
    void registerWithBlock(bool joining) const;

    ObjectId style_;
    Point3d textPosition_;
    bool defaultTextPosition_ = true;
    std::wstring text_;
    double textRotation_ = 0.0;
    double horizontalRotation_ = 0.0;
    int attachment_ = 5;
    int lineSpacingStyle_ = 1;
    double lineSpacingFactor_ = 1.0;
    Vector3d normal_ = Vector3d::kZAxis;
    ObjectId block_;
    Point3d blockPosition_;
    bool blockDue_ = false;
};

} // namespace cad
