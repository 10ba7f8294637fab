/*
 * Turns typed handle text into an object id in the working database and opens that entity for
 * read. A handle that yields no entity is reported and leaves the view and selection alone.
 */
#include "common/commands/CLocateEntByHandleCmd.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/Handle.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

void CLocateEntByHandleCmd::Execute()
{
    std::wstring text;
    if (cad::getString(false, L"\n输入实体句柄:", text) != cad::rt::normal)
        return;
    const cad::ObjectId id = CDwgDatabaseUtil::HandleToObjectId(cad::Handle(text), cad::workingDatabase());
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    if (!entity) {
        CRefusalUtil::Print(L"\n当前图形中未找到输入句柄对应的实体.", L"no entity was located: none has the handle " + text);
        return;
    }
    CViewUtil::Set(entity.object(), 5);
    // The listing data is taken while the entity is open, and the entity is closed before its id
    // goes into the pick set.
    const cad::ResBuf data = entity->groupList();
    entity.close();
    CSelectionSetUtil::SetPickset({id});
    CXDataUtil::PrintResbuf(data);
}
