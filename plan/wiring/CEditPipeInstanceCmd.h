#pragma once

#include "appcommon/CCommand.h"

class CAddEditPipeInstanceDlg;
class OstrelCablePath;

// Gives the selected pipes the values of the pipe dialog, which opens on
// the first of them. Their type, layer, colour and linetype stay.
class CEditPipeInstanceCmd : public CCommand {
public:
    CEditPipeInstanceCmd();
    ~CEditPipeInstanceCmd() override;

    void Execute() override;

    // The pipe's values into the dialog, its elevation in metres.
    static void ShowPipe(const OstrelCablePath* pPipe, CAddEditPipeInstanceDlg& dialog);
    // The dialog's values into the pipe, open for write.
    static void StorePipe(const CAddEditPipeInstanceDlg& dialog, OstrelCablePath* pPipe);
};
