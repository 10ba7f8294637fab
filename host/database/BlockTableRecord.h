#pragma once

#include "host/base/TypedValue.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/SymbolTableRecord.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <unordered_set>

namespace cad {

class Entity;

// A block definition, or the model space / a paper space of a layout: an
// ordered list of owned entities and a base point.
class CAD_API BlockTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(BlockTableRecord)
public:
    static const wchar_t* const kModelSpace;  // "*Model_Space"
    static const wchar_t* const kPaperSpace;  // "*Paper_Space"

    // Appends a new entity (the record must be open for write). The entity
    // joins the database, keeps its layer and linetype or gets the current
    // ones when it has none, and stays open for write until closed.
    Status appendEntity(Entity* entity);
    Status appendEntity(ObjectId& id, Entity* entity);
    std::unique_ptr<BlockTableRecordIterator> newIterator(bool atBeginning = true, bool skipErased = true) const;
    ObjectIdArray entityIds(bool includeErased = false) const;
    std::size_t numEntities(bool includeErased = false) const;

    Point3d origin() const { return origin_; }
    void setOrigin(const Point3d& p) { assertWriteEnabled(); origin_ = p; }
    const std::wstring& comments() const { return comments_; }
    void setComments(const std::wstring& c) { assertWriteEnabled(); comments_ = c; }
    bool isLayout() const;
    ObjectId getLayoutId() const { return layoutId_; }
    void setLayoutId(ObjectId id) { assertWriteEnabled(); layoutId_ = id; }
    bool isModelSpace() const;
    bool isPaperSpace() const;
    bool isAnonymous() const;
    bool isFromExternalReference() const { return false; }
    bool explodable() const { return explodable_; }
    void setExplodable(bool on) { assertWriteEnabled(); explodable_ = on; }
    // 0: any scale, 1: uniform scale only.
    int blockScaling() const { return blockScaling_; }
    void setBlockScaling(int s) { assertWriteEnabled(); blockScaling_ = s; }
    int blockInsertUnits() const { return units_; }
    void setBlockInsertUnits(int u) { assertWriteEnabled(); units_ = u; }
    bool hasAttributeDefinitions() const;
    bool hasPreviewIcon() const { return !previewIcon_.empty(); }
    // The preview icon as a device-independent bitmap (header, colour table, bits).
    Status getPreviewIcon(ByteArray& icon) const;
    Status setPreviewIcon(const ByteArray& icon);
    // Block references that use this definition; with directOnly false also
    // those that use a block nesting it.
    Status getBlockReferenceIds(ObjectIdArray& ids, bool directOnly = true, bool forceValidity = false) const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

    // Host internals: block references register and unregister themselves.
    void addReference(ObjectId referenceId);
    void removeReference(ObjectId referenceId);
    // Drawing-file readers: appends an entity read from a file under its
    // handle (a new handle when it is null or taken), as it is.
    Status appendEntityFromFile(ObjectId& id, Entity* entity, Handle handle);
    // The handles of the BLOCK and ENDBLK entries of the drawing file, kept
    // so that saving again writes the same file.
    Handle blockBeginHandle() const { return beginHandle_; }
    Handle blockEndHandle() const { return endHandle_; }
    void setBlockFileHandles(Handle begin, Handle end) { beginHandle_ = begin; endHandle_ = end; }

private:
    Status appendOwned(ObjectId& id, Entity* entity, Handle handle);
    static bool filesEntityList(const DwgFiler* filer);

    ObjectIdArray entities_;
    ObjectIdArray references_;
    // The same ids, so that registering one of thousands of references to a
    // symbol does not search the list.
    std::unordered_set<ObjectId> referenceSet_;
    Point3d origin_;
    std::wstring comments_;
    ObjectId layoutId_;
    bool explodable_ = true;
    int blockScaling_ = 0;
    int units_ = 0;
    ByteArray previewIcon_;
    Handle beginHandle_, endHandle_;
};

} // namespace cad
