#pragma once

#include "appcommon/CCommand.h"

// DefineUserNode: places a named user node ("VrelUserNode" with its number
// attribute) on the layer "用户节点", at a size that stays the same on paper
// whatever the drawing's information scale; cable routes can then pass it.
class CDefineUserNodeCmd : public CCommand {
public:
    static constexpr const wchar_t* kBlockName = L"VrelUserNode";
    static constexpr const wchar_t* kLayer = L"用户节点";

    CDefineUserNodeCmd();
    ~CDefineUserNodeCmd() override;

    void Execute() override;
};
