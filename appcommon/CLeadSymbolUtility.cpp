/*
 * Inserts lead symbols as scaled block references and offers readers over the model space.
 * Insertion runs from the kind to a file and block name, then to a definition found or imported in
 * the target drawing, and last to a reference given that drawing's scale and layer. The readers
 * decide through the pointer overload of GetLeadSymbolData, so testing, selection and point
 * collection all follow its answer. Nothing is kept between calls.
 */
#include "appcommon/CLeadSymbolUtility.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CEntityUtility.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"

namespace lead_symbols {

struct BlockOfKind {
    const wchar_t* file;
    const wchar_t* name;
};

// The default case takes every kind except 0 and 1, so 2 and a stray -1 both give
// LeadSymbol_FromTo and there is no failure result to test for.
BlockOfKind BlockFor(int kind)
{
    switch (kind) {
    case 0: return {L"LeadSymbol\\From.dwg", L"LeadSymbol_From"};
    case 1: return {L"LeadSymbol\\To.dwg", L"LeadSymbol_To"};
    default: return {L"LeadSymbol\\FromTo.dwg", L"LeadSymbol_FromTo"};
    }
}

// The look-up by name comes first, so a definition already in the drawing is used as it stands and
// its file is not read. The file part has no leading separator, so the block directory has to
// supply it. The result can be null.
cad::ObjectId BlockIdIn(int kind, cad::Database* db)
{
    const BlockOfKind block = BlockFor(kind);
    const cad::ObjectId existing = CBlockUtil::GetBlkDefId(block.name, db);
    if (!existing.isNull())
        return existing;
    return CBlockUtil::InsertDwgBlockDef(CAppDirectoryUtility::GetBlockDirectory() + block.file, block.name, false,
                                         db);
}

// The drawing is at 1:n; a record without a usable scale counts as 1:1.
int InformationScaleOf(cad::Database* db)
{
    // Both start at 1, the value that stands for a drawing without a scale. The label scale is
    // there because GetScale delivers the two together.
    int infoScale = 1, labelScale = 1;
    CDwgScaleUtil::GetScale(infoScale, labelScale, db);
    // InsertLeadSymbol divides by this value: 0 would give an infinite scale and a negative number
    // a mirrored symbol.
    return infoScale > 0 ? infoScale : 1;
}

// The layer of the entity type "引线符号", made with colour 7 when the
// drawing lacks it.
const wchar_t* const kLeadSymbolLayer = L"引线符号";
constexpr int kLeadSymbolLayerColor = 7;

// The call sits in the argument list of InsertBlockRef, so the layer is in the drawing before the
// reference is put on it.
const wchar_t* LeadSymbolLayer(cad::Database* db)
{
    CLayerUtil::Add(kLeadSymbolLayer, kLeadSymbolLayerColor, db);
    return kLeadSymbolLayer;
}

} // namespace lead_symbols

CLeadSymbolUtility::~CLeadSymbolUtility() = default;

cad::ObjectId CLeadSymbolUtility::GetLeadSymbolBlockId(int kind)
{
    return lead_symbols::BlockIdIn(kind, cad::workingDatabase());
}

cad::ObjectId CLeadSymbolUtility::InsertLeadSymbol(const CLeadSymbolData& data, double x, double y,
                                                   cad::Database* db)
{
    // The null case is settled once, so that block, scale and layer all belong to the same
    // drawing.
    cad::Database* target = db ? db : cad::workingDatabase();
    // The block is had in the drawing the reference goes into: a reference
    // to another drawing's definition would be broken.
    const cad::ObjectId blockId = lead_symbols::BlockIdIn(data.m_nKind, target);
    // This leaves before the layer is added and before a reference is attempted.
    if (blockId.isNull())
        return cad::ObjectId();
    // The elevation becomes the z of the insertion point. A drawing at 1:100 gives the scale 1.0 /
    // 100 = 0.01; the 1.0 matters, as an integer division would give 0.
    const cad::ObjectId id =
        CBlockUtil::InsertBlockRef(blockId, cad::Point3d(x, y, data.m_dElevation),
                                   1.0 / lead_symbols::InformationScaleOf(target), 0.0,
                                   lead_symbols::LeadSymbolLayer(target), target);
    // Opening the new id is the test that the insertion worked. On failure the user gets a message
    // and the caller still receives the id as InsertBlockRef gave it.
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forWrite);
    if (!reference)
        CRefusalUtil::Print(L"\n引线符号未找到, 插入失败.", L"the lead symbol was not inserted: its block was refused");
    return id;
}

cad::Point3d CLeadSymbolUtility::GetLeadSymbolPosition(const cad::Entity* entity)
{
    // The cast gives null for an entity of another class. The origin returned then looks the same
    // as a reference placed at the origin, so callers that care must check the class first.
    const auto* reference = cad::BlockReference::cast(entity);
    return reference ? reference->position() : cad::Point3d();
}

cad::Point3d CLeadSymbolUtility::GetLeadSymbolPoint(const cad::Entity* entity)
{
    return GetLeadSymbolPosition(entity);
}

bool CLeadSymbolUtility::IsLeadSymbol(const cad::Entity* entity)
{
    // The data is filled only to satisfy the call and then dropped; the class test comes first, so
    // other entities never reach the reader.
    CLeadSymbolData data;
    return cad::BlockReference::cast(entity) && GetLeadSymbolData(entity, data);
}

bool CLeadSymbolUtility::SelectLeadSymbols(cad::ObjectIdArray& ids)
{
    // Clearing before the model space is read means that a failure also leaves an empty list, not
    // the ids of an earlier call.
    ids.clear();
    cad::ObjectIdArray entities;
    if (!CEntityUtility::GetModelSpaceEntityIds(entities, nullptr))
        return false;
    for (const cad::ObjectId& id : entities) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && IsLeadSymbol(entity.object()))
            ids.push_back(id);
    }
    return !ids.empty();
}

bool CLeadSymbolUtility::GetLeadSymbolPoints(cad::Point3dArray& points, std::vector<double>& elevations)
{
    cad::ObjectIdArray ids;
    // The answer can be ignored, because an empty list skips the loop and leaves the result false.
    SelectLeadSymbols(ids);
    bool any = false;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        CLeadSymbolData data;
        if (!entity || !GetLeadSymbolData(entity.object(), data))
            continue;
        // Position and elevation are added in the same pass, so the two lists stay in step if they
        // had equal lengths on entry.
        points.push_back(GetLeadSymbolPoint(entity.object()));
        elevations.push_back(data.m_dElevation);
        any = true;
    }
    return any;
}

bool CLeadSymbolUtility::GetLeadSymbolData(const cad::Entity*, CLeadSymbolData&)
{
    return false;
}

bool CLeadSymbolUtility::GetLeadSymbolData(const cad::ObjectId& id, CLeadSymbolData& data)
{
    // A false answer covers both an entity that did not open and one without data.
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && GetLeadSymbolData(entity.object(), data);
}

bool CLeadSymbolUtility::SetLeadSymbolData(cad::Entity*, const CLeadSymbolData&)
{
    return false;
}

bool CLeadSymbolUtility::SetLeadSymbolData(const cad::ObjectId& id, const CLeadSymbolData& data)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    return entity && SetLeadSymbolData(entity.object(), data);
}
