#pragma once

#include "appcommon/CCommand.h"

#include <map>
#include <string>
#include <vector>

// BasMkxPeiZhi: the modules of one BAS module box or PLC, chosen in dialog
// 265 against the interfaces its loops and direct monitored devices need,
// stored in the controller entity's XData "BAS_MKXPZ_App".
class CBasMkxPeiZhiCmd : public CCommand {
public:
    CBasMkxPeiZhiCmd();
    ~CBasMkxPeiZhiCmd() override;
    void Execute() override;

    // The module types the dialog offers, the project's communication module
    // first (one channel), then the four I/O types.
    static void GetOfferedModuleTypes(std::map<std::wstring, int>& channels, std::vector<std::wstring>& names);
};
