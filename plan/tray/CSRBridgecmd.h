#pragma once

#include "appcommon/CCommand.h"

class OstrelBridge;

// SRBridge: joins every run of a first group to every run of a second group
// at the same bottom elevation by a reducer of fixed length between their
// facing ends, from the wider run to the narrower.
class CSRBridgecmd : public CCommand {
public:
    void Execute() override;

    // Both runs open for write: pulls their facing ends to the reducer's
    // length apart about their midpoint and posts the reducer on the tray
    // layer.
    static void AddReducer(OstrelBridge* pBridgeA, OstrelBridge* pBridgeB);
};
