// Reaching the drawing, selecting and asking for input.

#include "appcommon/CEntityUtility.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Curve.h"
#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Xrecord.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/ObjectIterator.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/Views.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace entity_access {

// The type names the selections take fit a buffer of 48 wide characters.
constexpr std::size_t kMaxTypeNameLength = 47;
constexpr double kElevationZeroTol = 1e-5;

// The result is still null when there is no working drawing either, so code that dereferences it
// must test it first.
cad::Database* OrWorking(cad::Database* pDb) { return pDb ? pDb : cad::workingDatabase(); }

bool AcceptedTypeName(const wchar_t* szTypeName)
{
    // The size leaves out the terminator, so 47 characters pass and 48 do not. Null is tested
    // first because a string view must not be built from it.
    return szTypeName && std::wstring_view(szTypeName).size() <= kMaxTypeNameLength;
}

// Group code 0 is the entity type in a selection filter. The name must not be null, which is why
// callers run AcceptedTypeName first.
cad::ResBuf TypeFilter(const wchar_t* szTypeName) { return cad::ResBuf{cad::TypedValue(0, szTypeName)}; }

// Appends what the selection mode gives; false when it gives nothing. The
// set is freed on return.
bool AppendSelection(const wchar_t* szMode, const cad::ResBuf& filter, cad::ObjectIdArray& ids)
{
    cad::SelectionSet ss;
    if (cad::ssGet(szMode, nullptr, nullptr, &filter, ss) != cad::rt::normal)
        return false;
    // The ids are copied out while the set still exists. They are appended without a search for
    // duplicates, so an entity already in the array appears twice.
    const cad::ObjectIdArray selected = ss.ids();
    ids.insert(ids.end(), selected.begin(), selected.end());
    return true;
}

// A cancelled or empty selection answers false whatever the ids held.
bool AppendUserSelection(const wchar_t* szPrompt, const cad::ResBuf& filter, cad::ObjectIdArray& ids)
{
    cad::printToCommandLine(szPrompt ? szPrompt : L"");
    // A null mode lets the user select on screen, in contrast to the mode X below, which searches
    // the drawing without asking.
    return AppendSelection(nullptr, filter, ids) && !ids.empty();
}

// The whole drawing: the ids held before count even when nothing matches.
bool AppendWholeDrawing(const cad::ResBuf& filter, cad::ObjectIdArray& ids)
{
    AppendSelection(L"X", filter, ids);
    return !ids.empty();
}

// Calls fn with each model-space entity of the drawing open for read.
void ForEachModelSpaceEntity(cad::Database* pDb, const std::function<void(const cad::Entity&)>& fn)
{
    // The ids are collected first and the entities opened one at a time, each closed again before
    // the next. One that cannot be opened is skipped without notice. The callback must not keep
    // the reference, since the entity is closed once it returns.
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            fn(*entity.object());
    }
}

// The entities of the working drawing's model space on the layer, as
// above; false, calling nothing, when the layer does not exist.
bool ForEachEntityOnLayer(const wchar_t* szLayerName, const std::function<void(const cad::Entity&)>& fn)
{
    cad::Database* db = cad::workingDatabase();
    // The result tells only whether the layer exists. An existing layer with no entities gives
    // true without a single call of fn, and the functions built on this one pass that answer on.
    if (!CEntityUtility::LayerExists(szLayerName, db))
        return false;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(szLayerName, db)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            fn(*entity.object());
    }
    return true;
}

bool PickId(const wchar_t* szPrompt, cad::ObjectId& id)
{
    // Picks into a local, so the caller's id keeps its value when the pick is cancelled or hits
    // nothing.
    cad::ObjectId picked;
    cad::Point3d pickPoint;
    if (cad::entSel(szPrompt, picked, pickPoint) != cad::rt::normal || picked.isNull())
        return false;
    id = picked;
    return true;
}

// The Xrecord's first item when it is a text.
bool FirstText(const cad::Xrecord& record, std::wstring& strText)
{
    // Only the first item counts: a text further down the chain is not looked for, and strText
    // keeps its value on failure.
    const cad::ResBuf items = record.rbChain();
    if (items.empty() || !items[0].isText())
        return false;
    strText = items[0].asText();
    return true;
}

} // namespace entity_access

CEntityUtility::~CEntityUtility() = default;

bool CEntityUtility::SelectEntitiesByType(const wchar_t* szPrompt, const wchar_t* szTypeName, cad::ObjectIdArray& ids)
{
    // The name is checked before the selection starts, so a refused type name returns false
    // without prompting the user.
    return entity_access::AcceptedTypeName(szTypeName) &&
           entity_access::AppendUserSelection(szPrompt, entity_access::TypeFilter(szTypeName), ids);
}

bool CEntityUtility::SelectEntitiesByFilter(const wchar_t* szPrompt, const cad::ResBuf& filter, cad::ObjectIdArray& ids)
{
    return entity_access::AppendUserSelection(szPrompt, filter, ids);
}

bool CEntityUtility::SelectAllByType(const wchar_t* szTypeName, cad::ObjectIdArray& ids)
{
    return entity_access::AcceptedTypeName(szTypeName) &&
           entity_access::AppendWholeDrawing(entity_access::TypeFilter(szTypeName), ids);
}

bool CEntityUtility::SelectAllByFilter(const cad::ResBuf& filter, cad::ObjectIdArray& ids)
{
    return entity_access::AppendWholeDrawing(filter, ids);
}

bool CEntityUtility::GetModelSpaceEntityIds(cad::ObjectIdArray& ids, cad::Database* pDb)
{
    cad::Database* db = entity_access::OrWorking(pDb);
    // Without any drawing, or when model space cannot be opened, the answer is false even if the
    // array already held ids. Otherwise ids from before count towards true.
    if (!db)
        return false;
    cad::ObjectGuard<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), cad::OpenMode::forRead);
    if (!modelSpace)
        return false;
    const cad::ObjectIdArray entities = modelSpace->entityIds();
    ids.insert(ids.end(), entities.begin(), entities.end());
    return !ids.empty();
}

cad::ObjectIdArray CEntityUtility::GetEntitiesOnLayer(const wchar_t* szLayerName, cad::Database* pDb)
{
    if (!LayerExists(szLayerName, cad::workingDatabase()))
        return {};
    return CDwgDatabaseUtil::GetAllEntityIds(szLayerName, entity_access::OrWorking(pDb));
}

bool CEntityUtility::GetClosedPolylinesOnLayer(const wchar_t* szLayerName, cad::ObjectIdArray& ids)
{
    // True means that the layer exists, not that a closed polyline was found; callers who need
    // that must compare the size of the array before and after. Open polylines and other entity
    // types are passed over.
    return entity_access::ForEachEntityOnLayer(szLayerName, [&](const cad::Entity& entity) {
        if (const auto* polyline = cad::Polyline::cast(&entity); polyline && polyline->isClosed())
            ids.push_back(entity.objectId());
    });
}

bool CEntityUtility::GetTextsOnLayer(const wchar_t* szLayerName, cad::Database* pDb, std::vector<std::wstring>& texts)
{
    texts.clear();
    if (!LayerExists(szLayerName, cad::workingDatabase()))
        return false;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(szLayerName, entity_access::OrWorking(pDb))) {
        // The guard is typed, so an entity on the layer that is not a Text does not open through
        // it and is skipped.
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
        if (text)
            texts.push_back(text->textString());
    }
    return !texts.empty();
}

bool CEntityUtility::GetPointInWcs(const wchar_t* szPrompt, cad::Point3d& pt)
{
    return CGetPointUtil::GetPoint(szPrompt, pt);
}

bool CEntityUtility::GetPoint2dInWcs(const wchar_t* szPrompt, cad::Point2d& pt)
{
    // Picked into a local first, so pt is left alone when the user cancels. The z of the pick is
    // dropped.
    cad::Point3d picked;
    if (!GetPointInWcs(szPrompt, picked))
        return false;
    pt = ToPoint2d(picked);
    return true;
}

bool CEntityUtility::GetPointFromBase(const wchar_t* szPrompt, const cad::Point3d& ptBaseUcs, cad::Point3d& pt)
{
    // The base is turned into world coordinates before it is handed on, while pt needs no
    // conversion here.
    return CGetPointUtil::GetPoint(CConvertUtil::UcsToWcsPoint(ptBaseUcs), szPrompt, pt);
}

bool CEntityUtility::GetRectanglePoints(cad::Point3d& ptFirst, cad::Point3d& ptSecond, const wchar_t* szFirstPrompt,
                                        const wchar_t* szSecondPrompt)
{
    // The second point is asked for only after the first was given, since the first serves as the
    // fixed corner. If the user cancels at the second prompt, the result is false although ptFirst
    // has already been set.
    if (!CGetPointUtil::GetPoint(szFirstPrompt ? szFirstPrompt : L"\n请输入第一点: ", ptFirst))
        return false;
    return CGetPointUtil::GetCorner(ptFirst, szSecondPrompt ? szSecondPrompt : L"\n请输入第二点: ", ptSecond);
}

bool CEntityUtility::SelectEntity(const wchar_t* szPrompt, cad::ObjectId& id)
{
    return entity_access::PickId(szPrompt, id);
}

bool CEntityUtility::PickEntityId(const wchar_t* szPrompt, cad::ObjectId& id)
{
    return entity_access::PickId(szPrompt, id);
}

bool CEntityUtility::PickEntityForWrite(const wchar_t* szPrompt, cad::DbObject*& pObj)
{
    cad::ObjectId id;
    if (!PickEntityId(szPrompt, id))
        return false;
    // A plain pointer and not a guard, because the object has to stay open after the return. pObj
    // is written only on success, so after false there is nothing to close.
    cad::DbObject* object = nullptr;
    if (cad::openObject(object, id, cad::OpenMode::forWrite) != cad::Status::ok)
        return false;
    pObj = object;
    return true;
}

void CEntityUtility::LockCurrentDocument()
{
    // Lock and unlock each ask for the current document anew, so they form a pair only while the
    // same document stays current.
    CDocumentUtil::LockDocument(cad::DocumentManager::instance().curDocument());
}

void CEntityUtility::UnlockCurrentDocument()
{
    CDocumentUtil::UnlockDocument(cad::DocumentManager::instance().curDocument());
}

cad::Database* CEntityUtility::GetWorkingDatabase() { return cad::workingDatabase(); }

void CEntityUtility::ClearIds(cad::ObjectIdArray& ids) { ids.clear(); }

bool CEntityUtility::OpenEntities(const cad::ObjectIdArray& ids, std::vector<cad::Entity*>& entities,
                                  cad::OpenMode mode)
{
    // A failure does not stop the loop, and it leaves no gap in the list. With an empty list and
    // three ids of which the second fails, two pointers come back and entities[1] belongs to
    // ids[2], so the positions must not be matched. Even after false, the entities that did open
    // are in the list and have to be closed.
    bool all = true;
    for (const cad::ObjectId& id : ids) {
        cad::Entity* entity = nullptr;
        if (cad::openObject(entity, id, mode) == cad::Status::ok)
            entities.push_back(entity);
        else
            all = false;
    }
    return all;
}

void CEntityUtility::CloseEntities(const std::vector<cad::Entity*>& entities)
{
    // Null entries are allowed. The list itself is not changed, so its pointers remain in it and
    // must not be used after this call.
    for (cad::Entity* entity : entities)
        if (entity)
            entity->close();
}

void CEntityUtility::HighlightEntity(const cad::ObjectId& id)
{
    if (id.isNull())
        return;
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    if (entity)
        entity->highlight();
}

void CEntityUtility::UnhighlightModelSpace()
{
    entity_access::ForEachModelSpaceEntity(cad::workingDatabase(),
                                           [](const cad::Entity& entity) { entity.unhighlight(); });
}

void CEntityUtility::ZoomToEntity(const cad::Entity* pEnt, double dFactor) { CViewUtil::Set(pEnt, dFactor); }

bool CEntityUtility::ZoomToEntityId(const cad::ObjectId& id, double dFactor)
{
    // An invalid id is turned away before the view is touched.
    return id.isValid() && CViewUtil::Set(id, dFactor);
}

void CEntityUtility::ZoomToWindow(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2, double dFactor)
{
    CViewUtil::Set(cad::Point3d(ptCorner1), cad::Point3d(ptCorner2), dFactor);
    // This zoom also regenerates the views, which the two above do not do here.
    cad::Views::regen();
}

double CEntityUtility::GetCurveLength(const cad::Curve* pCurve)
{
    double endParam = 0.0, length = 0.0;
    // The length is the distance along the curve at its end parameter. Null and a curve for which
    // either value cannot be had give 0, so a caller cannot tell these from a curve of no length.
    if (!pCurve || pCurve->getEndParam(endParam) != cad::Status::ok ||
        pCurve->getDistAtParam(endParam, length) != cad::Status::ok)
        return 0.0;
    return length;
}

bool CEntityUtility::GetPolylineElevation(const cad::Entity* pEnt, double& dElevation)
{
    const auto* polyline = cad::Polyline::cast(pEnt);
    if (!polyline)
        return false;
    dElevation = polyline->elevation();
    return true;
}

std::wstring CEntityUtility::GetTextString(const cad::ObjectId& textId) { return CTextUtil::GetTextString(textId); }

std::wstring CEntityUtility::GetBlockName(const cad::BlockReference* pBlkRef)
{
    return CBlockUtil::GetBlkDefName(pBlkRef);
}

cad::ObjectId CEntityUtility::GetBlockDefinitionId(const wchar_t* szBlockName)
{
    // A null name is looked up as an empty one.
    return CBlockUtil::GetBlkDefId(szBlockName ? szBlockName : L"", cad::workingDatabase());
}

bool CEntityUtility::GetAttributeText(const cad::BlockReference* pBlkRef, const wchar_t* szTag, std::wstring& strText)
{
    if (!pBlkRef)
        return false;
    const std::wstring_view tag(szTag ? szTag : L"");
    for (auto it = pBlkRef->attributeIterator(); !it->done(); it->step()) {
        // Declared outside the test so that an attribute opened by id stays open until its text
        // has been copied. An attribute the iterator already hands over as an entity is used
        // directly, without being opened.
        cad::ObjectGuard<cad::Attribute> opened;
        const cad::Attribute* attribute = cad::Attribute::cast(it->entity());
        if (!attribute && opened.open(it->objectId(), cad::OpenMode::forRead) == cad::Status::ok)
            attribute = opened.object();
        // The first attribute with the tag wins, and later ones with the same tag are not read.
        if (attribute && attribute->tag() == tag) {
            strText = attribute->textString();
            break;
        }
    }
    return true;
}

bool CEntityUtility::GetXRecordText(const cad::DbObject* pObj, const wchar_t* szKey, std::wstring& strText)
{
    // An object gets an extension dictionary only when something is stored in one, so a null id
    // here is an ordinary case and means that there is no text.
    if (!pObj || pObj->extensionDictionary().isNull())
        return false;
    cad::ObjectGuard<cad::Dictionary> dictionary(pObj->extensionDictionary(), cad::OpenMode::forRead);
    if (!dictionary)
        return false;
    // Without an Xrecord under the key the guard stays empty, and the function returns false with
    // strText unchanged.
    cad::ObjectGuard<cad::Xrecord> record(dictionary->getAt(szKey ? szKey : L""), cad::OpenMode::forRead);
    return record && entity_access::FirstText(*record.object(), strText);
}

bool CEntityUtility::GetLayerExtents(cad::Extents3d& extents, const wchar_t* szLayerName)
{
    // The caller's box is widened, not replaced, so a box already in use keeps its old range and
    // the result covers both. Entities without extents are left out, and an existing layer gives
    // true even when nothing was added.
    return entity_access::ForEachEntityOnLayer(szLayerName, [&](const cad::Entity& entity) {
        cad::Extents3d entityExtents;
        if (entity.getGeomExtents(entityExtents) == cad::Status::ok)
            extents.addExt(entityExtents);
    });
}

bool CEntityUtility::GetPolylineElevationRange(const wchar_t* szLayerName, double& dLow, double& dHigh)
{
    // Reset before the layer is looked up, so a missing layer gives false together with two zeros
    // and not the caller's old values.
    dLow = dHigh = 0.0;
    return entity_access::ForEachEntityOnLayer(szLayerName, [&](const cad::Entity& entity) {
        double elevation = 0.0;
        if (!GetPolylineElevation(&entity, elevation))
            return;
        // (0, 0) also stands for "nothing found yet".
        if (std::fabs(dLow) < entity_access::kElevationZeroTol && std::fabs(dHigh) < entity_access::kElevationZeroTol) {
            dLow = dHigh = elevation;
            return;
        }
        dLow = std::min(dLow, elevation);
        dHigh = std::max(dHigh, elevation);
    });
}

bool CEntityUtility::IsContourOf(const cad::Entity* pEnt, const cad::Handle& handle)
{
    cad::Handle outlined;
    // The handles are compared only after one was read, so an entity without this entry matches no
    // handle, not even a null one.
    return CXDataUtil::GetEntityHandle(pEnt, L"QonContour", outlined) && outlined == handle;
}
