/*
 * Supplies a command whose Execute is empty, with RunCheckCapacity as its entry point.
 */
#include "main/topology/CCheckCapacityCmd.h"

#include "appcommon/RunCommand.h"

CCheckCapacityCmd::CCheckCapacityCmd() = default;

CCheckCapacityCmd::~CCheckCapacityCmd() = default;

void CCheckCapacityCmd::Execute() {}

void RunCheckCapacity() { RunCommand<CCheckCapacityCmd>(); }
