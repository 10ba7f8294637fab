#pragma once

#include "host/database/Entity.h"
#include "host/database/entities/ObjectIterator.h"
#include "host/geometry/Scale3d.h"

#include <functional>
#include <memory>
#include <vector>

namespace cad {

class Attribute;
class BlockTableRecord;

// An insertion of a block definition: its entities drawn through the block
// transform (position, rotation about the normal, scale factors, the
// definition's origin taken to the position), plus the reference's own
// attributes, which it owns. The reference keeps its definition's list of
// references up to date while it is in a database (joining, changing
// block, erase and unerase, deep clones and file reads).
class CAD_API BlockReference : public Entity {
    CAD_RX_DECLARE_MEMBERS(BlockReference)
public:
    BlockReference();
    BlockReference(const Point3d& position, ObjectId blockTableRecord);
    ~BlockReference() override;

    ObjectId blockTableRecord() const { return block_; }
    // Refuses an id that is not a block definition.
    Status setBlockTableRecord(ObjectId blockId);
    Point3d position() const { return position_; }
    Status setPosition(const Point3d& position);
    Scale3d scaleFactors() const { return scale_; }
    // Refuses a zero factor.
    Status setScaleFactors(const Scale3d& scale);
    double rotation() const { return rotation_; }
    Status setRotation(double angle);
    Vector3d normal() const { return normal_; }
    Status setNormal(const Vector3d& normal);
    // Block coordinates to world coordinates.
    Matrix3d blockTransform() const;
    // Sets position, rotation, scale and normal from a transform; fails for
    // transforms with shear.
    Status setBlockTransform(const Matrix3d& xform);

    // Appends an attribute, which the reference then owns. In a database the
    // reference must be open for write; the attribute joins the database and
    // stays open for write until the caller closes it. A reference not in a
    // database keeps its new attributes and adds them when it joins one.
    Status appendAttribute(Attribute* attribute);
    Status appendAttribute(ObjectId& attributeId, Attribute* attribute);
    // The attributes in order (erased ones skipped); those held in memory
    // by a reference not yet in a database are walked after the others.
    std::unique_ptr<ObjectIterator> attributeIterator() const;
    ObjectIdArray attributeIds() const;

    ObjectIdArray subentityIds() const override { return attributeIds(); }
    Status appendSubentity(Entity* subentity) override;

    // A copy outside any database, with copies of the attributes held in memory.
    DbObject* clone() const override;
    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;
    Status subObjectToDatabase(Database* db) override;

protected:
    // The transforms the definition is drawn with: one for a reference, one
    // per cell for a multiple insertion.
    virtual std::vector<Matrix3d> insertionTransforms() const { return {blockTransform()}; }
    // The subclass marker of the drawing-file form and the groups that
    // follow the rotation.
    virtual const wchar_t* dxfSubclassName() const { return L"AcDbBlockReference"; }
    virtual void dxfOutInsertionGroups(DxfFiler*) const {}
    virtual void dxfInInsertionGroup(const TypedValue&) {}

    bool subWorldDraw(GiWorldDraw* wd) override;
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    Status subExplode(EntityArray& pieces) const override;
    Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const override;
    Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset) override;
    Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                             const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                             IntArray& geomIds) const override;
    // The pieces of the definition's entities placed by the reference
    // (attributes are not part of the symbol's geometry).
    Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const override;
    // The symbol is the reference's whole extents.
    void subGetSymbolExtents(std::vector<Extents3d>& boxes) const override;
    void subList() const override;
    Status subErase(bool erasing) override;

    // Calls fn with each entity of the definition, open for read: those that
    // show in references (attribute definitions left out unless asked for).
    void forEachBlockEntity(const std::function<void(Entity&)>& fn, bool withAttributeDefinitions = false) const;
    // Calls fn with each attribute, in the database or in memory.
    void forEachAttribute(const std::function<void(Attribute&)>& fn, OpenMode mode) const;
    // Resolves the ByBlock properties of a piece of this reference.
    void takeByBlockProperties(Entity& piece) const;

private:
    // Joins or leaves the definition's list of references.
    void registerWithBlock(bool joining) const;
    Status changeBlock(ObjectId blockId);
    // Adds the extents of this reference, placed by outer, to box.
    void addExtentsUnder(const Matrix3d& outer, Extents3d& box) const;
    struct DxfForm;
    // Visits each drawing-file field once, in file order (DxfField).
    template <class Self, class Form, class Visit, class Insertion>
    static void forEachDxfField(Self& self, Form& f, const Visit& visit, const Insertion& insertion);

    ObjectId block_;
    Point3d position_;
    Scale3d scale_;
    double rotation_ = 0.0;
    Vector3d normal_{0, 0, 1};
    ObjectIdArray attributes_;
    // Attributes of a reference not in a database yet.
    std::vector<std::unique_ptr<Attribute>> pendingAttributes_;
};

} // namespace cad
