/*
 * Marks entities as user nodes in XData, recognises them by that mark and collects the numbered
 * ones with their positions. SetUserNodeXData writes the application name followed by one 16-bit
 * value, and IsUserNode expects exactly that order, so the two must change together.
 */
#include "appcommon/CUserNodeUtil.h"

#include "appcommon/CAppXDataUtil.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/DxfCode.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"

#include <cstdint>

namespace {

const wchar_t* const kUserNodeAppName = L"UserNodeXData";
const wchar_t* const kNodeNumberTag = L"NODE_NUMBER";
constexpr std::int16_t kUserNodeMark = 1;

} // namespace

CUserNodeUtil::~CUserNodeUtil() = default;

void CUserNodeUtil::SetUserNodeXData(cad::Entity* pEnt, int value)
{
    // A value of 0 writes a block that IsUserNode does not accept as a mark.
    cad::ResBuf block;
    CXDataUtil::AppendRegAppNameToResbuf(block, kUserNodeAppName);
    CXDataUtil::AppendInteger16ToResbuf(block, static_cast<std::int16_t>(value));
    CAppXDataUtil::ReplaceBlock(pEnt, block);
}

void CUserNodeUtil::SetUserNodeXDataById(cad::ObjectId id, int value)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    if (entity)
        SetUserNodeXData(entity.object(), value);
}

bool CUserNodeUtil::IsUserNode(const cad::Entity* pEnt)
{
    if (!pEnt)
        return false;
    const cad::ResBuf block = pEnt->xData(kUserNodeAppName);
    // Item 0 is the application name and item 1 the value. The size test comes first, as an entity
    // without this XData has no item 1 to read.
    return block.size() > 1 && block[1].code() == cad::dxf::kXdInteger16 && block[1].asInt16() == kUserNodeMark;
}

bool CUserNodeUtil::GetNodeNumber(const cad::BlockReference* pBlkRef, std::wstring& number)
{
    return CBlockUtil::GetAttributeValue(pBlkRef, kNodeNumberTag, number);
}

std::map<std::wstring, cad::Point3d> CUserNodeUtil::GetAllUserNodes()
{
    std::map<std::wstring, cad::Point3d> nodes;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        const cad::BlockReference* pBlkRef = cad::BlockReference::cast(entity.object());
        std::wstring number;
        // emplace leaves an existing entry alone, which is how the first of two equal numbers
        // wins; assigning through the key would keep the last.
        if (pBlkRef && IsUserNode(pBlkRef) && GetNodeNumber(pBlkRef, number))
            nodes.emplace(number, pBlkRef->position());
    }
    return nodes;
}

std::vector<std::wstring> CUserNodeUtil::SplitNodeNumbers(const wchar_t* szText)
{
    std::vector<std::wstring> numbers;
    // Null text gives an empty list.
    if (szText)
        CStringUtil::Split(szText, L",", numbers, false);
    return numbers;
}
