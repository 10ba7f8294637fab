/*
 * Replaces the opening and sizing steps of CResizableDialog for a page inside a tab dialog.
 */
#include "plan/shell/CResizableChildDialog.h"

CResizableChildDialog::CResizableChildDialog(int dialogId, cad::Dialog* parent) : CResizableDialog(dialogId, parent)
{
}

CResizableChildDialog::~CResizableChildDialog() = default;

bool CResizableChildDialog::onInitDialog()
{
    // Calls cad::Dialog directly, passing over the onInitDialog of CResizableDialog, which would
    // size the page.
    cad::Dialog::onInitDialog();
    SetMinTrackSize(windowRect().size());
    UpdateGripRect();
    SetLayoutReady();
    return true;
}

void CResizableChildDialog::onSize(cad::SizeKind kind, int width, int height)
{
    cad::Dialog::onSize(kind, width, height);
    if (kind == cad::SizeKind::maxShow || kind == cad::SizeKind::maxHide)
        return;
    // Size messages that arrive before onInitDialog has called SetLayoutReady move no controls.
    if (IsLayoutReady())
        ArrangeControls();
}
