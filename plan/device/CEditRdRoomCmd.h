#pragma once

#include "appcommon/CCommand.h"

class OstrelRdJiGui;

// EditRdRoom: the devices, name and text of a picked cabinet in the
// cabinet device editor.
class CEditRdRoomCmd : public CCommand {
public:
    CEditRdRoomCmd();
    ~CEditRdRoomCmd() override;
    void Execute() override;

    // The editor on the open cabinet; true when the user confirmed and the
    // cabinet took the results.
    static bool EditCabinet(OstrelRdJiGui* pCabinet);
};
