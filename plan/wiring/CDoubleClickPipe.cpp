/*
 * Opens the pipe dialog for a double-clicked cable path: ShowPipe fills it from the pipe, and
 * StorePipe writes back only after OK. The selection is cleared at the end, whatever kind of
 * entity was clicked.
 */
#include "plan/wiring/CDoubleClickPipe.h"

#include "appcommon/CDoubleClickEditFrame.h"
#include "plan/wiring/CAddEditPipeInstanceDlg.h"
#include "plan/wiring/CEditPipeInstanceCmd.h"

#include "entities/device/OstrelCablePath.h"

#include "host/editor/SelectionSets.h"

void CDoubleClickPipe::startEdit(cad::Entity* pEnt, cad::Point3d)
{
    if (auto* pipe = OstrelCablePath::cast(pEnt))
        CDoubleClickEditFrame::Run(pipe, [pipe] {
            CAddEditPipeInstanceDlg dialog;
            CEditPipeInstanceCmd::ShowPipe(pipe, dialog);
            if (dialog.doModal() == cad::Dialog::kOk)
                CEditPipeInstanceCmd::StorePipe(dialog, pipe);
        });
    cad::ssSetFirst(nullptr);
}

void CDoubleClickPipe::finishEdit() {}
