/*
 * Adds a prompt to the shared attribute text and files it in DWG and DXF. The default value is the
 * text string itself, so the constructor and the listing use the text's own string for it. In both
 * formats the base class's values are handled first and the prompt after them.
 */
#include "host/database/entities/AttributeDefinition.h"

#include "host/base/RxClass.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/EntityListing.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(AttributeDefinition, AttributeText, L"ATTDEF", [] { return new AttributeDefinition(); })

AttributeDefinition::AttributeDefinition() = default;

AttributeDefinition::AttributeDefinition(const Point3d& position, const std::wstring& defaultText,
                                         const std::wstring& tag, const std::wstring& prompt, ObjectId style)
    : prompt_(prompt)
{
    setPosition(position);
    setTextString(defaultText);
    setTextStyle(style);
    // setTag refuses an empty tag or one with blanks; the definition then starts without a tag.
    setTag(tag);
}

Status AttributeDefinition::setPrompt(const std::wstring& prompt)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    prompt_ = prompt;
    return Status::ok;
}

void AttributeDefinition::subList() const
{
    Text::subList();
    EntityListing().text(L"Tag", tag()).text(L"Prompt", prompt_).text(L"Default", textString()).print();
}

Status AttributeDefinition::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = AttributeText::dwgOutFields(filer); s != Status::ok)
        return s;
    // The prompt follows all the AttributeText values, and dwgInFields reads in the same order; a
    // value added to one must be added at the same place in the other.
    filer->writeString(prompt_);
    return filer->filerStatus();
}

Status AttributeDefinition::dwgInFields(DwgFiler* filer)
{
    if (const Status s = AttributeText::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readString(&prompt_);
    return filer->filerStatus();
}

// One field list serves both directions: the writer sends each field in turn, while the reader is
// built anew for each incoming group and stores it in the field with the matching code.
template <class Self, class Visit> void AttributeDefinition::forEachDxfField(Self& self, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbAttributeDefinition"});
    visit(dxfField(3, self.prompt_));
}

Status AttributeDefinition::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    dxfOutTextGroups(filer);
    forEachDxfField(*this, DxfFieldWriter(filer));
    return dxfOutAttributeGroups(filer);
}

Status AttributeDefinition::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    // The callback sees only groups that the shared attribute fields did not take.
    return dxfInAttributeGroups(filer, [this](const TypedValue& v) { forEachDxfField(*this, DxfFieldReader(v)); });
}

} // namespace cad
