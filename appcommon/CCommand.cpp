/*
 * Defaulted constructor and destructor of the stateless command base.
 */
#include "appcommon/CCommand.h"

CCommand::CCommand() = default;

CCommand::~CCommand() = default;
