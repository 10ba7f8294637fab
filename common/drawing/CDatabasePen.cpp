#include "common/drawing/CDatabasePen.h"

#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CHatchUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

// A handle to write once the entities it names are posted.
struct PenHandleWrite {
    std::size_t nAfter = 0; // entities posted before it is written
    std::size_t nChild = 0;
    std::optional<std::size_t> parent;
    std::wstring strApp;
};

} // namespace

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
    m_layers.push_back(strLayer.empty() ? nullptr : m_layerNames.insert(strLayer).first->c_str());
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
    std::vector<const wchar_t*> layers;
    layers.swap(m_layers);
    std::set<std::wstring> layerNames;
    layerNames.swap(m_layerNames);
    std::vector<Fill> fills;
    fills.swap(m_fills);
    std::vector<Later> later;
    later.swap(m_later);
    std::vector<HandleReference> references;
    references.swap(m_references);
    std::vector<std::unique_ptr<CDrawingCopy>> copies;
    copies.swap(m_copies);
    std::vector<CopyPlace> copyPlaces;
    copyPlaces.swap(m_copyPlaces);
    // The sources need only outlive this posting: one made later at the
    // address of one gone is another source.
    m_registered.clear();

    // The handles to write, by the index of the entities they name, in the
    // order their entities are posted.
    std::vector<PenHandleWrite> writes;
    if (!references.empty()) {
        std::unordered_map<const cad::Entity*, std::size_t> indexOf;
        for (std::size_t i = 0; i < entities.size(); ++i)
            indexOf.emplace(entities[i], i);
        for (const HandleReference& reference : references) {
            const auto child = indexOf.find(reference.pChild);
            const auto parent = indexOf.find(reference.pParent);
            if (child == indexOf.end() || (reference.pParent && parent == indexOf.end()))
                continue;
            PenHandleWrite write{child->second + 1, child->second, std::nullopt, reference.strApp};
            if (reference.pParent) {
                write.parent = parent->second;
                write.nAfter = std::max(write.nAfter, parent->second + 1);
            }
            writes.push_back(std::move(write));
        }
        std::stable_sort(writes.begin(), writes.end(),
                         [](const PenHandleWrite& a, const PenHandleWrite& b) { return a.nAfter < b.nAfter; });
    }

    // A fill needs its boundary in the drawing, a handle its entity: the
    // entities up to each are posted first, so the drawing order (and the
    // order handles are given in) stays the pen's.
    cad::ObjectIdArray ids, entityIds;
    std::size_t nextLater = 0;
    const auto postUpTo = [&](std::size_t nEnd) {
        while (entityIds.size() < nEnd) {
            const std::size_t nBegin = entityIds.size();
            if (nextLater < later.size() && later[nextLater].nStandIn == nBegin) {
                delete entities[nBegin];
                entityIds.push_back(later[nextLater++].post());
                ids.push_back(entityIds.back());
                continue;
            }
            const std::size_t nStop = nextLater < later.size() ? std::min(nEnd, later[nextLater].nStandIn) : nEnd;
            cad::ObjectIdArray posted = CDwgDatabaseUtil::PostToModelSpace(
                std::vector<cad::Entity*>(entities.begin() + nBegin, entities.begin() + nStop),
                std::vector<const wchar_t*>(layers.begin() + nBegin, layers.begin() + nStop), m_pDb);
            posted.resize(nStop - nBegin);
            entityIds.insert(entityIds.end(), posted.begin(), posted.end());
            ids.insert(ids.end(), posted.begin(), posted.end());
        }
    };
    // A copy goes in after what was drawn before it, before what came after:
    // the copies made before that many fills and entities.
    std::size_t nCopy = 0;
    std::size_t nFillsDone = 0;
    const auto copyBefore = [&](std::size_t nEntities) {
        for (; nCopy < copies.size() && copyPlaces[nCopy].nFillsBefore <= nFillsDone &&
               copyPlaces[nCopy].nEntitiesBefore < nEntities;
             ++nCopy) {
            postUpTo(copyPlaces[nCopy].nEntitiesBefore);
            copies[nCopy]->Post(m_pDb);
        }
    };
    const auto postFill = [&](const Fill& fill) {
        copyBefore(fill.nBoundary + 2);
        postUpTo(fill.nBoundary + 1);
        const cad::ObjectId& boundaryId = entityIds[fill.nBoundary];
        ids.push_back(boundaryId.isNull()
                          ? cad::ObjectId()
                          : CHatchUtil::Add(cad::ObjectIdArray{boundaryId}, fill.strPattern.c_str(), 1.0,
                                            fill.strLayer.empty() ? nullptr : fill.strLayer.c_str(),
                                            fill.nColorIndex, m_pDb));
        ++nFillsDone;
    };
    const auto writeHandle = [&](const PenHandleWrite& write) {
        copyBefore(write.nAfter);
        postUpTo(write.nAfter);
        const cad::ObjectId parentId = write.parent ? entityIds[*write.parent] : cad::ObjectId();
        if (!entityIds[write.nChild].isNull())
            CXDataUtil::SetString(entityIds[write.nChild], write.strApp.c_str(),
                                  parentId.isNull() ? L"" : CEntityUtil::GetHandleString(parentId).c_str());
    };
    // At one place a fill comes before a handle.
    auto fill = fills.begin();
    auto write = writes.begin();
    while (fill != fills.end() || write != writes.end()) {
        if (write == writes.end() || (fill != fills.end() && fill->nBoundary + 1 <= write->nAfter))
            postFill(*fill++);
        else
            writeHandle(*write++);
    }
    copyBefore(std::numeric_limits<std::size_t>::max());
    postUpTo(entities.size());
    return ids;
}

void CDatabasePen::PostLastLater(std::function<cad::ObjectId()> post)
{
    if (m_entities.empty() || !post)
        return;
    if (!m_later.empty() && m_later.back().nStandIn == m_entities.size() - 1)
        m_later.back().post = std::move(post); // a second word on one stand-in replaces the first
    else
        m_later.push_back({m_entities.size() - 1, std::move(post)});
}

void CDatabasePen::SetXDataHandleOf(const cad::Entity* pChild, const std::wstring& strApp, const cad::Entity* pParent)
{
    if (pChild)
        m_references.push_back({pChild, strApp, pParent});
}

CDrawingCopy& CDatabasePen::Copy(cad::Database& source, const cad::Matrix3d& xform)
{
    m_copies.push_back(std::make_unique<CDrawingCopy>(source, xform));
    m_copyPlaces.push_back({m_entities.size(), m_fills.size()});
    // Now, before the layout's edits of the copies register theirs.
    if (cad::Database* db = m_pDb ? m_pDb : cad::workingDatabase(); db && m_registered.emplace(&source, db).second)
        m_copies.back()->RegisterApplications(*db);
    return *m_copies.back();
}
