/*
 * Provides a command whose Execute is empty, so running it changes nothing.
 */
#include "main/fasbas/CFASJKSBFPBCmd.h"

#include "appcommon/RunCommand.h"

CFASJKSBFPBCmd::CFASJKSBFPBCmd() = default;

CFASJKSBFPBCmd::~CFASJKSBFPBCmd() = default;

void CFASJKSBFPBCmd::Execute() {}

void RunFASJKSBFPB() { RunCommand<CFASJKSBFPBCmd>(); }
