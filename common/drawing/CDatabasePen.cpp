#include "common/drawing/CDatabasePen.h"

#include "common/drawing/CDwgDatabaseUtil.h"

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

cad::ObjectIdArray CDatabasePen::Post()
{
    std::vector<cad::Entity*> entities;
    entities.swap(m_entities);
    std::vector<std::wstring> layers;
    layers.swap(m_layers);
    return CDwgDatabaseUtil::PostToModelSpace(std::move(entities), layers, m_pDb);
}
