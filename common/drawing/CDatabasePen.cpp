#include "common/drawing/CDatabasePen.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CHatchUtil.h"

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
    for (const Fill& fill : fills) {
        postUpTo(fill.nBoundary + 1);
        const cad::ObjectId& boundaryId = entityIds[fill.nBoundary];
        ids.push_back(boundaryId.isNull()
                          ? cad::ObjectId()
                          : CHatchUtil::Add(cad::ObjectIdArray{boundaryId}, fill.strPattern.c_str(), 1.0,
                                            fill.strLayer.empty() ? nullptr : fill.strLayer.c_str(),
                                            fill.nColorIndex, m_pDb));
    }
    postUpTo(entities.size());
    return ids;
}
