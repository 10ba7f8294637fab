/*
 * Writes and reads whole extended-data blocks on drawing objects. A write registers the
 * application before setting its block, as the host needs the name known. A read hands out the
 * block with a cursor past its version, from which the count readers take bounded entry counts.
 */
#include "appcommon/CAppXDataUtil.h"

#include "common/drawing/CXDataUtil.h"

#include "host/base/DxfCode.h"
#include "host/base/ResBufCursor.h"
#include "host/database/Database.h"
#include "host/database/DbObject.h"

CAppXDataUtil::~CAppXDataUtil() = default;

bool CAppXDataUtil::ReplaceBlock(cad::DbObject* pObj, const cad::ResBuf& block)
{
    if (!pObj || block.empty() || block[0].code() != cad::dxf::kRegAppName)
        return false;
    cad::Database* pDb = pObj->database() ? pObj->database() : cad::workingDatabase();
    CXDataUtil::RegApp(pDb, block[0].asText().c_str());
    return pObj->setXData(block) == cad::Status::ok;
}

bool CAppXDataUtil::ReadVersionedBlock(const cad::DbObject* pObj, const wchar_t* szAppName, cad::ResBuf& block,
                                       cad::ResBufCursor& item, std::int16_t& version)
{
    if (!pObj)
        return false;
    cad::ResBuf found = pObj->xData(szAppName);
    if (found.empty())
        return false;
    block = std::move(found);
    // The cursor is built on the caller's block, after the move; index 1 skips the application
    // name at index 0.
    item = cad::ResBufCursor(block, 1);
    version = 1;
    CXDataUtil::GetInteger16FromResbuf(item, version);
    return true;
}

namespace {

std::int32_t CountWithinBlock(std::int32_t count, const cad::ResBufCursor& item)
{
    // Negatives must go before the cast, which would turn -1 into a huge unsigned number. With 4
    // items left, a count of 10 becomes 4.
    if (count < 0)
        return 0;
    return static_cast<std::size_t>(count) > item.itemsLeft() ? static_cast<std::int32_t>(item.itemsLeft()) : count;
}

} // namespace

bool CAppXDataUtil::ReadCount(cad::ResBufCursor& item, std::int32_t& count)
{
    count = 0;
    const bool read = CXDataUtil::GetInteger32FromResbuf(item, count);
    count = CountWithinBlock(count, item);
    return read;
}

bool CAppXDataUtil::ReadShortCount(cad::ResBufCursor& item, std::int32_t& count)
{
    std::int16_t shortCount = 0;
    const bool read = CXDataUtil::GetInteger16FromResbuf(item, shortCount);
    count = CountWithinBlock(shortCount, item);
    return read;
}
