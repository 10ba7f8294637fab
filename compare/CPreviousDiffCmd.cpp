/*
 * Moves the comparison back by passing false to CDiffStepper::Step, keeping no state itself.
 */
#include "compare/CPreviousDiffCmd.h"

#include "compare/CDiffStepper.h"

CPreviousDiffCmd::CPreviousDiffCmd() = default;

CPreviousDiffCmd::~CPreviousDiffCmd() = default;

void CPreviousDiffCmd::Execute() { CDiffStepper::Step(false); }
