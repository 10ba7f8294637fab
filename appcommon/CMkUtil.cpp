/*
 * Stores a list of modules in an object's XData and reads it back. The writer lays out one block
 * of unlabelled values in a fixed order, and the reader walks the same order with a cursor,
 * through ReadModule for each module and ReadModulePortCount for each port count. A change of
 * layout therefore has to be made on both sides, together with the version number. The by-id
 * functions open the object and pass it on.
 */
#include "appcommon/CMkUtil.h"

#include "appcommon/CAppXDataUtil.h"

#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBufCursor.h"
#include "host/database/DbObject.h"
#include "host/database/ObjectGuard.h"

namespace {

// This name is the key for finding the record, so changing it would hide the lists already stored
// in drawings.
const wchar_t* const kModuleListAppName = L"Mk_App";
constexpr std::int16_t kModuleListVersion = 1;

std::int32_t ReadModulePortCount(cad::ResBufCursor& item)
{
    // The starting zero is what a missing number reads as.
    std::int32_t portCount = 0;
    CXDataUtil::GetInteger32FromResbuf(item, portCount);
    return portCount;
}

// One module as the record holds it; the cursor is on its name.
CMk ReadModule(cad::ResBufCursor& item)
{
    // The statements below follow the stored order, because the reads share one cursor. The values
    // "A", 2, 8, 4, 3 give the name A, the port counts 8 and 4, and the quantity 3.
    CMk module;
    CXDataUtil::GetValueFromResbuf(item, module.name);
    std::int32_t portCountCount = 0;
    CAppXDataUtil::ReadCount(item, portCountCount);
    CAppXDataUtil::ReadEntries(item, portCountCount, ReadModulePortCount,
                               [&](std::int32_t portCount) { module.portCounts.push_back(portCount); });
    CXDataUtil::GetInteger32FromResbuf(item, module.quantity);
    return module;
}

} // namespace

CMkUtil::~CMkUtil() = default;

void CMkUtil::SetModuleList(cad::DbObject* pObj, const std::vector<CMk>& modules)
{
    cad::ResBuf block;
    CXDataUtil::AppendRegAppNameToResbuf(block, kModuleListAppName);
    CXDataUtil::AppendInteger16ToResbuf(block, kModuleListVersion);
    // The count goes ahead of the modules so that the reader knows how many to take. An empty list
    // still writes name, version and a count of 0, which is different from having no record.
    CXDataUtil::AppendInteger32ToResbuf(block, static_cast<std::int32_t>(modules.size()));
    for (const CMk& module : modules) {
        CXDataUtil::AppendToResbuf(block, module.name.c_str());
        CXDataUtil::AppendInteger32ToResbuf(block, static_cast<std::int32_t>(module.portCounts.size()));
        for (std::int32_t portCount : module.portCounts)
            CXDataUtil::AppendInteger32ToResbuf(block, portCount);
        CXDataUtil::AppendInteger32ToResbuf(block, module.quantity);
    }
    // The block is complete before the object is touched, so the old record is replaced in one
    // step.
    CAppXDataUtil::ReplaceBlock(pObj, block);
}

void CMkUtil::SetModuleListById(cad::ObjectId id, const std::vector<CMk>& modules)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    if (object)
        SetModuleList(object.object(), modules);
}

bool CMkUtil::GetModuleList(const cad::DbObject* pObj, std::vector<CMk>& modules)
{
    modules.clear();
    cad::ResBuf block;
    cad::ResBufCursor item;
    std::int16_t version = 0;
    if (!CAppXDataUtil::ReadVersionedBlock(pObj, kModuleListAppName, block, item, version))
        return false;
    // True here means that a record exists, although its layout is unknown and the list stays
    // empty; false is kept for no record.
    if (version != kModuleListVersion)
        return true;
    std::int32_t moduleCount = 0;
    CAppXDataUtil::ReadCount(item, moduleCount);
    CAppXDataUtil::ReadEntries(item, moduleCount, ReadModule,
                               [&](CMk module) { modules.push_back(std::move(module)); });
    return true;
}

bool CMkUtil::GetModuleListById(cad::ObjectId id, std::vector<CMk>& modules)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
    return object && GetModuleList(object.object(), modules);
}
