/*
 * Prints the size of the id array fetched for the working drawing; no entity is opened here.
 */
#include "common/commands/CGetModelSpaceEntCountCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"

void CGetModelSpaceEntCountCmd::Execute()
{
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase());
    cad::print(L"\n当前图形模型空间实体数量:%d", static_cast<int>(ids.size()));
}
