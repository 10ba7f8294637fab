/*
 * Keeps the entities of one block as an ordered list of ids, along with the ids of the references
 * to the block. Ordinary appends fill in a missing layer and linetype, while appends from a file
 * keep the entity as read and pass on its handle; both end in appendOwned. Erased entities stay in
 * the list, so the queries filter them out. The record is filed in binary and DXF form, and the
 * binary form leaves the entity list out for undo.
 */
#include "host/database/BlockTableRecord.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/IdListFiling.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>
#include <set>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(BlockTableRecord, SymbolTableRecord, L"BLOCK_RECORD", [] { return new BlockTableRecord(); })

const wchar_t* const BlockTableRecord::kModelSpace = L"*Model_Space";
// Also serves as a prefix: isPaperSpace accepts longer names that begin with it.
const wchar_t* const BlockTableRecord::kPaperSpace = L"*Paper_Space";

Status BlockTableRecord::appendEntity(Entity* entity)
{
    ObjectId id;
    return appendEntity(id, entity);
}

Status BlockTableRecord::appendEntity(ObjectId& id, Entity* entity)
{
    // Checked before the entity is touched, so one refused here keeps its layer and linetype. The
    // lines below dereference entity and db and rely on this check.
    if (const Status s = canAddOwned(entity, Status::nullEntityPointer); s != Status::ok)
        return s;
    Database* db = database();
    // Only a missing layer or linetype is replaced by the database's current one; a value already
    // set is kept.
    if (entity->layerId().isNull())
        entity->setLayer(db->clayer(), true, true);
    if (entity->linetypeId().isNull())
        entity->setLinetype(db->celtype());
    return appendOwned(id, entity, Handle());
}

// The id joins the list only after addOwned has succeeded, so a failed add leaves the list
// unchanged.
Status BlockTableRecord::appendOwned(ObjectId& id, Entity* entity, Handle handle)
{
    if (const Status s = addOwned(entity, id, handle); s != Status::ok)
        return s;
    assertWriteEnabled();
    entities_.push_back(id);
    return Status::ok;
}

std::unique_ptr<BlockTableRecordIterator> BlockTableRecord::newIterator(bool atBeginning, bool skipErased) const
{
    return std::make_unique<BlockTableRecordIterator>(entities_, atBeginning, skipErased);
}

ObjectIdArray BlockTableRecord::entityIds(bool includeErased) const
{
    if (includeErased)
        return entities_;
    ObjectIdArray out;
    out.reserve(entities_.size());
    for (const ObjectId& id : entities_)
        if (!id.isErased())
            out.push_back(id);
    return out;
}

// Leaving out erased entities means walking the whole list: with 5 ids, 2 of them erased, the
// result is 3, or 5 with includeErased.
std::size_t BlockTableRecord::numEntities(bool includeErased) const
{
    if (includeErased)
        return entities_.size();
    return static_cast<std::size_t>(std::count_if(entities_.begin(), entities_.end(),
                                                  [](const ObjectId& id) { return !id.isErased(); }));
}

bool BlockTableRecord::isModelSpace() const { return symbolNamesEqual(getName(), kModelSpace); }

bool BlockTableRecord::isPaperSpace() const
{
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    // "*Paper_Space3" passes, whereas isModelSpace needs the whole name to match.
    return symbolNameKey(getName()).rfind(symbolNameKey(kPaperSpace), 0) == 0;
}

// The name tests let a model or paper space count as a layout even while layoutId_ is null.
bool BlockTableRecord::isLayout() const { return !layoutId_.isNull() || isModelSpace() || isPaperSpace(); }

// "*U12" is anonymous, but "*Model_Space" is not, although it starts with a star too. The test for
// an empty name comes first because [0] needs a character.
bool BlockTableRecord::isAnonymous() const { return !getName().empty() && getName()[0] == L'*' && !isLayout(); }

bool BlockTableRecord::hasAttributeDefinitions() const
{
    const RxClass* attdef = RxClass::find(L"AttributeDefinition");
    // If the class is not registered, no entity can be recognised as an attribute definition.
    if (!attdef)
        return false;
    for (const ObjectId& id : entities_)
        if (!id.isErased() && id.objectClass() && id.objectClass()->isDerivedFrom(attdef))
            return true;
    return false;
}

Status BlockTableRecord::getPreviewIcon(ByteArray& icon) const
{
    icon = previewIcon_;
    // icon has been overwritten by now, so the caller gets an empty array along with keyNotFound.
    return previewIcon_.empty() ? Status::keyNotFound : Status::ok;
}

Status BlockTableRecord::setPreviewIcon(const ByteArray& icon)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    previewIcon_ = icon;
    return Status::ok;
}

// Walks outward from this block with a stack. If this block is inserted in B, and B in model
// space, directOnly gives just the reference inside B; otherwise the reference to B in model space
// is added. The last parameter is ignored.
Status BlockTableRecord::getBlockReferenceIds(ObjectIdArray& ids, bool directOnly, bool) const
{
    ids.clear();
    // Starts with this block, so each definition is visited once and the walk ends even if blocks
    // refer to each other in a circle.
    std::set<ObjectId> seenBlocks{objectId()};
    std::vector<const BlockTableRecord*> pending{this};
    while (!pending.empty()) {
        const BlockTableRecord* block = pending.back();
        pending.pop_back();
        for (const ObjectId& ref : block->references_) {
            if (ref.isErased() || !ref.isValid())
                continue;
            ids.push_back(ref);
            if (directOnly)
                continue;
            // A reference inside another block definition makes that
            // definition's references indirect references of this one.
            const ObjectId owner = ref.object() ? ref.object()->ownerId() : ObjectId();
            auto* ownerBlock = BlockTableRecord::cast(owner.object());
            // A layout ends the path, so only ordinary definitions are followed. insert comes last
            // and reports false for a block already seen.
            if (ownerBlock && !ownerBlock->isLayout() && seenBlocks.insert(owner).second)
                pending.push_back(ownerBlock);
        }
    }
    return Status::ok;
}

void BlockTableRecord::addReference(ObjectId referenceId)
{
    // The set finds duplicates quickly, while the vector keeps the order of arrival; both must
    // change together.
    if (referenceSet_.insert(referenceId).second)
        references_.push_back(referenceId);
}

void BlockTableRecord::removeReference(ObjectId referenceId)
{
    if (referenceSet_.erase(referenceId))
        std::erase(references_, referenceId);
}

// Entities only ever join a block at its end, and one appended in an undo
// group is erased when the group is undone, so the list needs no keeping for
// undo: an undone entity stays in it, erased, where redo finds it again.
// Keeping the list would copy every entity's id each time a command first
// appends to model space.
bool BlockTableRecord::filesEntityList(const DwgFiler* filer) { return filer->filerType() != FilerType::undo; }

Status BlockTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint3d(origin_);
    filer->writeString(comments_);
    filer->writeSoftPointerId(layoutId_);
    filer->writeBool(explodable_);
    filer->writeInt16(static_cast<std::int16_t>(blockScaling_));
    filer->writeInt16(static_cast<std::int16_t>(units_));
    filer->writeBytes(previewIcon_);
    // The list comes last, so undo data simply ends here. dwgInFields makes the same test, or the
    // two would disagree about what follows.
    if (!filesEntityList(filer))
        return Status::ok;
    return writeIdList(filer, entities_, &DwgFiler::writeHardOwnershipId);
}

Status BlockTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = SymbolTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    // blockScaling_ and units_ are filed as 16-bit values, so they are read into locals of that
    // size first.
    std::int16_t scaling = 0, units = 0;
    filer->readPoint3d(&origin_);
    filer->readString(&comments_);
    filer->readSoftPointerId(&layoutId_);
    filer->readBool(&explodable_);
    filer->readInt16(&scaling);
    filer->readInt16(&units);
    filer->readBytes(&previewIcon_);
    // When undo data is read, entities_ keeps its present contents.
    if (filesEntityList(filer)) {
        if (const Status s = readIdList(filer, entities_, &DwgFiler::readHardOwnershipId); s != Status::ok)
            return s;
    }
    blockScaling_ = scaling;
    units_ = units;
    return Status::ok;
}

} // namespace cad

namespace cad {

// Unlike appendEntity, fills in no layer or linetype and passes on the handle from the file. A
// null entity is reported ahead of a missing database.
Status BlockTableRecord::appendEntityFromFile(ObjectId& id, Entity* entity, Handle handle)
{
    if (!entity || !database())
        return entity ? Status::notInDatabase : Status::nullEntityPointer;
    return appendOwned(id, entity, handle);
}

// Origin, comments and entity ids are not written here, although dwgOutFields files them.
Status BlockTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    filer->writeString(100, L"AcDbBlockTableRecord");
    filer->writeString(2, getName());
    filer->writeObjectId(340, layoutId_);
    filer->writeInt16(70, static_cast<std::int16_t>(units_));
    filer->writeInt16(280, explodable_ ? 1 : 0);
    filer->writeInt16(281, static_cast<std::int16_t>(blockScaling_));
    if (!previewIcon_.empty())
        filer->writeBytes(310, previewIcon_);
    return filer->filerStatus();
}

Status BlockTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbBlockTableRecord");
    ByteArray icon;
    TypedValue v;
    // Items are matched by group code, so their order does not matter, and unknown codes are
    // skipped. A failed read ends the loop.
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 2: setNameFromFile(v.asText()); break;
        case 340: layoutId_ = v.asId(); break;
        case 70: units_ = static_cast<int>(v.asInt()); break;
        case 280: explodable_ = v.asInt() != 0; break;
        case 281: blockScaling_ = static_cast<int>(v.asInt()); break;
        // The icon may be split over several 310 items, which are joined in order: pieces of 127
        // and 40 bytes give 167.
        case 310: icon.insert(icon.end(), v.asBinary().begin(), v.asBinary().end()); break;
        default: break;
        }
    }
    assertWriteEnabled();
    // Replaces the old icon as a whole, so an object without any 310 item ends up with none.
    previewIcon_ = std::move(icon);
    return filer->filerStatus();
}

} // namespace cad
