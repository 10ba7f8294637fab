/*
 * Locates an entity by its handle: the typed text is compared with the handle of each entity in
 * turn, and the match is highlighted and centred. The refusal message is reached only when the
 * loop ends without a centred entity.
 */
#include "main/entry/CWEMTestCmd.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CViewUtil.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"

CWEMTestCmd::CWEMTestCmd() = default;

CWEMTestCmd::~CWEMTestCmd() = default;

void CWEMTestCmd::Execute()
{
    std::wstring strHandle;
    if (!CGetInputUtil::GetString(L"\n输入需要查找设备的句柄:", L"", strHandle))
        return;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        // Handles are compared as text without regard to case, so "2af" finds 2AF.
        if (CStringUtil::CompareNoCase(CEntityUtil::GetHandleString(id), strHandle) != 0)
            continue;
        CEntityUtil::Highlight({id}, true);
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        CViewUtil::SetCenter(CConvertUtil::ToPoint2d(CEntityUtil::GetCenterPoint(entity.object())));
        // A handle is unique within a drawing, so the search stops here.
        return;
    }
    CRefusalUtil::Print(cad::format(L"\n未找到句柄为%s的实体.", strHandle.c_str()),
                        L"no entity was located: none has the handle " + strHandle);
}
