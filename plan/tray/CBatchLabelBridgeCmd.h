#pragma once

// BatchLabelBridge: one leader per selected run from its centre, rising at
// 45 degrees, with the run's line above and a common text below. The
// command table calls Execute on the object it built: no command base.
class CBatchLabelBridgeCmd {
public:
    virtual ~CBatchLabelBridgeCmd();
    void Execute();
};
