#pragma once

#include "host/database/Entity.h"
#include "host/gi/GiTextStyle.h"

#include <functional>
#include <string>

namespace cad {

// Horizontal justification of a single-line text (drawing-file group 72).
enum class TextHorzMode { left = 0, center = 1, right = 2, aligned = 3, middle = 4, fit = 5 };
// Vertical justification (group 73): base line, bottom of descenders,
// middle of the text height, top of the text height.
enum class TextVertMode { base = 0, bottom = 1, middle = 2, top = 3 };

// A single line of text. The position is the start of the base line; for
// any justification but left/base line the alignment point is the reference
// and the position is derived from it and the measured string (for aligned
// and fit texts the two points fix the base line, and the height or the
// width factor follows). Points are world coordinates; the rotation is
// measured in the plane of the normal from its arbitrary-axis X direction.
//
// Justification is kept consistent the way CAD hosts do: every setter except
// the two mode setters re-derives the position at once (adjustAlignment); a
// change of mode leaves the position alone until the next setter, until the
// text is closed or joins a database, so the position read after a mode
// change is still the old insertion point. Drawing, extents and files always
// use the derived geometry.
class CAD_API Text : public Entity {
    CAD_RX_DECLARE_MEMBERS(Text)
public:
    Text();
    // A height of 0 keeps the default height (2.5).
    Text(const Point3d& position, const std::wstring& text, ObjectId style = ObjectId(), double height = 0.0,
         double rotation = 0.0);

    Point3d position() const { return position_; }
    Status setPosition(const Point3d& position);
    Point3d alignmentPoint() const { return alignmentPoint_; }
    Status setAlignmentPoint(const Point3d& point);
    // Left justified on the base line: the position is the reference.
    bool isDefaultAlignment() const;
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    double thickness() const { return thickness_; }
    Status setThickness(double thickness);
    double oblique() const { return oblique_; }
    Status setOblique(double angle);
    double rotation() const { return rotation_; }
    Status setRotation(double angle);
    double height() const { return height_; }
    Status setHeight(double height);
    double widthFactor() const { return widthFactor_; }
    Status setWidthFactor(double factor);
    // Written backwards (drawing-file generation flag 2) and upside down (4).
    bool isMirroredInX() const { return (generation_ & kBackward) != 0; }
    Status mirrorInX(bool mirrored);
    bool isMirroredInY() const { return (generation_ & kUpsideDown) != 0; }
    Status mirrorInY(bool mirrored);
    TextHorzMode horizontalMode() const { return horizontalMode_; }
    Status setHorizontalMode(TextHorzMode mode);
    TextVertMode verticalMode() const { return verticalMode_; }
    Status setVerticalMode(TextVertMode mode);
    const std::wstring& textString() const { return textString_; }
    Status setTextString(const std::wstring& text);
    // The text style record; null until the text joins a database, which
    // then gives it its current style.
    ObjectId textStyle() const { return textStyle_; }
    Status setTextStyle(ObjectId styleId);

    // Derives the position (and for aligned and fit texts the rotation and
    // the height or width factor) from the alignment point.
    Status adjustAlignment(const Database* db = nullptr);
    // The drawing-time style: the style record's fonts with this text's
    // height, width factor and obliquing.
    GiTextStyle giTextStyle() const;
    // The corners of the box round the glyphs: top left, top right, bottom
    // left, bottom right.
    Status getBoundingPoints(Point3dArray& points) const;
    // The text box (what a text box query of the platform answers): the
    // lower-left and upper-right corners of the box round the glyphs,
    // relative to the start of the base line (group 10 of the text's list)
    // and without the rotation; mirroring turns the box over. Measured with
    // the text as it is now, open or not.
    Status textBox(Point3d& lowerLeft, Point3d& upperRight) const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;
    Status subObjectToDatabase(Database* db) override;

protected:
    // What the text shows (attribute definitions show their tag).
    virtual std::wstring displayString() const { return textString_; }
    // The AcDbText groups of drawing files, which texts and attributes share
    // (texts add the vertical mode in a subclass of their own, attributes
    // file it in theirs). Reading takes every group up to the end of the
    // object, subclass markers skipped, and hands the groups that are not a
    // text's to `other`.
    Status dxfOutTextGroups(DxfFiler* filer) const;
    Status dxfInTextGroups(DxfFiler* filer, const std::function<void(const TypedValue&)>& other);
    // Read rule of a vertical mode group (DxfField::onRead).
    static bool readVerticalMode(std::int32_t& mode);
    // Carries the text through a transform; shear is refused unless allowed,
    // when the text keeps its height across the image of its base line.
    Status transformText(const Matrix3d& xform, bool allowShear);
    // Fills the drawing-file-independent text fields from another text.
    void copyTextFrom(const Text& other);
    // Re-derives the position after a change of what the text shows.
    Status textChanged();

    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    // The edges of the box round the text.
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    void subList() const override;
    Status subClose() override;

private:
    static constexpr int kBackward = 2;
    static constexpr int kUpsideDown = 4;

    // Where and how large the text is drawn once its alignment is derived.
    struct Placement {
        Point3d position;
        double rotation;
        double height;
        double widthFactor;
    };

    Placement placement() const;
    struct DxfForm;
    // Visit each drawing-file field once, in file order (DxfField): the
    // AcDbText groups shared with attributes, then the text's own.
    template <class Self, class Form, class Visit> static void forEachTextField(Self& self, Form& f, const Visit& visit);
    template <class Vertical, class Visit> static void forEachDxfField(Vertical& vertical, const Visit& visit);
    static bool readHorizontalMode(std::int32_t& mode);
    static bool readGeneration(std::int16_t& flags);
    GiTextStyle styleFor(double height, double widthFactor) const;
    // The base line direction and the up direction of the glyphs in world
    // coordinates (mirroring applied).
    Vector3d glyphXAxis(double rotation) const;
    Vector3d glyphYAxis(double rotation) const;
    // Glyph-box coordinates (x along the string, y up from the base line) to world.
    Matrix3d glyphToWorld(const Placement& p) const;
    void applyAlignment();

    Point3d position_;
    Point3d alignmentPoint_;
    Vector3d normal_{0, 0, 1};
    double thickness_ = 0.0;
    double height_ = 2.5;
    double rotation_ = 0.0;
    double widthFactor_ = 1.0;
    double oblique_ = 0.0;
    ObjectId textStyle_;
    TextHorzMode horizontalMode_ = TextHorzMode::left;
    TextVertMode verticalMode_ = TextVertMode::base;
    int generation_ = 0;
    std::wstring textString_;
};

} // namespace cad
