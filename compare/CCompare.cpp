#include "compare/CCompare.h"

#include "compare/CCompareOptionFile.h"
#include "compare/CDiffEntity.h"
#include "compare/CDrawingWriteScope.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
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

void SaveColors(const cad::ObjectIdArray& ids, std::vector<CCompare::SavedColor>& colors)
{
    colors.assign(ids.size(), std::nullopt);
    for (size_t i = 0; i < ids.size(); ++i) {
        cad::ObjectGuard<cad::Entity> ent(ids[i], cad::OpenMode::forRead);
        if (ent)
            colors[i] = ent->color();
    }
}

void SetColorIndexOf(cad::ObjectId id, int index)
{
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
    if (ent)
        ent->setColorIndex(index, true);
}

void RestoreColorOf(cad::ObjectId id, const CCompare::SavedColor& color)
{
    if (!color)
        return;
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
    if (ent)
        ent->setColor(*color, true);
}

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
    return {m_pLargeDb, m_pLargeIds, m_pLargeDiffIds, &m_largeColors, &m_largeMatched, &m_largeBlockEnts};
}

CCompare::Side CCompare::Small()
{
    return {m_pSmallDb, m_pSmallIds, m_pSmallDiffIds, &m_smallColors, &m_smallMatched, &m_smallBlockEnts};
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
    SaveColors(*m_pLargeIds, m_largeColors);
    SaveColors(*m_pSmallIds, m_smallColors);
    CollectBlockEntityColors(m_pLargeDb, m_largeBlockEnts);
    CollectBlockEntityColors(m_pSmallDb, m_smallBlockEnts);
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

void CCompare::ColorSide(const Side& side, int diffColor, int progressOffset, int total)
{
    const CDrawingWriteScope scope(side.pDb);
    int shown = -1;
    for (size_t i = 0; i < side.pIds->size(); ++i) {
        ShowTenths(static_cast<long long>(i) + progressOffset, total, shown);
        SetColorIndexOf((*side.pIds)[i], (*side.pMatched)[i] ? kSameColor : diffColor);
    }
    for (const auto& [id, color] : *side.pBlockEnts)
        SetColorIndexOf(id, kByBlockColor);
}

bool CCompare::ComparedOrSay() const
{
    if (!m_bCompared)
        cad::print(L"请先比较文件");
    return m_bCompared;
}

void CCompare::SetDiffColor()
{
    if (!ComparedOrSay())
        return;
    const int total = static_cast<int>(m_pLargeIds->size() + m_pSmallIds->size());
    cad::ProgressMeter::start(L"正在对文件染色", 0, 100);
    ColorSide(Large(), kLargeDiffColor, 0, total);
    ColorSide(Small(), kSmallDiffColor, static_cast<int>(m_pLargeIds->size()), total);
    m_bColored = true;
    cad::ProgressMeter::stop();
}

void CCompare::RestoreSide(const Side& side)
{
    const CDrawingWriteScope scope(side.pDb);
    for (size_t i = 0; i < side.pIds->size(); ++i)
        RestoreColorOf((*side.pIds)[i], (*side.pColors)[i]);
    for (const auto& [id, color] : *side.pBlockEnts)
        RestoreColorOf(id, color);
}

void CCompare::RestoreColor()
{
    if (!ComparedOrSay())
        return;
    RestoreSide(Large());
    RestoreSide(Small());
    m_bColored = false;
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
