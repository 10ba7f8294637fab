/*
 * Keeps a map of module counts by type name in an object's XData, and supplies a fixed table of
 * types. The setter writes the whole map, while the getter merges the record into the caller's
 * map, so a caller who wants just the stored entries passes an empty one. Counts are int in memory
 * but 16-bit in the record. The by-id functions open the object and pass it on.
 */
#include "appcommon/CMkxConfigUtil.h"

#include "appcommon/CAppXDataUtil.h"

#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBufCursor.h"
#include "host/database/DbObject.h"
#include "host/database/ObjectGuard.h"

#include <cstdint>
#include <utility>

namespace {

const wchar_t* const kBasConfigAppName = L"BAS_MKXPZ_App";
constexpr std::int16_t kBasConfigVersion = 1;

// The number is the channel count of the type, not a module count. The row order is the order in
// which GetModuleTypes lists the names.
const std::pair<const wchar_t*, int> kBasModuleTypeTable[] = {
    {L"AB7006", 1}, {L"IB16", 16}, {L"OB16", 16}, {L"IE8", 8}, {L"OE4", 4},
};

// A type name and its module count; the cursor is on the name.
std::pair<std::wstring, int> ReadBasConfigEntry(cad::ResBufCursor& item)
{
    std::wstring typeName;
    // The count is read as 16 bits, matching the setter, and widens to int on return; 0 stands for
    // a missing one.
    std::int16_t moduleCount = 0;
    CXDataUtil::GetValueFromResbuf(item, typeName);
    CXDataUtil::GetInteger16FromResbuf(item, moduleCount);
    return {typeName, moduleCount};
}

} // namespace

CMkxConfigUtil::~CMkxConfigUtil() = default;

bool CMkxConfigUtil::GetModuleConfig(const cad::DbObject* pObj, std::map<std::wstring, int>& config)
{
    cad::ResBuf block;
    cad::ResBufCursor item;
    std::int16_t version = 0;
    if (!CAppXDataUtil::ReadVersionedBlock(pObj, kBasConfigAppName, block, item, version))
        return false;
    if (version != kBasConfigVersion)
        return true;
    std::int32_t entryCount = 0;
    // The entry count is a 16-bit value here, so it needs ReadShortCount; CMkUtil stores a 32-bit
    // count and uses ReadCount.
    CAppXDataUtil::ReadShortCount(item, entryCount);
    // Assignment by key makes the record win over the caller's entry. A map with IB16 2 and OE4 1,
    // read with a stored IB16 5, ends as IB16 5 and OE4 1.
    CAppXDataUtil::ReadEntries(item, entryCount, ReadBasConfigEntry,
                               [&](std::pair<std::wstring, int> entry) { config[entry.first] = entry.second; });
    return true;
}

bool CMkxConfigUtil::GetModuleConfigById(cad::ObjectId id, std::map<std::wstring, int>& config)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
    return object && GetModuleConfig(object.object(), config);
}

bool CMkxConfigUtil::SetModuleConfig(cad::DbObject* pObj, const std::map<std::wstring, int>& config)
{
    cad::ResBuf block;
    CXDataUtil::AppendRegAppNameToResbuf(block, kBasConfigAppName);
    CXDataUtil::AppendInteger16ToResbuf(block, kBasConfigVersion);
    // The number of entries and each module count have to fit a signed 16-bit value, at most
    // 32767.
    CXDataUtil::AppendInteger16ToResbuf(block, static_cast<std::int16_t>(config.size()));
    for (const auto& [typeName, moduleCount] : config) {
        CXDataUtil::AppendToResbuf(block, typeName.c_str());
        CXDataUtil::AppendInteger16ToResbuf(block, static_cast<std::int16_t>(moduleCount));
    }
    return CAppXDataUtil::ReplaceBlock(pObj, block);
}

bool CMkxConfigUtil::SetModuleConfigById(cad::ObjectId id, const std::map<std::wstring, int>& config)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    return object && SetModuleConfig(object.object(), config);
}

void CMkxConfigUtil::GetModuleTypes(std::map<std::wstring, int>& channels, std::vector<std::wstring>& names)
{
    // The map is emptied but the name list is not, so a second call with the same list leaves ten
    // names. The list is needed for the order: the map sorts IE8 before OB16, while the table has
    // OB16 first.
    channels.clear();
    for (const auto& [typeName, channelCount] : kBasModuleTypeTable) {
        channels[typeName] = channelCount;
        names.push_back(typeName);
    }
}
