#pragma once

#include "appcommon/CCommand.h"

namespace dwgcompare {

// QonTest (qnt), a developer's aid: ten lines from (4,2) to (10,7) appended to the drawing one by one, every half second of the host's clock, while the user goes on working.
class CQonTestCmd : public CCommand {
public:
    CQonTestCmd();
    ~CQonTestCmd() override;
    void Execute() override;
    // Stops lines still to come (the module unloading).
    static void Stop();
};

} // namespace dwgcompare
