// The entry functions of the legend, refresh, relation-list and room-table
// commands, bound in the module's command table
// (main/shell/MainCommandTable.cpp).
#include "main/tables/CDeviceLegendTableCmd.h"
#include "main/tables/CDingEListCmd.h"
#include "main/tables/CListDeviceTypesCmd.h"
#include "main/tables/CSbclbCmd.h"
#include "main/tables/CUpdateDeviceLegendTableCmd.h"
#include "main/tables/CUpdateGCSLBCmd.h"

#include "appcommon/RunCommand.h"

void RunListDeviceTypes()
{
    RunCommand<CListDeviceTypesCmd>();
}

void RunUpdateGCSLB()
{
    RunCommand<CUpdateGCSLBCmd>();
}

void RunDeviceLegendTable()
{
    RunCommand<CDeviceLegendTableCmd>();
}

void RunUpdateDeviceLegendTable()
{
    RunCommand<CUpdateDeviceLegendTableCmd>();
}

void RunSbclb()
{
    RunCommand<CSbclbCmd>();
}

void RunDingEList()
{
    RunCommand<CDingEListCmd>();
}
