/*
 * Makes a named group in the working database's group dictionary and fills it, doing nothing when
 * either cannot be opened.
 */
#include "common/drawing/CGroupUtil.h"

#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/Group.h"
#include "host/database/ObjectGuard.h"

CGroupUtil::~CGroupUtil() = default;

void CGroupUtil::Add(const cad::ObjectIdArray& ids, const std::wstring& strGroupName)
{
    cad::Database* db = cad::workingDatabase();
    if (!db)
        return;
    cad::ObjectGuard<cad::Dictionary> groups(db->namedDictionaryId(L"ACAD_GROUP", true), cad::OpenMode::forWrite);
    if (!groups)
        return;
    auto* group = new cad::Group();
    // Until setAt succeeds the group belongs to this method; afterwards the database owns it, so
    // it is closed, not deleted.
    if (groups->setAt(strGroupName, group) != cad::Status::ok) {
        delete group;
        return;
    }
    groups.close();
    for (const cad::ObjectId& id : ids)
        group->append(id);
    group->close();
}
