#pragma once

#include "appcommon/CCommand.h"

#include <string>

// 2dTopologyMap: the plan diagram of the current drawing's topology at a
// picked lower-left corner, and the project's topology file "拓扑关系.tpg"
// written from the module's map (also when no point was given). Without a
// project nothing is written and the command line says so.
class CTopologyMapOutCmd : public CCommand {
public:
    static constexpr const wchar_t* kProjectTopologyFile = L"/拓扑关系.tpg";

    CTopologyMapOutCmd();
    ~CTopologyMapOutCmd() override;

    void Execute() override;

    // The current project's topology file; false without a project.
    static bool GetProjectTopologyFile(std::wstring& path);
};
