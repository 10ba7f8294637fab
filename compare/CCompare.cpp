#include "compare/CCompare.h"

#include "compare/CCompareFileWriteReactor.h"
#include "compare/CCompareOptionFile.h"
#include "compare/CDiffEntity.h"
#include "compare/CDrawingWriteScope.h"

#include "common/base/CRefusalUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/database/UndoHistory.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/TextCase.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ProgressMeter.h"

namespace {

constexpr int kSameColor = 7;
constexpr int kLargeDiffColor = 2;
constexpr int kSmallDiffColor = 1;
constexpr int kByBlockColor = 0;

// Entities of every block definition (model and paper spaces left out),
// with their colours, in table order.
void CollectBlockEntityColors(cad::Database* pDb, std::vector<std::pair<cad::ObjectId, CCompare::SavedColor>>& out)
{
    out.clear();
    cad::ObjectGuard<cad::BlockTable> table(pDb->blockTableId(), cad::OpenMode::forRead);
    if (!table)
        return;
    for (const cad::ObjectId& recordId : table->recordIds()) {
        cad::ObjectGuard<cad::BlockTableRecord> record(recordId, cad::OpenMode::forRead);
        if (!record)
            continue;
        const std::wstring head = cad::toUpper(record->name().substr(0, 12));
        if (head == L"*MODEL_SPACE" || head == L"*PAPER_SPACE")
            continue;
        auto it = record->newIterator();
        for (it->start(); !it->done(); it->step()) {
            cad::ObjectGuard<cad::Entity> ent(it->getEntityId(), cad::OpenMode::forRead);
            out.emplace_back(it->getEntityId(), ent ? CCompare::SavedColor(ent->color()) : std::nullopt);
        }
    }
}

void SetColorIndexOf(cad::ObjectId id, int index)
{
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
    if (ent)
        ent->setColorIndex(index, true);
}

// Keeps the entity's own colour as it is now (changed since an earlier
// colouring, say) and shows the comparison's; an entity that cannot be
// written keeps no colour and is left alone.
void ShowComparisonColor(cad::ObjectId id, int index, CCompare::SavedColor& own)
{
    own.reset();
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
    if (!ent)
        return;
    own = ent->color();
    ent->setColorIndex(index, true);
}

// Gives the entity its own colour when it shows the comparison's; false
// when it shows another (changed since, or undone) or cannot be written.
bool TakeOwnColor(cad::ObjectId id, const CCompare::SavedColor& own, int shown)
{
    if (!own || *own == cad::Color::fromIndex(shown))
        return false;
    {
        const cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
        if (!ent || ent->color() != cad::Color::fromIndex(shown))
            return false;
    }
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
    if (!ent)
        return false;
    ent->setColor(*own, true);
    return true;
}

// The comparison's own colour changes (colouring, putting the colours back,
// own colours for a file written meanwhile) are no change of the drawing:
// its undo history records none of them, its document counts none as a
// change (DBMOD stays as it was) and its lock is not asked.
class ComparisonWrites {
public:
    explicit ComparisonWrites(cad::Database* pDb) : m_pDb(pDb)
    {
        m_pDb->undoHistory().suspend();
        cad::DocumentManager::instance().beginHostWrite();
    }
    ~ComparisonWrites()
    {
        cad::DocumentManager::instance().endHostWrite();
        m_pDb->undoHistory().resume();
    }
    ComparisonWrites(const ComparisonWrites&) = delete;
    ComparisonWrites& operator=(const ComparisonWrites&) = delete;

private:
    cad::Database* m_pDb;
};

// Sets the meter at every tenth of the way, once each: a setting asks the
// terminal, and a tenth spans a tenth of the entities.
void ShowTenths(long long done, long long total, int& shown)
{
    if (total <= 0)
        return;
    const auto percent = static_cast<int>(100 * done / total);
    if (percent % 10 == 0 && percent != shown) {
        shown = percent;
        cad::ProgressMeter::setPos(percent);
    }
}

} // namespace

CCompare::CCompare() = default;

CCompare::~CCompare() = default;

CCompare::Side CCompare::Large()
{
    return {m_pLargeDb,      m_pLargeIds,      m_pLargeDiffIds, &m_largeColors,
            &m_largeMatched, &m_largeBlockEnts, kLargeDiffColor};
}

CCompare::Side CCompare::Small()
{
    return {m_pSmallDb,      m_pSmallIds,      m_pSmallDiffIds, &m_smallColors,
            &m_smallMatched, &m_smallBlockEnts, kSmallDiffColor};
}

std::optional<CCompare::Side> CCompare::SideOf(const cad::Database* pDb)
{
    if (!pDb)
        return std::nullopt;
    if (pDb == m_pLargeDb)
        return Large();
    if (pDb == m_pSmallDb)
        return Small();
    return std::nullopt;
}

void CCompare::Init(cad::Database* pDb1, cad::Database* pDb2)
{
    if (!pDb1 || !pDb2)
        return;
    m_entIds1 = CEntityIndex::GetModelSpaceEntityIds(pDb1);
    m_entIds2 = CEntityIndex::GetModelSpaceEntityIds(pDb2);
    const bool firstLarger = m_entIds1.size() > m_entIds2.size();
    m_pLargeDb = firstLarger ? pDb1 : pDb2;
    m_pSmallDb = firstLarger ? pDb2 : pDb1;
    m_pLargeIds = firstLarger ? &m_entIds1 : &m_entIds2;
    m_pSmallIds = firstLarger ? &m_entIds2 : &m_entIds1;
    m_pLargeDiffIds = firstLarger ? &m_diffIds1 : &m_diffIds2;
    m_pSmallDiffIds = firstLarger ? &m_diffIds2 : &m_diffIds1;

    cad::ProgressMeter::start(L"正在建立索引", 0, 100);
    m_index.BuildEntityIndex(*m_pLargeIds);
    cad::ProgressMeter::setPos(100);
    cad::ProgressMeter::stop();
    m_bIndexBuilt = true;

    m_largeMatched.assign(m_pLargeIds->size(), 0);
    m_smallMatched.assign(m_pSmallIds->size(), 0);
    // Each entity's own colour is kept as the comparison's is put on it.
    m_largeColors.assign(m_pLargeIds->size(), std::nullopt);
    m_smallColors.assign(m_pSmallIds->size(), std::nullopt);
    CollectBlockEntityColors(m_pLargeDb, m_largeBlockEnts);
    CollectBlockEntityColors(m_pSmallDb, m_smallBlockEnts);
    m_pFileWrites = std::make_unique<CCompareFileWriteReactor>(*this, std::vector<cad::Database*>{pDb1, pDb2});
}

CCompareOption CCompare::ReadOption()
{
    CCompareOption option;
    CCompareOptionFile::Read(option);
    return option;
}

void CCompare::Compare()
{
    Compare(ReadOption());
}

void CCompare::Compare(const CCompareOption& option)
{
    m_option = option;
    if (!m_pLargeDb || !m_pSmallDb)
        return;
    // Several probes may match one indexed entity: its position comes from
    // the index entry, the same as the first equal id of the list.
    cad::ProgressMeter::start(L"正在执行比较", 0, 100);
    const cad::ObjectIdArray& smallIds = *m_pSmallIds;
    std::vector<int> positions;
    int shown = -1;
    for (size_t i = 0; i < smallIds.size(); ++i) {
        ShowTenths(static_cast<long long>(i), static_cast<long long>(smallIds.size()), shown);
        cad::ObjectGuard<cad::Entity> ent(smallIds[i], cad::OpenMode::forRead);
        if (!ent)
            continue;
        positions.clear();
        if (m_index.FindEqualPositions(ent.object(), positions, m_option)) {
            m_smallMatched[i] = 1;
            for (int position : positions)
                m_largeMatched[position] = 1;
        } else {
            m_pSmallDiffIds->push_back(smallIds[i]);
        }
    }
    cad::ProgressMeter::stop();
    for (size_t i = 0; i < m_pLargeIds->size(); ++i)
        if (!m_largeMatched[i])
            m_pLargeDiffIds->push_back((*m_pLargeIds)[i]);
    m_bCompared = true;
    SetDiffColor();
    cad::print(L"\n共找到%d个不同.", GetDiffCount());
}

void CCompare::ColorSide(const Side& side, int progressOffset, int total)
{
    const CDrawingWriteScope scope(side.pDb);
    const ComparisonWrites uncounted(side.pDb);
    int shown = -1;
    for (size_t i = 0; i < side.pIds->size(); ++i) {
        ShowTenths(static_cast<long long>(i) + progressOffset, total, shown);
        ShowComparisonColor((*side.pIds)[i], ShownColor(side, i), (*side.pColors)[i]);
    }
    for (auto& [id, own] : *side.pBlockEnts)
        ShowComparisonColor(id, kByBlockColor, own);
}

int CCompare::ShownColor(const Side& side, size_t index)
{
    return (*side.pMatched)[index] ? kSameColor : side.diffColor;
}

bool CCompare::ComparedOrSay() const
{
    // Only SwitchColor reaches a comparison that never ran (a drawing of
    // the pair was not open).
    if (!m_bCompared)
        CRefusalUtil::Print(L"请先比较文件");
    return m_bCompared;
}

void CCompare::SetDiffColor()
{
    if (!ComparedOrSay())
        return;
    const int total = static_cast<int>(m_pLargeIds->size() + m_pSmallIds->size());
    cad::ProgressMeter::start(L"正在对文件染色", 0, 100);
    ColorSide(Large(), 0, total);
    ColorSide(Small(), static_cast<int>(m_pLargeIds->size()), total);
    m_bColored = true;
    cad::ProgressMeter::stop();
}

void CCompare::RestoreSide(const Side& side)
{
    const CDrawingWriteScope scope(side.pDb);
    const ComparisonWrites uncounted(side.pDb);
    // An entity given another colour since keeps it: that was an edit.
    for (size_t i = 0; i < side.pIds->size(); ++i)
        TakeOwnColor((*side.pIds)[i], (*side.pColors)[i], ShownColor(side, i));
    for (const auto& [id, own] : *side.pBlockEnts)
        TakeOwnColor(id, own, kByBlockColor);
}

void CCompare::RestoreColor()
{
    if (!ComparedOrSay())
        return;
    RestoreSide(Large());
    RestoreSide(Small());
    m_bColored = false;
}

void CCompare::BeginFileWrite(const cad::Database* pDb)
{
    const std::optional<Side> side = SideOf(pDb);
    if (!m_bColored || !side)
        return;
    const ComparisonWrites scope(side->pDb);
    std::vector<std::pair<cad::ObjectId, int>>& taken = m_ownColorWhileWriting[pDb];
    taken.clear();
    for (size_t i = 0; i < side->pIds->size(); ++i) {
        const int shown = ShownColor(*side, i);
        if (TakeOwnColor((*side->pIds)[i], (*side->pColors)[i], shown))
            taken.emplace_back((*side->pIds)[i], shown);
    }
    for (const auto& [id, color] : *side->pBlockEnts)
        if (TakeOwnColor(id, color, kByBlockColor))
            taken.emplace_back(id, kByBlockColor);
}

void CCompare::EndFileWrite(const cad::Database* pDb)
{
    const auto taken = m_ownColorWhileWriting.find(pDb);
    const std::optional<Side> side = SideOf(pDb);
    if (taken == m_ownColorWhileWriting.end() || !side)
        return;
    const ComparisonWrites scope(side->pDb);
    for (const auto& [id, shown] : taken->second)
        SetColorIndexOf(id, shown);
    m_ownColorWhileWriting.erase(taken);
}

bool CCompare::Step(CDiffEntity& out, int delta)
{
    const int a = static_cast<int>(m_diffIds1.size());
    const int count = a + static_cast<int>(m_diffIds2.size());
    if (count == 0)
        return false;
    int index = m_nCurDiff + delta;
    if (index >= count || index < 0)
        index = delta > 0 ? 0 : count - 1;
    m_nCurDiff = index;
    out.m_id = index < a ? m_diffIds1[index] : m_diffIds2[index - a];
    out.m_nDrawing = index < a ? 0 : 1;
    return true;
}

bool CCompare::GetNextDiff(CDiffEntity& out) { return Step(out, 1); }

bool CCompare::GetPreviousDiff(CDiffEntity& out) { return Step(out, -1); }

const cad::ObjectId* CCompare::GetCurrentDiff() const
{
    const int a = static_cast<int>(m_diffIds1.size());
    const int count = a + static_cast<int>(m_diffIds2.size());
    if (count == 0 || m_nCurDiff < 0 || m_nCurDiff >= count)
        return nullptr;
    return m_nCurDiff < a ? &m_diffIds1[m_nCurDiff] : &m_diffIds2[m_nCurDiff - a];
}
