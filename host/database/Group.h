#pragma once

#include "host/database/DbObject.h"

namespace cad {

// A named or anonymous set of entities, kept in the group dictionary.
class CAD_API Group : public DbObject {
    CAD_RX_DECLARE_MEMBERS(Group)
public:
    Group() = default;
    explicit Group(const std::wstring& description, bool selectable = true)
        : description_(description), selectable_(selectable) {}

    // The key of the group in its dictionary ("" before it is added).
    std::wstring name() const;
    Status setName(const std::wstring& name);
    const std::wstring& description() const { return description_; }
    void setDescription(const std::wstring& d) { assertWriteEnabled(); description_ = d; }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool on) { assertWriteEnabled(); selectable_ = on; }
    bool isAnonymous() const;
    void setAnonymous() { assertWriteEnabled(); anonymous_ = true; }

    Status append(ObjectId id);
    Status append(const ObjectIdArray& ids);
    Status prepend(ObjectId id);
    Status insertAt(std::size_t index, ObjectId id);
    Status remove(ObjectId id);
    Status removeAt(std::size_t index);
    Status clear();
    bool has(ObjectId id) const;
    std::size_t numEntities() const;
    // The members that are not erased, in order.
    ObjectIdArray allEntityIds() const;
    Status allEntityIds(ObjectIdArray& ids) const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    std::wstring description_;
    bool selectable_ = true;
    bool anonymous_ = false;
    ObjectIdArray entities_;
};

} // namespace cad
