/*
 * Turns the result of reading a topology file into a message for the user and a yes or no, true
 * only when the map was read.
 */
#include "main/topology/CTopologyMapFileMessage.h"

#include "host/ui/MessageBox.h"

bool CTopologyMapFileMessage::Report(CTopologyMap::FileRead result)
{
    switch (result) {
    case CTopologyMap::FileRead::read:
        return true;
    case CTopologyMap::FileRead::notTopology:
        cad::MessageBox::show(L"不是有效的拓扑关系文件!");
        break;
    case CTopologyMap::FileRead::otherVersion:
        cad::MessageBox::show(L"文件的版本与当前程序需要的版本不一致!");
        break;
    case CTopologyMap::FileRead::unopened:
        break;
    }
    return false;
}
