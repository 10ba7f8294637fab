/*
 * Shows the shared dialog, or does nothing when none can be made.
 */
#include "plan/tray/CBridgeUpDownCmd.h"

#include "plan/tray/CBridgeUpDownDlg.h"

void CBridgeUpDownCmd::Execute()
{
    if (CBridgeUpDownDlg* pDialog = CBridgeUpDownDlg::GetWindow())
        pDialog->show(true);
}
