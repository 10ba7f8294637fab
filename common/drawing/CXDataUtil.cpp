#include "common/drawing/CXDataUtil.h"

#include "host/base/DxfCode.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"

namespace {

// Adds the application name to the registered applications of the drawing
// the object lives in (the working drawing for an object in none), where
// its extended data must be registered.
void RegisterApplication(const cad::DbObject& object, const std::wstring& appName)
{
    cad::Database* db = object.database() ? object.database() : cad::workingDatabase();
    if (!db)
        return;
    cad::ObjectGuard<cad::RegAppTable> table(db->regAppTableId(), cad::OpenMode::forWrite);
    if (!table || table->has(appName))
        return;
    auto* record = new cad::RegAppTableRecord();
    record->setName(appName);
    if (table->add(record) == cad::Status::ok)
        record->close();
    else
        delete record;
}

} // namespace

CXDataUtil::~CXDataUtil() = default;

void CXDataUtil::SetString(cad::DbObject* pObj, const wchar_t* szAppName, const wchar_t* szValue)
{
    if (!pObj || !szAppName || !*szAppName)
        return;
    RegisterApplication(*pObj, szAppName);
    pObj->setXData(cad::ResBuf{cad::TypedValue(cad::dxf::kRegAppName, szAppName),
                               cad::TypedValue(cad::dxf::kXdAsciiString, szValue)});
}

bool CXDataUtil::HasString(const cad::Entity* pEnt, const wchar_t* szAppName, const wchar_t* szValue)
{
    if (!pEnt || !szAppName || !*szAppName)
        return false;
    const cad::ResBuf data = pEnt->xData(szAppName);
    if (data.size() < 2 || data[1].code() != cad::dxf::kXdAsciiString)
        return false;
    return data[1].asText() == (szValue ? szValue : L"");
}
