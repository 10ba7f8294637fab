// Block definitions, block files and references as whole entities.
#include "common/drawing/CBlockUtil.h"

#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/BlockSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/DeviceIndependentBitmap.h"
#include "common/drawing/DrawingSupport.h"
#include "common/geometry/CGePointUtil.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/IdMapping.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/platform/Format.h"

using block_support::ForEachAttribute;
using block_support::ReadDrawing;
using drawing_support::DatabaseOrWorking;

namespace {

// Looks a definition up by name. The id is null for a null database, a table that does not open or
// a name that is not there, and the callers take a null id as "no such block".
cad::ObjectId BlockIdIn(const cad::Database* db, const std::wstring& name)
{
    // GetBlockSize passes the side database without checking it, so a failed read arrives here as
    // null.
    if (!db)
        return cad::ObjectId();
    cad::ObjectGuard<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::forRead);
    return table ? table->getAt(name) : cad::ObjectId();
}

// The format must hold exactly one %d, which takes the status as a number.
void ShowStatusMessage(const wchar_t* format, cad::Status status, const std::wstring& notDone)
{
    CRefusalUtil::ShowBox(cad::format(format, static_cast<int>(status)), notDone);
}

// A new reference at the point with the rotation and a uniform scale; null
// when the id is no block definition.
cad::BlockReference* NewReference(const cad::ObjectId& blkDefId, const cad::Point3d& point, double scale,
                                  double rotation)
{
    // The guard is a temporary that only proves the id opens as a definition; it is closed again
    // before the reference is built.
    if (!cad::ObjectGuard<cad::BlockTableRecord>(blkDefId, cad::OpenMode::forRead))
        return nullptr;
    auto* reference = new cad::BlockReference(point, blkDefId);
    reference->setScaleFactors(cad::Scale3d(scale));
    reference->setRotation(rotation);
    return reference;
}

void PostToWorkingModelSpace(cad::Entity* entity)
{
    CDwgDatabaseUtil::PostToModelSpace(entity, nullptr, cad::workingDatabase());
}

// A text standing for an attribute when a reference is exploded.
cad::Text* TextOfAttribute(const cad::Attribute& attribute, const cad::BlockReference& reference)
{
    auto* text = new cad::Text(attribute.position(), attribute.textString(), attribute.textStyle(),
                               attribute.height(), attribute.rotation());
    // The general properties come from the reference, not from the attribute, so the text looks
    // like part of the exploded block.
    text->setPropertiesFrom(&reference);
    text->setHorizontalMode(attribute.horizontalMode());
    text->setVerticalMode(attribute.verticalMode());
    text->setPosition(attribute.position());
    // Left-justified text is placed by its position and otherwise justified text by its alignment
    // point, so both are carried over.
    text->setAlignmentPoint(attribute.alignmentPoint());
    return text;
}

} // namespace

CBlockUtil::~CBlockUtil() = default;

// Looks in the working drawing only. InsertBlockRefFromOtherDwg relies on this, as that is the
// drawing it inserts into.
bool CBlockUtil::Exist(const std::wstring& strBlockName)
{
    return !BlockIdIn(cad::workingDatabase(), strBlockName).isNull();
}

cad::ObjectId CBlockUtil::GetBlkDefId(const std::wstring& strBlockName, cad::Database* pDb)
{
    return BlockIdIn(pDb, strBlockName);
}

// Takes the id of a reference, unlike the overload of GetBlkDefName that takes the id of a
// definition. Null when the id does not open as a reference.
cad::ObjectId CBlockUtil::GetBlkDefId(const cad::ObjectId& blkRefId)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    return reference ? reference->blockTableRecord() : cad::ObjectId();
}

std::wstring CBlockUtil::GetBlkDefName(const cad::BlockReference* pBlkRef)
{
    return pBlkRef ? GetBlkDefName(pBlkRef->blockTableRecord()) : std::wstring();
}

std::wstring CBlockUtil::GetBlkDefName(const cad::ObjectId& blkDefId)
{
    cad::ObjectGuard<cad::BlockTableRecord> block(blkDefId, cad::OpenMode::forRead);
    return block ? block->getName() : std::wstring();
}

void CBlockUtil::GetBlkDefList(cad::ObjectIdArray& blkDefIds, cad::Database* pDb)
{
    // Cleared before the null check, so a null database gives an empty list rather than the
    // caller's old ids.
    blkDefIds.clear();
    if (!pDb)
        return;
    drawing_support::ForEachRecord<cad::BlockTableRecord>(pDb->blockTableId(), [&](const cad::BlockTableRecord& block) {
        // A leading asterisk marks the layout spaces and anonymous blocks: "*Model_Space" and
        // "*U12" are left out, "DOOR" is kept.
        if (!block.getName().starts_with(L"*"))
            blkDefIds.push_back(block.objectId());
    });
}

void CBlockUtil::GetBlkDefList(std::vector<std::wstring>& blkDefNames, cad::Database* pDb)
{
    blkDefNames.clear();
    cad::ObjectIdArray ids;
    GetBlkDefList(ids, pDb);
    // One name is added per id, so the names match the list of the other overload index for index,
    // provided the table has not changed in between.
    for (const cad::ObjectId& id : ids)
        blkDefNames.push_back(GetBlkDefName(id));
}

// Makes a definition from entities not yet in a database and returns its id. A name already in use
// is refused with a null id; nothing is merged into or replaced in the existing definition.
cad::ObjectId CBlockUtil::AddBlockDef(const std::wstring& strBlockName, std::vector<cad::Entity*> entities,
                                      cad::Database* pDb)
{
    if (!pDb)
        return cad::ObjectId();
    cad::ObjectGuard<cad::BlockTable> table(pDb->blockTableId(), cad::OpenMode::forWrite);
    if (!table || table->has(strBlockName))
        return cad::ObjectId();
    auto* block = new cad::BlockTableRecord();
    cad::ObjectId blockId;
    // The name is set before the record is added, because the table files it by name. If either
    // step fails, no table owns the record and it is deleted here; once added it belongs to the
    // database and may only be closed.
    if (block->setName(strBlockName) != cad::Status::ok || table->add(blockId, block) != cad::Status::ok) {
        delete block;
        return cad::ObjectId();
    }
    // Null pointers are passed over. An appended entity belongs to the database, so it is closed
    // and not deleted, and the caller must not use its pointer as an open object afterwards.
    for (cad::Entity* entity : entities)
        if (entity && block->appendEntity(entity) == cad::Status::ok)
            entity->close();
    block->close();
    return blockId;
}

// Adds to extents instead of replacing them, so that a caller can gather several definitions. With
// extents of (0,0) to (10,5) and a block of (8,0) to (20,3), the result is (0,0) to (20,5).
// GetBlkRefExtent, by contrast, overwrites what it is given.
void CBlockUtil::GetBlkDefExtent(const cad::BlockTableRecord* pBlkDef, cad::Extents3d& extents)
{
    if (!pBlkDef)
        return;
    // The renderer's box is preferred. Only when it is empty are the boxes of the single entities
    // joined, leaving out those that do not open or have no extents.
    const cad::Extents3d blockExtents = cad::DrawingRenderer::blockExtents(pBlkDef->objectId());
    if (!blockExtents.isEmpty()) {
        extents.addExt(blockExtents);
        return;
    }
    for (const cad::ObjectId& id : pBlkDef->entityIds()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d own;
        if (entity && entity->getGeomExtents(own) == cad::Status::ok)
            extents.addExt(own);
    }
}

void CBlockUtil::GetBlkDefExtent(const cad::ObjectId& blkDefId, cad::Extents3d& extents)
{
    cad::ObjectGuard<cad::BlockTableRecord> block(blkDefId, cad::OpenMode::forRead);
    if (block)
        GetBlkDefExtent(block.object(), extents);
}

// Measures a block inside a file without bringing it into the working drawing: the side database
// is deleted on return. When the answer is false, dHeight and dWidth keep the values the caller
// gave them.
bool CBlockUtil::GetBlockSize(const std::wstring& strFile, const std::wstring& strBlockName, double& dHeight,
                              double& dWidth)
{
    cad::Status status;
    const block_support::SideDatabase side = ReadDrawing(strFile, cad::FileShareMode::denyNone, status);
    const cad::ObjectId blockId = BlockIdIn(side.get(), strBlockName);
    if (blockId.isNull())
        return false;
    const cad::Extents3d extents = cad::DrawingRenderer::blockExtents(blockId);
    if (extents.isEmpty())
        return false;
    // The size is a difference of corners, so the base point of the block does not matter: a box
    // of (-5,0) to (15,8) gives a height of 8 and a width of 20.
    dHeight = extents.maxPoint().y - extents.minPoint().y;
    dWidth = extents.maxPoint().x - extents.minPoint().x;
    return true;
}

cad::Bitmap CBlockUtil::BlockIconToBMP(const cad::ObjectId& blkDefId)
{
    cad::ObjectGuard<cad::BlockTableRecord> block(blkDefId, cad::OpenMode::forRead);
    cad::ByteArray icon;
    // The tests run from left to right, so the icon is fetched only from an open definition that
    // says it has one. Otherwise the answer is an empty bitmap.
    if (!block || !block->hasPreviewIcon() || block->getPreviewIcon(icon) != cad::Status::ok)
        return cad::Bitmap();
    return block_support::DecodeDeviceIndependentBitmap(icon);
}

// Makes the whole drawing in the file the definition strBlockName; the file need not hold a block
// of that name. CopyBlockDefFromOtherDwg differs in that it takes one named block out of the file.
cad::ObjectId CBlockUtil::InsertDwgBlockDef(const std::wstring& strFile, const std::wstring& strBlockName,
                                            bool bOverwrite, cad::Database* pDb)
{
    // Kept for the early returns below: with bOverwrite set and a file that is missing or
    // unreadable, the old definition stays and its id is returned.
    const cad::ObjectId existing = GetBlkDefId(strBlockName, pDb);
    if (!pDb || (!existing.isNull() && !bOverwrite))
        return existing;
    if (!CFileUtil::Exist(strFile)) {
        CRefusalUtil::ShowBox(L"CBlockUtil::InsertDwgBlockDef函数, 未找到指定的图块文件.",
                              L"the block " + strBlockName + L" was not inserted: " + strFile + L" does not exist");
        return existing;
    }
    cad::Status status;
    const block_support::SideDatabase side = ReadDrawing(strFile, cad::FileShareMode::denyNone, status);
    if (!side) {
        ShowStatusMessage(L"CBlockUtil::InsertDwgBlockDef函数, readDwgFile失败:%d.", status,
                          L"the block " + strBlockName + L" was not inserted: " + strFile + L" could not be read");
        return existing;
    }
    cad::ObjectId blockId;
    // The side database is still owned here after the insert and is deleted on return.
    status = pDb->insert(blockId, strBlockName, side.get(), true);
    if (status != cad::Status::ok)
        ShowStatusMessage(L"CBlockUtil::InsertDwgBlockDef函数, insert失败:%d.", status,
                          L"the block " + strBlockName + L" was not inserted from " + strFile);
    return blockId;
}

// Copies one named block in two steps: wblock writes it into a database of its own, and that
// database is then inserted into the working drawing as a definition of the same name.
cad::ObjectId CBlockUtil::CopyBlockDefFromOtherDwg(const std::wstring& strFile, const std::wstring& strBlockName)
{
    cad::Database* target = cad::workingDatabase();
    cad::Status status;
    block_support::SideDatabase side = ReadDrawing(strFile, cad::FileShareMode::denyNone, status);
    if (!side) {
        CRefusalUtil::Print(cad::format(L"\n读入dwg图形错误, 图形名称: %s", strFile.c_str()),
                            L"the block " + strBlockName + L" was not copied: " + strFile + L" could not be read");
        return cad::ObjectId();
    }
    const cad::ObjectId blockId = BlockIdIn(side.get(), strBlockName);
    cad::Database* written = nullptr;
    // The order matters: side is used only after blockId proves the block is there, and the target
    // is checked before the work of wblock is done.
    if (blockId.isNull() || !target || side->wblock(written, blockId) != cad::Status::ok)
        return cad::ObjectId();
    // The database made by wblock belongs to the caller, so it is given an owner at once. The
    // source drawing is no longer needed and is released before the insert.
    const block_support::SideDatabase block(written);
    side.reset();
    cad::ObjectId copiedId;
    target->insert(copiedId, strBlockName, block.get(), true);
    return copiedId;
}

cad::ObjectId CBlockUtil::InsertBlockRef(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert,
                                         double dRotation, const wchar_t* szLayerName, cad::Database* pDb)
{
    return InsertBlockRef(blkDefId, ptInsert, 1.0, dRotation, szLayerName, pDb);
}

// Gives the reference no attributes, even when the definition has attribute definitions;
// InsertBlockRefWithAttribute is the one that adds them.
cad::ObjectId CBlockUtil::InsertBlockRef(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert, double dScale,
                                         double dRotation, const wchar_t* szLayerName, cad::Database* pDb)
{
    return CDwgDatabaseUtil::PostToModelSpace(NewReference(blkDefId, ptInsert, dScale, dRotation), szLayerName, pDb);
}

cad::ObjectId CBlockUtil::InsertBlockRefWithAttribute(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert,
                                                      double dScale, double dRotation, const wchar_t* szLayerName,
                                                      cad::Database* pDb)
{
    cad::BlockReference* reference = NewReference(blkDefId, ptInsert, dScale, dRotation);
    if (!reference)
        return cad::ObjectId();
    // The layer is set before AppendAllAttribute runs, so the reference already has it when its
    // attributes are made. A layer that does not exist in the target database is not set here.
    if (szLayerName && CLayerUtil::Exist(szLayerName, DatabaseOrWorking(pDb)))
        reference->setLayer(CLayerUtil::GetLayerId(szLayerName, DatabaseOrWorking(pDb)));
    AppendAllAttribute(reference);
    return CDwgDatabaseUtil::PostToModelSpace(reference, szLayerName, pDb);
}

// The reference is not in a database yet and belongs to the caller, who must post or delete it.
// Null when blkDefId is no block definition.
cad::BlockReference* CBlockUtil::NewBlockRefWithAttribute(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert,
                                                          double dScale, double dRotation)
{
    cad::BlockReference* reference = NewReference(blkDefId, ptInsert, dScale, dRotation);
    if (reference)
        AppendAllAttribute(reference);
    return reference;
}

cad::ObjectId CBlockUtil::InsertDwgBlockRef(const std::wstring& strFile, const std::wstring& strBlockName,
                                            const cad::Point3d& ptInsert, double dScale, double dRotation,
                                            const wchar_t* szLayerName, cad::Database* pDb)
{
    // Settled once at the start, so that the definition is looked up, inserted and referenced in
    // the same database.
    pDb = DatabaseOrWorking(pDb);
    cad::ObjectId blockId = GetBlkDefId(strBlockName, pDb);
    // The file is read only when the definition is missing; an existing one is used as it is,
    // without comparing it with the file. Unlike InsertDwgBlockDef, a missing or unreadable file
    // shows no message here and ends in a null id.
    if (blockId.isNull() && pDb && CFileUtil::Exist(strFile)) {
        cad::Status status;
        const block_support::SideDatabase side = ReadDrawing(strFile, cad::FileShareMode::denyWrite, status);
        if (side)
            pDb->insert(blockId, strBlockName, side.get(), true);
    }
    return blockId.isNull() ? cad::ObjectId() : InsertBlockRef(blockId, ptInsert, dScale, dRotation, szLayerName, pDb);
}

cad::ObjectId CBlockUtil::InsertBlockRefFromOtherDwg(const std::wstring& strFile, const std::wstring& strBlockName,
                                                     const cad::Point3d& ptInsert, double dRotation,
                                                     const wchar_t* szLayerName)
{
    // A definition already in the working drawing wins and the file is not opened. Otherwise the
    // file must hold a block of that name, as the copy looks for it there.
    const cad::ObjectId blockId = Exist(strBlockName) ? GetBlkDefId(strBlockName, cad::workingDatabase())
                                                      : CopyBlockDefFromOtherDwg(strFile, strBlockName);
    return blockId.isNull() ? cad::ObjectId()
                            : InsertBlockRef(blockId, ptInsert, dRotation, szLayerName, cad::workingDatabase());
}

cad::ObjectId CBlockUtil::CloneBlockRefWithAttribute(const cad::BlockReference* pBlkRef)
{
    // Cloning works on ids and an owner, so a reference that is only in memory cannot be cloned
    // this way.
    if (!pBlkRef || !pBlkRef->database())
        return cad::ObjectId();
    cad::IdMapping mapping;
    // The clone gets the same owner as the original, so it lands in the same space and at the same
    // place.
    pBlkRef->database()->deepCloneObjects({pBlkRef->objectId()}, pBlkRef->ownerId(), mapping);
    cad::ObjectId cloneId;
    // The mapping can also list objects that came along, such as attributes, and ids that were not
    // cloned. Opening each cloned id as a block reference picks out the new reference.
    for (const cad::IdPair& pair : mapping.pairs()) {
        if (!pair.isCloned)
            continue;
        cad::ObjectGuard<cad::BlockReference> clone(pair.value, cad::OpenMode::forRead);
        if (clone)
            cloneId = pair.value;
    }
    return cloneId;
}

void CBlockUtil::SetScaleFactor(cad::BlockReference* pBlkRef, double dScale)
{
    SetScaleFactor(pBlkRef, dScale, dScale, dScale);
}

void CBlockUtil::SetScaleFactor(cad::BlockReference* pBlkRef, double dScaleX, double dScaleY, double dScaleZ)
{
    if (pBlkRef)
        pBlkRef->setScaleFactors(cad::Scale3d(dScaleX, dScaleY, dScaleZ));
}

bool CBlockUtil::SetScaleFactor(const cad::ObjectId& blkRefId, double dScale)
{
    return SetScaleFactor(blkRefId, dScale, dScale, dScale);
}

// False when the id does not open for write as a reference; the factors are then left alone.
bool CBlockUtil::SetScaleFactor(const cad::ObjectId& blkRefId, double dScaleX, double dScaleY, double dScaleZ)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forWrite);
    if (!reference)
        return false;
    SetScaleFactor(reference.object(), dScaleX, dScaleY, dScaleZ);
    return true;
}

cad::Point3d CBlockUtil::GetInsertPoint(const cad::ObjectId& blkRefId)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    // A reference that does not open gives a default point, so a caller who must tell the two
    // apart has to check the id first.
    return reference ? reference->position() : cad::Point3d();
}

void CBlockUtil::SetCenterPoint(cad::BlockReference* pBlkRef, const cad::Point3d& ptCenter)
{
    if (!pBlkRef)
        return;
    cad::Extents3d extents;
    GetBlkRefExtent(pBlkRef, extents);
    // Without extents there is no middle to move from, so the reference stays where it is.
    if (extents.isEmpty())
        return;
    // The shift runs from the middle of the box to ptCenter: a box of (0,0) to (10,4) has its
    // middle at (5,2), so a centre of (20,10) moves the reference by (15,8). The z of ptCenter is
    // not used; the shift in z takes the insertion point to height 0.
    const cad::Point3d middle = CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
    // Moved rather than given a new position, so that the attributes come
    // along.
    pBlkRef->transformBy(cad::Matrix3d::translation(
        cad::Vector3d(ptCenter.x - middle.x, ptCenter.y - middle.y, -pBlkRef->position().z)));
}

void CBlockUtil::SetCenterPoint(const cad::ObjectId& blkRefId, const cad::Point3d& ptCenter)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forWrite);
    if (reference)
        SetCenterPoint(reference.object(), ptCenter);
}

// Replaces extents with the box of the reference and its attributes. The host's own answer is used
// when it gives one; otherwise the box is put together from the definition and the attributes.
void CBlockUtil::GetBlkRefExtent(const cad::BlockReference* pBlkRef, cad::Extents3d& extents)
{
    if (!pBlkRef)
        return;
    cad::Extents3d own;
    if (pBlkRef->getGeomExtents(own) == cad::Status::ok) {
        extents = own;
        return;
    }
    // The block transform takes the definition's origin to the insertion
    // point already.
    cad::Extents3d definition;
    GetBlkDefExtent(pBlkRef->blockTableRecord(), definition);
    // An empty box has no corners to transform, so it is replaced by a fresh one that the
    // attributes can still extend.
    extents = definition.isEmpty() ? cad::Extents3d() : definition.transformBy(pBlkRef->blockTransform());
    // Attributes belong to the reference and already lie in its coordinates, so their boxes are
    // added after the block transform and not put through it.
    ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
        cad::Extents3d box;
        if (attribute.getGeomExtents(box) == cad::Status::ok)
            extents.addExt(box);
        return true;
    });
}

void CBlockUtil::GetBlkRefExtent(const cad::ObjectId& blkRefId, cad::Extents3d& extents)
{
    // An id that does not open leaves extents as the caller passed them.
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    if (reference)
        GetBlkRefExtent(reference.object(), extents);
}

// Posts the parts of the reference to the model space of the working drawing, whatever space the
// reference is in. The reference itself is not erased; a caller who wants it gone must do that.
void CBlockUtil::ExplodeBlockRefWithAttribute(const cad::BlockReference* pBlkRef, bool bAttributeToText)
{
    if (!pBlkRef)
        return;
    if (bAttributeToText)
        ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
            // Invisible attributes get no text, so exploding does not bring hidden values into
            // view.
            if (!attribute.isInvisible())
                PostToWorkingModelSpace(TextOfAttribute(attribute, *pBlkRef));
            return true;
        });
    cad::EntityArray pieces;
    if (pBlkRef->explode(pieces) != cad::Status::ok)
        return;
    // The pieces are new entities owned here, so each one is either posted or deleted.
    for (cad::Entity* piece : pieces) {
        // Exploding gives attribute definitions, which show tags instead of values. They are
        // dropped when the texts made above stand in for them, and posted like other pieces when
        // bAttributeToText is false.
        if (bAttributeToText && cad::AttributeDefinition::cast(piece))
            delete piece;
        else
            PostToWorkingModelSpace(piece);
    }
}

void CBlockUtil::ExplodeAllBlkRef(cad::Database* pDb)
{
    if (pDb)
        pDb->explodeAllBlockReferences();
}
