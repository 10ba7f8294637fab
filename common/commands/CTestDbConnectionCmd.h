#pragma once

#include "appcommon/CCommand.h"

// TestDbConnection: dialog 207, where a connection text is edited and tried.
class CTestDbConnectionCmd : public CCommand {
public:
    void Execute() override;
};
