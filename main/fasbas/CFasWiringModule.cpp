/*
 * Defines the module's defaulted constructor and virtual destructor out of line.
 */
#include "main/fasbas/CFasWiringModule.h"

CFasWiringModule::CFasWiringModule() = default;

CFasWiringModule::~CFasWiringModule() = default;
