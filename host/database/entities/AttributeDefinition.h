#pragma once

#include "host/database/entities/AttributeText.h"

namespace cad {

// An attribute definition inside a block definition: the tag, the prompt
// and the default value (the text string) of the attributes its references
// get. It shows its tag.
class CAD_API AttributeDefinition : public AttributeText {
    CAD_RX_DECLARE_MEMBERS(AttributeDefinition)
public:
    AttributeDefinition();
    AttributeDefinition(const Point3d& position, const std::wstring& defaultText, const std::wstring& tag,
                        const std::wstring& prompt, ObjectId style = ObjectId());

    const std::wstring& prompt() const { return prompt_; }
    Status setPrompt(const std::wstring& prompt);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    std::wstring displayString() const override { return tag(); }
    void subList() const override;

private:
    // Visits the definition's own drawing-file fields once (DxfField).
    template <class Self, class Visit> static void forEachDxfField(Self& self, const Visit& visit);

    std::wstring prompt_;
};

} // namespace cad
