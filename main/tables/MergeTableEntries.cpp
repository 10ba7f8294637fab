// The entry functions of the merge, split and unit commands, bound in the
// module's command table (main/shell/MainCommandTable.cpp).
#include "main/tables/CMergeTableCmd.h"
#include "main/tables/CMultiDwgMergeTableCmd.h"
#include "main/tables/CSplitTableCmd.h"
#include "main/tables/CUnitTransformCmd.h"

#include "appcommon/RunCommand.h"

void RunMergeTable()
{
    RunCommand<CMergeTableCmd>();
}

void RunMultiDwgMergeTable()
{
    RunCommand<CMultiDwgMergeTableCmd>();
}

void RunSplitTable()
{
    RunCommand<CSplitTableCmd>();
}

void RunUnitTransform()
{
    RunCommand<CUnitTransformCmd>();
}
