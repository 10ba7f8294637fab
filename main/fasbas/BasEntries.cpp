// The entry functions of the BAS commands, bound in the module's command
// table (main/shell/MainCommandTable.cpp).
#include "main/fasbas/CBASDeviceInterfaceSTATCmd.h"
#include "main/fasbas/CBASMkxConfigTableCmd.h"
#include "main/fasbas/CBASSystemDrawingCmd.h"
#include "main/fasbas/CBasExportToExcelCmd.h"
#include "main/fasbas/CBasMkxJhpxbCmd.h"
#include "main/fasbas/CBasMkxJhpxtCmd.h"
#include "main/fasbas/CBasMkxPeiZhiCmd.h"
#include "main/fasbas/CBasMkxPxJhbCmd.h"
#include "main/fasbas/CCheckBasDeviceLinkCmd.h"

#include "appcommon/RunCommand.h"

// Like the entries below, a plain function without parameters or result; the template argument
// alone decides which command runs.
void RunBasMkxPeiZhi()
{
    RunCommand<CBasMkxPeiZhiCmd>();
}

void RunCheckBasDeviceLink()
{
    RunCommand<CCheckBasDeviceLinkCmd>();
}

void RunBASSystemDrawing()
{
    RunCommand<CBASSystemDrawingCmd>();
}

void RunBASDeviceInterfaceSTAT()
{
    RunCommand<CBASDeviceInterfaceSTATCmd>();
}

void RunBasExportToExcel()
{
    RunCommand<CBasExportToExcelCmd>();
}

// The case of the prefix follows the command class, BAS here but Bas in RunBasMkxPeiZhi, and C++
// keeps such names apart.
void RunBASMkxConfigTable()
{
    RunCommand<CBASMkxConfigTableCmd>();
}

// Easily confused with RunBasMkxPXJHB: the same letters in another order, bound to another class.
void RunBasMkxJHPXB()
{
    RunCommand<CBasMkxJhpxbCmd>();
}

void RunBasMkxPXJHB()
{
    RunCommand<CBasMkxPxJhbCmd>();
}

void RunBasMkxJhpxt()
{
    RunCommand<CBasMkxJhpxtCmd>();
}
