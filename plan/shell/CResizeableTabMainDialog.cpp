/*
 * Adds only a constructor, which passes its arguments on, and a destructor.
 */
#include "plan/shell/CResizeableTabMainDialog.h"

CResizeableTabMainDialog::CResizeableTabMainDialog(int dialogId, cad::Dialog* parent)
    : CResizableChildDialog(dialogId, parent)
{
}

CResizeableTabMainDialog::~CResizeableTabMainDialog() = default;
