/*
 * Answers the double click with a message box and ignores both arguments.
 */
#include "plan/shell/CDoubleClickBlkRef.h"

#include "host/ui/MessageBox.h"

void CDoubleClickBlkRef::startEdit(cad::Entity*, cad::Point3d)
{
    cad::MessageBox::show(L"未实现", L"", cad::MessageBox::ok);
}

void CDoubleClickBlkRef::finishEdit() {}
