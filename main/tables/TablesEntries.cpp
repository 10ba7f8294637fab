// The entry functions of the table commands, bound in the module's command
// table (main/shell/MainCommandTable.cpp).
#include "main/tables/CListQuantitiesCmd.h"

#include "appcommon/RunCommand.h"

void RunListWcQuantities()
{
    RunCommand<mainmodule::CListQuantitiesCmd>();
}
