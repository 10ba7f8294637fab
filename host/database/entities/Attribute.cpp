/*
 * Fills an attribute of a block reference from its definition, carries it through the block
 * transform, draws it and files it in DXF. Writing sends the entity groups, the text groups, the
 * attribute marker and then the attribute groups; reading takes the entity groups and leaves the
 * rest to the reader in AttributeText.
 */
#include "host/database/entities/Attribute.h"

#include "host/base/RxClass.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/EntityListing.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Attribute, AttributeText, L"ATTRIB", [] { return new Attribute(); })

Attribute::Attribute() = default;

Attribute::Attribute(const Point3d& position, const std::wstring& text, const std::wstring& tag, ObjectId style)
{
    setPosition(position);
    setTextString(text);
    setTextStyle(style);
    setTag(tag);
}

Status Attribute::setAttributeFromBlock(const Matrix3d& blockTransform) { return transformText(blockTransform, true); }

Status Attribute::setAttributeFromBlock(const AttributeDefinition* definition, const Matrix3d& blockTransform)
{
    if (!definition)
        return Status::nullEntityPointer;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The definition's values are in block space, so both copies must come before the transform.
    // Each call starts afresh from the definition, and transforms do not pile up.
    copyTextFrom(*definition);
    copyAttributeFrom(*definition);
    return transformText(blockTransform, true);
}

bool Attribute::subWorldDraw(GiWorldDraw* wd) { return isInvisible() || Text::subWorldDraw(wd); }

void Attribute::subList() const
{
    Text::subList();
    EntityListing().text(L"Tag", tag()).text(L"Value", textString()).print();
}

Status Attribute::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    dxfOutTextGroups(filer);
    filer->writeString(100, L"AcDbAttribute");
    return dxfOutAttributeGroups(filer);
}

Status Attribute::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    // The null callback means that groups neither the text nor the attribute fields claim are
    // dropped.
    return dxfInAttributeGroups(filer, nullptr);
}

} // namespace cad
