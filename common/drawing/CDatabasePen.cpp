#include "common/drawing/CDatabasePen.h"

#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CHatchUtil.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"

CDatabasePen::CDatabasePen(cad::Database* pDb) : m_pDb(pDb) {}

CDatabasePen::~CDatabasePen()
{
    for (cad::Entity* entity : m_entities)
        delete entity;
}

void CDatabasePen::Add(cad::Entity* pEntity, const std::wstring& strLayer)
{
    if (!pEntity)
        return;
    m_entities.push_back(pEntity);
    m_layers.push_back(strLayer);
}

void CDatabasePen::FillLast(const std::wstring& strPattern, const std::wstring& strLayer, int nColorIndex)
{
    if (!m_entities.empty())
        m_fills.push_back({m_entities.size() - 1, strPattern, strLayer, nColorIndex});
}

cad::ObjectIdArray CDatabasePen::Post()
{
    std::vector<cad::Entity*> entities;
    entities.swap(m_entities);
    std::vector<std::wstring> layers;
    layers.swap(m_layers);
    std::vector<Fill> fills;
    fills.swap(m_fills);
    std::vector<std::unique_ptr<CDrawingCopy>> copies;
    copies.swap(m_copies);
    std::vector<CopyPlace> copyPlaces;
    copyPlaces.swap(m_copyPlaces);
    // A fill needs its boundary in the drawing: the entities up to each
    // boundary are posted first, so the drawing order stays the pen's.
    cad::ObjectIdArray ids, entityIds;
    const auto postUpTo = [&](std::size_t nEnd) {
        const std::size_t nBegin = entityIds.size();
        if (nBegin >= nEnd)
            return;
        cad::ObjectIdArray posted = CDwgDatabaseUtil::PostToModelSpace(
            std::vector<cad::Entity*>(entities.begin() + nBegin, entities.begin() + nEnd),
            std::vector<std::wstring>(layers.begin() + nBegin, layers.begin() + nEnd), m_pDb);
        posted.resize(nEnd - nBegin);
        entityIds.insert(entityIds.end(), posted.begin(), posted.end());
        ids.insert(ids.end(), posted.begin(), posted.end());
    };
    // A copy goes in after what was drawn before it, before what came after.
    std::size_t nCopy = 0;
    const auto copyUpTo = [&](std::size_t nFills) {
        for (; nCopy < copies.size() && copyPlaces[nCopy].nFillsBefore <= nFills; ++nCopy) {
            postUpTo(copyPlaces[nCopy].nEntitiesBefore);
            copies[nCopy]->Post(m_pDb);
        }
    };
    for (std::size_t nFill = 0; nFill < fills.size(); ++nFill) {
        const Fill& fill = fills[nFill];
        copyUpTo(nFill);
        postUpTo(fill.nBoundary + 1);
        const cad::ObjectId& boundaryId = entityIds[fill.nBoundary];
        ids.push_back(boundaryId.isNull()
                          ? cad::ObjectId()
                          : CHatchUtil::Add(cad::ObjectIdArray{boundaryId}, fill.strPattern.c_str(), 1.0,
                                            fill.strLayer.empty() ? nullptr : fill.strLayer.c_str(),
                                            fill.nColorIndex, m_pDb));
    }
    copyUpTo(fills.size());
    postUpTo(entities.size());
    return ids;
}

CDrawingCopy& CDatabasePen::Copy(cad::Database& source, const cad::Matrix3d& xform)
{
    m_copies.push_back(std::make_unique<CDrawingCopy>(source, xform));
    m_copyPlaces.push_back({m_entities.size(), m_fills.size()});
    // Now, before the layout's edits of the copies register theirs.
    if (cad::Database* db = m_pDb ? m_pDb : cad::workingDatabase())
        m_copies.back()->RegisterApplications(*db);
    return *m_copies.back();
}
