/*
 * Stores a list of quantity lines in an entity's extended data and reads it back. Writing builds
 * one run of groups, led by the application name, a version and a line count, and hands it to
 * CAppXDataUtil::ReplaceBlock; reading walks the groups in the same order with a cursor. The
 * overloads taking an object id open the entity and pass it to those taking a pointer, and the
 * single-item setters wrap their item in a list of one.
 */
#include "appcommon/CGcslXDataUtil.h"

#include "appcommon/CAppXDataUtil.h"

#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBufCursor.h"
#include "host/database/ObjectGuard.h"
#include "host/database/Entity.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int16_t kGcslWrittenVersion = 2;
// Groups per line in each version.
constexpr std::size_t kGcslGroupsV1 = 5;
// Both counts must equal the number of reads ReadGcslItem makes for a line: four texts and a
// quantity, plus two more texts in version 2.
constexpr std::size_t kGcslGroupsV2 = 7;

// The reads follow the order in which SetGcslItems appends, since the groups carry no field names.
// A field added to one must be added at the same place in the other, under a new version.
CGcslItem ReadGcslItem(cad::ResBufCursor& item, bool withKinds)
{
    CGcslItem line;
    CXDataUtil::GetValueFromResbuf(item, line.m_strName);
    CXDataUtil::GetValueFromResbuf(item, line.m_strSpec);
    CXDataUtil::GetValueFromResbuf(item, line.m_strUnit);
    CXDataUtil::GetValueFromResbuf(item, line.m_strRemark);
    CXDataUtil::GetValueFromResbuf(item, line.m_dQuantity);
    if (withKinds) {
        CXDataUtil::GetValueFromResbuf(item, line.m_strSubSystemName);
        CXDataUtil::GetValueFromResbuf(item, line.m_strMaterialType);
    }
    return line;
}

// A count read from a drawing is no more than the lines the groups after it
// can hold (a part line counts), so a damaged count costs no more than the
// record's own size.
std::size_t GcslLinesHeld(std::int32_t count, std::size_t groupsLeft, std::size_t groupsPerLine)
{
    if (count <= 0)
        return 0;
    // Rounds up, so a last line cut short still counts: 16 groups left at 7 per line give (16 + 6)
    // / 7 = 3 lines. A count of 1000 is then cut to 3, while a count of 2 stays 2.
    const std::size_t held = (groupsLeft + groupsPerLine - 1) / groupsPerLine;
    return std::min(static_cast<std::size_t>(count), held);
}

} // namespace

CGcslXDataUtil::~CGcslXDataUtil() = default;

void CGcslXDataUtil::SetGcslItems(cad::Entity* pEnt, const std::vector<CGcslItem>& items)
{
    cad::ResBuf block;
    CXDataUtil::AppendRegAppNameToResbuf(block, GetAppName());
    CXDataUtil::AppendInteger16ToResbuf(block, kGcslWrittenVersion);
    CXDataUtil::AppendInteger32ToResbuf(block, static_cast<std::int32_t>(items.size()));
    for (const CGcslItem& line : items) {
        CXDataUtil::AppendToResbuf(block, line.m_strName.c_str());
        CXDataUtil::AppendToResbuf(block, line.m_strSpec.c_str());
        CXDataUtil::AppendToResbuf(block, line.m_strUnit.c_str());
        CXDataUtil::AppendToResbuf(block, line.m_strRemark.c_str());
        CXDataUtil::AppendToResbuf(block, line.m_dQuantity);
        CXDataUtil::AppendToResbuf(block, line.m_strSubSystemName.c_str());
        CXDataUtil::AppendToResbuf(block, line.m_strMaterialType.c_str());
    }
    CAppXDataUtil::ReplaceBlock(pEnt, block);
}

void CGcslXDataUtil::SetGcslItem(cad::Entity* pEnt, const CGcslItem& item) { SetGcslItems(pEnt, {item}); }

void CGcslXDataUtil::SetGcslItems(cad::ObjectId entId, const std::vector<CGcslItem>& items)
{
    cad::ObjectGuard<cad::Entity> entity(entId, cad::OpenMode::forWrite);
    if (entity)
        SetGcslItems(entity.object(), items);
}

void CGcslXDataUtil::SetGcslItem(cad::ObjectId entId, const CGcslItem& item) { SetGcslItems(entId, {item}); }

bool CGcslXDataUtil::GetGcslItems(const cad::Entity* pEnt, std::vector<CGcslItem>& items)
{
    items.clear();
    cad::ResBuf block;
    cad::ResBufCursor item;
    std::int16_t version = 0;
    if (!CAppXDataUtil::ReadVersionedBlock(pEnt, GetAppName(), block, item, version))
        return false;
    if (version != 1 && version != 2)
        return true;
    const std::size_t groupsPerLine = version == 1 ? kGcslGroupsV1 : kGcslGroupsV2;
    std::int32_t count = 0;
    CXDataUtil::GetInteger32FromResbuf(item, count);
    const std::size_t lines = GcslLinesHeld(count, block.size() - item.index(), groupsPerLine);
    for (std::size_t i = 0; i < lines; ++i)
        items.push_back(ReadGcslItem(item, version == 2));
    return true;
}

bool CGcslXDataUtil::GetGcslItems(cad::ObjectId entId, std::vector<CGcslItem>& items)
{
    cad::ObjectGuard<cad::Entity> entity(entId, cad::OpenMode::forRead);
    // The && keeps the other overload, which clears the list first, from running when the entity
    // did not open.
    return entity && GetGcslItems(entity.object(), items);
}
