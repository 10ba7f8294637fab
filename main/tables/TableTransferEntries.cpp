// The entry functions of the commands that move quantity tables in and out
// of the drawing, bound in the module's command table
// (main/shell/MainCommandTable.cpp).
#include "main/tables/CExportTableCmd.h"
#include "main/tables/CExtractTextTableCmd.h"
#include "main/tables/CImportTableCmd.h"

#include "appcommon/RunCommand.h"

void RunImportTable()
{
    RunCommand<CImportTableCmd>();
}

void RunExportTable()
{
    RunCommand<CExportTableCmd>();
}

void RunExtractTextTable()
{
    RunCommand<CExtractTextTableCmd>();
}
