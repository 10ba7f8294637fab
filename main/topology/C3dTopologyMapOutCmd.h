#pragma once

#include "appcommon/CCommand.h"

// 3dTopologyMap: builds the current drawing's topology and draws it, nodes
// numbered and edges labelled with their lengths, in the drawing itself (at
// the drawing's own coordinates) or in a new drawing (in metres). It runs in
// the application context, so that it can open that drawing, and locks the
// documents it draws into itself.
class C3dTopologyMapOutCmd : public CCommand {
public:
    static constexpr const wchar_t* kLayer = L"拓扑关系";
    static constexpr int kLayerColour = 1;

    C3dTopologyMapOutCmd();
    ~C3dTopologyMapOutCmd() override;

    void Execute() override;
};
