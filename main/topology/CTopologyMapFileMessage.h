#pragma once

#include "main/topology/CTopologyMap.h"

// The words a command shows for a topology file it tried to read.
class CTopologyMapFileMessage {
public:
    // Shows the message box of a refused file: "不是有效的拓扑关系文件!" for
    // a damaged one, "文件的版本与当前程序需要的版本不一致!" for another
    // version's, nothing for one that would not open. Whether the file was read.
    static bool Report(CTopologyMap::FileRead result);
};
