/*
 * Moves the comparison forward by passing true to CDiffStepper::Step, keeping no state itself.
 */
#include "compare/CNextDiffCmd.h"

#include "compare/CDiffStepper.h"

CNextDiffCmd::CNextDiffCmd() = default;

CNextDiffCmd::~CNextDiffCmd() = default;

void CNextDiffCmd::Execute() { CDiffStepper::Step(true); }
