#include "plan/shell/CDoubleClickBlkRef.h"

#include "common/base/CRefusalUtil.h"


void CDoubleClickBlkRef::startEdit(cad::Entity*, cad::Point3d)
{
    CRefusalUtil::ShowBox(L"未实现", L"the block reference was not edited: editing it by a double click is not implemented");
}

void CDoubleClickBlkRef::finishEdit() {}
