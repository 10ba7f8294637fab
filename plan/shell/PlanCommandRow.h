#pragma once

#include "appcommon/CCommandTableRow.h"

// One command of the module as the host is given it.
using PlanCommandRow = CCommandTableRow;
