#include "host/database/entities/AttributeDefinition.h"

#include "host/base/RxClass.h"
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

Status AttributeDefinition::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    dxfOutTextGroups(filer, false);
    filer->writeString(100, L"AcDbAttributeDefinition");
    filer->writeString(3, prompt_);
    return dxfOutAttributeGroups(filer);
}

Status AttributeDefinition::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    return dxfInAttributeGroups(filer, [this](const TypedValue& v) {
        if (v.code() == 3)
            prompt_ = v.asText();
    });
}

} // namespace cad
