/*
 * Clones the model-space entities of a source drawing so that they can be measured, edited or
 * dropped before anything reaches the target. The clones themselves are not posted: Post inserts
 * the source and then uses the clones as a record of the edits, pairing them with the inserted
 * entities by index. RegisterApplications works separately from Post and belongs before any edit
 * that registers applications of its own.
 */
#include "common/drawing/CDrawingCopy.h"

#include "common/drawing/BlockSupport.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBuf.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/SymbolTableRecord.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/BlockReference.h"

#include <algorithm>

namespace {

// Names come in the order of the table's records, which RegisterApplications relies on. A table
// that does not open gives an empty list.
std::vector<std::wstring> DrawingCopyApplications(const cad::Database& db)
{
    std::vector<std::wstring> names;
    cad::ObjectGuard<cad::RegAppTable> table(db.regAppTableId(), cad::OpenMode::forRead);
    for (const cad::ObjectId& id : table ? table->recordIds() : cad::ObjectIdArray())
        if (const auto* record = cad::SymbolTableRecord::cast(id.object()))
            names.push_back(record->getName());
    return names;
}

} // namespace

CDrawingCopy::CDrawingCopy(cad::Database& source, const cad::Matrix3d& xform) : m_source(source), m_xform(xform)
{
    const auto* space = cad::BlockTableRecord::cast(source.modelSpaceId().object());
    for (const cad::ObjectId& id : space ? space->entityIds() : cad::ObjectIdArray()) {
        cad::ObjectGuard<cad::Entity> original(id, cad::OpenMode::forRead);
        std::unique_ptr<cad::Entity> copy(original ? cad::Entity::cast(original->clone()) : nullptr);
        if (!copy) {
            // Skipping an entity shifts the index of all that follow it, so Post must no longer
            // pair by index.
            m_bComplete = false;
            continue;
        }
        if (!xform.isEqualTo(cad::Matrix3d::kIdentity))
            copy->transformBy(xform);
        // The plain pointer has to be taken before the move empties the owner. Both lists grow
        // together, and m_dropped is sized to match them afterwards, so one index serves all
        // three.
        m_entities.push_back(copy.get());
        m_copies.push_back(std::move(copy));
    }
    m_dropped.assign(m_entities.size(), false);
}

CDrawingCopy::~CDrawingCopy() = default;

std::size_t CDrawingCopy::IndexOf(const cad::Entity* pEntity) const
{
    // An entity that is not in the list, null included, gives the list's size, so callers must
    // check the range before using the result.
    return static_cast<std::size_t>(std::find(m_entities.begin(), m_entities.end(), pEntity) - m_entities.begin());
}

cad::Extents3d CDrawingCopy::Extents() const
{
    cad::Extents3d extents;
    // An entity whose extents cannot be computed is passed over and does not spoil the rest. If
    // nothing can be measured, the result is a default-constructed box.
    for (const cad::Entity* entity : m_entities)
        if (cad::Extents3d own;
            entity->visibility() == cad::Visibility::visible && entity->getGeomExtents(own) == cad::Status::ok)
            extents.addExt(own);
    return extents;
}

void CDrawingCopy::Drop(const cad::Entity* pEntity)
{
    if (const std::size_t i = IndexOf(pEntity); i < m_entities.size())
        m_dropped[i] = true;
}

bool CDrawingCopy::IsDropped(const cad::Entity* pEntity) const
{
    const std::size_t i = IndexOf(pEntity);
    return i < m_entities.size() && m_dropped[i];
}

void CDrawingCopy::RegisterApplications(cad::Database& db) const
{
    // The insert registers them as it meets them among the objects it
    // copies: a scratch insert shows the order.
    cad::Database scratch(true, false);
    // A new database may already have applications of its own. Listing them before the insert
    // leaves only the names that the source brings.
    const std::vector<std::wstring> before = DrawingCopyApplications(scratch);
    scratch.insert(cad::Matrix3d::kIdentity, &m_source);
    for (const std::wstring& app : DrawingCopyApplications(scratch))
        if (std::find(before.begin(), before.end(), app) == before.end())
            CXDataUtil::RegApp(&db, app.c_str());
}

void CDrawingCopy::Post(cad::Database* pDb) const
{
    cad::Database* db = pDb ? pDb : cad::workingDatabase();
    if (!db)
        return;
    cad::ObjectIdArray posted;
    // The whole source goes in, dropped entities included, because the index pairing needs every
    // entity to be present; the dropped ones are erased below.
    db->insert(m_xform, &m_source, true, &posted);
    // If the third of five entities had no clone, index 2 would join the fourth entity's clone to
    // the third inserted one, and edits would land on the wrong entity. In that case no edits or
    // drops are applied.
    if (!m_bComplete || posted.size() != m_entities.size())
        return;
    for (std::size_t i = 0; i < posted.size(); ++i) {
        cad::ObjectGuard<cad::Entity> entity(posted[i], cad::OpenMode::forWrite);
        if (!entity)
            continue;
        if (m_dropped[i])
            entity->erase();
        else
            CarryOver(i, *entity.object(), *db);
    }
}

// What a layout may edit in a copy: its extended data and the texts of its
// attributes (an attribute the copy lacks comes from its definition).
void CDrawingCopy::CarryOver(std::size_t nIndex, cad::Entity& posted, cad::Database& db) const
{
    const cad::Entity& held = *m_entities[nIndex];
    // Unedited data compares equal and is not written again. Otherwise the applications are
    // registered first, since extended data may only name registered ones. If the inserted entity
    // has A and B but the clone only A, B is appended as a bare name so that setting the chain
    // removes it.
    if (cad::ResBuf xdata = held.xData(); xdata != posted.xData()) {
        const std::vector<std::wstring> heldApps = held.xDataApplications();
        for (const std::wstring& app : heldApps)
            CXDataUtil::RegApp(&db, app.c_str());
        // An application given without data loses its chain.
        for (const std::wstring& app : posted.xDataApplications())
            if (std::find(heldApps.begin(), heldApps.end(), app) == heldApps.end())
                CXDataUtil::AppendRegAppNameToResbuf(xdata, app.c_str());
        posted.setXData(xdata);
    }
    const auto* heldReference = cad::BlockReference::cast(&held);
    auto* postedReference = cad::BlockReference::cast(&posted);
    if (!heldReference || !postedReference)
        return;
    block_support::ForEachAttribute(heldReference, cad::OpenMode::forRead, [postedReference](cad::Attribute& attribute) {
        std::wstring value;
        // Only attributes that are missing or differ are written, so untouched ones stay exactly
        // as the insert made them.
        if (!CBlockUtil::GetAttributeValue(postedReference, attribute.tag(), value) || value != attribute.textString())
            CBlockUtil::SetBlockRefAttribute(postedReference, attribute.tag(), attribute.textString());
        return true;
    });
}
