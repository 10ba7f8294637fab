#pragma once

#include "host/database/entities/AttributeText.h"

namespace cad {

class AttributeDefinition;

// An attribute of a block reference: a text with a tag, owned by the
// reference (appended with BlockReference::appendAttribute). Invisible
// attributes draw nothing.
class CAD_API Attribute : public AttributeText {
    CAD_RX_DECLARE_MEMBERS(Attribute)
public:
    Attribute();
    Attribute(const Point3d& position, const std::wstring& text, const std::wstring& tag, ObjectId style = ObjectId());

    // Carries the attribute's block-definition values (position, alignment
    // point, rotation, height, normal) into the space of a reference with
    // this block transform.
    Status setAttributeFromBlock(const Matrix3d& blockTransform);
    // Takes the text values, tag, flags, field length, position lock and
    // default text of an attribute definition, then carries them through
    // the block transform.
    Status setAttributeFromBlock(const AttributeDefinition* definition, const Matrix3d& blockTransform);

    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;
    void subList() const override;
};

} // namespace cad
