/*
 * Defines Execute with an empty body, so running the command has no effect.
 */
#include "plan/shell/CKvTestCmd.h"

void CKvTestCmd::Execute() {}
