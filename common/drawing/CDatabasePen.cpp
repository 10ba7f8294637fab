#include "common/drawing/CDatabasePen.h"

#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CHatchUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

// Posts a drawing's steps in their order, the entities between two other
// steps in one batch (model space opened once). A fill needs its boundary in
// the drawing and a handle its entities, so each comes right after the step
// that completes them: the drawing order, and the order handles are given
// in, stay the layout's, as drawing each step at once would have them.
class CDatabasePen::Posting {
public:
    Posting(Drawing& drawing, cad::Database* pDb) : m_drawing(drawing), m_pDb(pDb) {}

    cad::ObjectIdArray Run()
    {
        const std::vector<HandleWrite> writes = ResolveWrites();
        auto write = writes.begin();
        for (std::size_t nStep = 0; nStep < m_drawing.steps.size(); ++nStep) {
            Take(m_drawing.steps[nStep]);
            for (; write != writes.end() && write->nAfterStep == nStep; ++write)
                Write(*write);
        }
        PostBatch();
        return m_ids;
    }

private:
    // A handle to write once the entities it names are posted.
    struct HandleWrite {
        std::size_t nAfterStep = 0;
        std::size_t nChild = 0;
        std::optional<std::size_t> parent;
        std::wstring strApp;
    };

    // The references between entities of the drawing, each after the step
    // that completes the later of its entities; references to or from an
    // entity the pen never drew are dropped.
    std::vector<HandleWrite> ResolveWrites() const
    {
        std::vector<HandleWrite> writes;
        if (m_drawing.references.empty())
            return writes;
        std::unordered_map<const cad::Entity*, std::size_t> indexOf;
        for (std::size_t i = 0; i < m_drawing.entities.size(); ++i)
            indexOf.emplace(m_drawing.entities[i], i);
        for (const HandleReference& reference : m_drawing.references) {
            const auto child = indexOf.find(reference.pChild);
            const auto parent = indexOf.find(reference.pParent);
            if (child == indexOf.end() || (reference.pParent && parent == indexOf.end()))
                continue;
            HandleWrite write{0, child->second, std::nullopt, reference.strApp};
            std::size_t nLast = child->second;
            if (reference.pParent) {
                write.parent = parent->second;
                nLast = std::max(nLast, parent->second);
            }
            write.nAfterStep = m_drawing.lastStepOf[nLast];
            writes.push_back(std::move(write));
        }
        std::stable_sort(writes.begin(), writes.end(), [](const HandleWrite& a, const HandleWrite& b) {
            return a.nAfterStep < b.nAfterStep;
        });
        return writes;
    }

    void Take(const Step& step)
    {
        switch (step.kind) {
        case Step::Kind::entity:
            TakeEntity(step.nIndex);
            break;
        case Step::Kind::fill:
            PostFill(m_drawing.fills[step.nIndex]);
            break;
        case Step::Kind::copy:
            PostBatch();
            m_drawing.copies[step.nIndex]->Post(m_pDb);
            break;
        }
    }

    // A plain entity joins the batch; a stand-in gives way to its post.
    void TakeEntity(std::size_t nEntity)
    {
        if (m_nextLater == m_drawing.later.size() || m_drawing.later[m_nextLater].nStandIn != nEntity) {
            ++m_nBatchEnd;
            return;
        }
        PostBatch();
        delete m_drawing.entities[nEntity];
        m_drawing.entities[nEntity] = nullptr;
        AddEntityId(m_drawing.later[m_nextLater++].post());
        ++m_nBatchEnd;
    }

    void PostBatch()
    {
        const std::size_t nBegin = m_entityIds.size();
        if (nBegin == m_nBatchEnd)
            return;
        const auto entities = m_drawing.entities.begin();
        const auto layers = m_drawing.layers.begin();
        cad::ObjectIdArray posted = CDwgDatabaseUtil::PostToModelSpace(
            std::vector<cad::Entity*>(entities + nBegin, entities + m_nBatchEnd),
            std::vector<const wchar_t*>(layers + nBegin, layers + m_nBatchEnd), m_pDb);
        posted.resize(m_nBatchEnd - nBegin);
        for (const cad::ObjectId& id : posted)
            AddEntityId(id);
    }

    void AddEntityId(const cad::ObjectId& id)
    {
        m_entityIds.push_back(id);
        m_ids.push_back(id);
    }

    void PostFill(const Fill& fill)
    {
        PostBatch();
        const cad::ObjectId& boundaryId = m_entityIds[fill.nBoundary];
        m_ids.push_back(boundaryId.isNull()
                            ? cad::ObjectId()
                            : CHatchUtil::Add(cad::ObjectIdArray{boundaryId}, fill.strPattern.c_str(), 1.0,
                                              fill.strLayer.empty() ? nullptr : fill.strLayer.c_str(),
                                              fill.nColorIndex, m_pDb));
    }

    void Write(const HandleWrite& write)
    {
        PostBatch();
        const cad::ObjectId parentId = write.parent ? m_entityIds[*write.parent] : cad::ObjectId();
        if (!m_entityIds[write.nChild].isNull())
            CXDataUtil::SetString(m_entityIds[write.nChild], write.strApp.c_str(),
                                  parentId.isNull() ? L"" : CEntityUtil::GetHandleString(parentId).c_str());
    }

    Drawing& m_drawing;
    cad::Database* m_pDb;
    // Entities and fills posted, in posting order: the answer.
    cad::ObjectIdArray m_ids;
    // Per entity posted; the batch runs from their count to m_nBatchEnd.
    cad::ObjectIdArray m_entityIds;
    std::size_t m_nBatchEnd = 0;
    std::size_t m_nextLater = 0;
};

CDatabasePen::CDatabasePen(cad::Database* pDb) : m_pDb(pDb) {}

CDatabasePen::~CDatabasePen()
{
    for (cad::Entity* entity : m_drawing.entities)
        delete entity;
}

void CDatabasePen::Add(cad::Entity* pEntity, const std::wstring& strLayer)
{
    if (!pEntity)
        return;
    m_drawing.steps.push_back({Step::Kind::entity, m_drawing.entities.size()});
    m_drawing.lastStepOf.push_back(m_drawing.steps.size() - 1);
    m_drawing.entities.push_back(pEntity);
    m_drawing.layers.push_back(strLayer.empty() ? nullptr : m_drawing.layerNames.insert(strLayer).first->c_str());
}

void CDatabasePen::FillLast(const std::wstring& strPattern, const std::wstring& strLayer, int nColorIndex)
{
    if (m_drawing.entities.empty())
        return;
    m_drawing.steps.push_back({Step::Kind::fill, m_drawing.fills.size()});
    m_drawing.lastStepOf.back() = m_drawing.steps.size() - 1;
    m_drawing.fills.push_back({m_drawing.entities.size() - 1, strPattern, strLayer, nColorIndex});
}

cad::ObjectIdArray CDatabasePen::Post()
{
    Drawing drawing = std::exchange(m_drawing, Drawing());
    // The sources need only outlive this posting: one made later at the
    // address of one gone is another source.
    m_registered.clear();
    return Posting(drawing, m_pDb).Run();
}

void CDatabasePen::PostLastLater(std::function<cad::ObjectId()> post)
{
    if (m_drawing.entities.empty() || !post)
        return;
    std::vector<Later>& later = m_drawing.later;
    if (!later.empty() && later.back().nStandIn == m_drawing.entities.size() - 1)
        later.back().post = std::move(post); // a second word on one stand-in replaces the first
    else
        later.push_back({m_drawing.entities.size() - 1, std::move(post)});
}

void CDatabasePen::SetXDataHandleOf(const cad::Entity* pChild, const std::wstring& strApp, const cad::Entity* pParent)
{
    if (pChild)
        m_drawing.references.push_back({pChild, strApp, pParent});
}

CDrawingCopy& CDatabasePen::Copy(cad::Database& source, const cad::Matrix3d& xform)
{
    m_drawing.steps.push_back({Step::Kind::copy, m_drawing.copies.size()});
    m_drawing.copies.push_back(std::make_unique<CDrawingCopy>(source, xform));
    // Now, before the layout's edits of the copies register theirs.
    if (cad::Database* db = m_pDb ? m_pDb : cad::workingDatabase(); db && m_registered.emplace(&source, db).second)
        m_drawing.copies.back()->RegisterApplications(*db);
    return *m_drawing.copies.back();
}
