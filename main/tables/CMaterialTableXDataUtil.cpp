/*
 * Stores the take-off options on a drawing object as extended data and reads them back. The record
 * is positional: application name, version, first floor, last floor, by-set flag, conduit mode, so
 * the writer and the reader must keep the same order. The overloads taking an id open the object
 * for the matching access and hand it to the pointer overloads, which do the work.
 */
#include "main/tables/CMaterialTableXDataUtil.h"

#include "main/tables/CMaterialTableXData.h"

#include "common/drawing/CXDataUtil.h"
#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/Database.h"
#include "host/database/DbObject.h"
#include "host/database/ObjectGuard.h"

#include <cstdint>

namespace {
constexpr std::int16_t kTakeOffRecordVersion = 1;
// The name, the version and four options. The reader indexes up to item 5, so a new item means
// changing this count as well.
constexpr std::size_t kTakeOffRecordItems = 6;
}

CMaterialTableXDataUtil::~CMaterialTableXDataUtil() = default;

bool CMaterialTableXDataUtil::SetTakeOffOptions(cad::DbObject* pObj, const CMaterialTableXData& data)
{
    if (!pObj)
        return false;
    // Extended data has to carry a registered application name, so the registration comes before
    // the write. An object that is not in a database yet gets the working one.
    CXDataUtil::RegApp(pObj->database() ? pObj->database() : cad::workingDatabase(), kAppName);
    const cad::ResBuf record{
        cad::TypedValue(cad::dxf::kRegAppName, kAppName),
        cad::TypedValue(cad::dxf::kXdInteger16, static_cast<int>(kTakeOffRecordVersion)),
        cad::TypedValue(cad::dxf::kXdInteger16, static_cast<int>(static_cast<std::int16_t>(data.m_nFirstStandardFloor))),
        cad::TypedValue(cad::dxf::kXdInteger16, static_cast<int>(static_cast<std::int16_t>(data.m_nLastStandardFloor))),
        cad::TypedValue(cad::dxf::kXdInteger32, data.m_bStatLinkBySet != 0 ? 1 : 0),
        cad::TypedValue(cad::dxf::kXdInteger16, static_cast<int>(static_cast<std::int16_t>(data.m_cablePathStatMode))),
    };
    return pObj->setXData(record) == cad::Status::ok;
}

bool CMaterialTableXDataUtil::SetTakeOffOptions(const cad::ObjectId& id, const CMaterialTableXData& data)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    return object && SetTakeOffOptions(object.object(), data);
}

bool CMaterialTableXDataUtil::GetTakeOffOptions(const cad::DbObject* pObj, CMaterialTableXData& data)
{
    if (!pObj)
        return false;
    const cad::ResBuf record = pObj->xData(kAppName);
    // The size is tested first, so that no item of an absent or short record is indexed. Nothing
    // is written to data until the version has matched.
    if (record.size() < kTakeOffRecordItems || record[1].code() != cad::dxf::kXdInteger16 ||
        record[1].asInt16() != kTakeOffRecordVersion)
        return false;
    data.m_nFirstStandardFloor = record[2].asInt16();
    data.m_nLastStandardFloor = record[3].asInt16();
    // Brings the flag to 0 or 1 again: a stored 5 reads as 1, a stored -1 as 0.
    data.m_bStatLinkBySet = record[4].asInt32() >= 1 ? 1 : 0;
    data.m_cablePathStatMode = static_cast<CMaterialTableXData::CablePathMode>(record[5].asInt16());
    return true;
}

bool CMaterialTableXDataUtil::GetTakeOffOptions(const cad::ObjectId& id, CMaterialTableXData& data)
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
    return object && GetTakeOffOptions(object.object(), data);
}
