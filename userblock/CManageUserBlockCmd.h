#pragma once

// ManageUserBlock: the user block library's management dialog.
class CManageUserBlockCmd {
public:
    CManageUserBlockCmd() = default;
    virtual ~CManageUserBlockCmd();

    void Execute();
};
