#pragma once

#include "host/database/Entity.h"
#include "host/database/entities/MTextLayout.h"

#include <string>

namespace cad {

class Text;

// Multiline text: formatted contents (see MTextParser for the codes)
// wrapped to a reference width and placed by one of nine attachment points
// at the location. The direction lies in the plane of the normal.
class CAD_API MText : public Entity {
    CAD_RX_DECLARE_MEMBERS(MText)
public:
    enum AttachmentPoint { kTopLeft = 1, kTopCenter, kTopRight, kMiddleLeft, kMiddleCenter, kMiddleRight,
                           kBottomLeft, kBottomCenter, kBottomRight };
    enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
    enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };

    MText();

    Point3d location() const { return location_; }
    Status setLocation(const Point3d& location);
    Vector3d normal() const { return normal_; }
    // Keeps the rotation angle in the new plane.
    Status setNormal(const Vector3d& normal);
    Vector3d direction() const { return direction_; }
    // The direction is projected onto the plane; a normal one is refused.
    Status setDirection(const Vector3d& direction);
    double rotation() const;
    Status setRotation(double angle);
    // The reference width lines are wrapped to; 0 wraps only at paragraphs.
    double width() const { return width_; }
    Status setWidth(double width);
    double textHeight() const { return textHeight_; }
    Status setTextHeight(double height);
    AttachmentPoint attachment() const { return attachment_; }
    Status setAttachment(AttachmentPoint attachment);
    // Kept for files; lines are always laid out from left to right.
    FlowDirection flowDirection() const { return flowDirection_; }
    Status setFlowDirection(FlowDirection direction);
    LineSpacingStyle lineSpacingStyle() const { return lineSpacingStyle_; }
    Status setLineSpacingStyle(LineSpacingStyle style);
    double lineSpacingFactor() const { return lineSpacingFactor_; }
    // 0.25 to 4.
    Status setLineSpacingFactor(double factor);
    ObjectId textStyle() const { return textStyle_; }
    Status setTextStyle(ObjectId styleId);
    // The contents with their formatting codes.
    const std::wstring& contents() const { return contents_; }
    Status setContents(const std::wstring& contents);
    // The characters shown, without formatting codes; paragraphs separated
    // by line feeds.
    std::wstring text() const;

    // Width of the widest line and height from the top of the first line
    // to the base line of the last.
    double actualWidth() const;
    double actualHeight() const;
    // The corners of the box round the lines: top left, top right, bottom
    // left, bottom right.
    Status getBoundingPoints(Point3dArray& points) const;
    // The laid-out lines (local coordinates: origin at the location, x along
    // the direction).
    MTextLayout layout() const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;
    Status subObjectToDatabase(Database* db) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    // The edges of the box round the text.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    // One single-line text per run of one format on each line.
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    void subList() const override;

private:
    GiTextStyle baseStyle() const;
    // Local layout coordinates to world.
    Matrix3d localToWorld() const;
    struct DxfForm;
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Form, class Visit, class Contents>
    static void forEachDxfField(Self& self, Form& f, const Visit& visit, const Contents& contents);
    static bool readWidth(double& width);
    static bool readAttachment(std::int32_t& attachment);
    static bool readFlowDirection(std::int32_t& direction);
    static bool readLineSpacingStyle(std::int32_t& style);
    static bool readLineSpacingFactor(double& factor);

    Point3d location_;
    Vector3d normal_{0, 0, 1};
    Vector3d direction_{1, 0, 0};
    double width_ = 0.0;
    double textHeight_ = 2.5;
    AttachmentPoint attachment_ = kTopLeft;
    FlowDirection flowDirection_ = kLtoR;
    LineSpacingStyle lineSpacingStyle_ = kAtLeast;
    double lineSpacingFactor_ = 1.0;
    ObjectId textStyle_;
    std::wstring contents_;
};

} // namespace cad
