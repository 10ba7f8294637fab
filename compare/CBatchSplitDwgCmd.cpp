/*
 * Opens the split dialog modally; the resource scope comes first so that it outlives the dialog.
 */
#include "compare/CBatchSplitDwgCmd.h"

#include "compare/CSplitDwgDlg.h"

#include "host/ui/ResourceScope.h"

CBatchSplitDwgCmd::CBatchSplitDwgCmd() = default;

CBatchSplitDwgCmd::~CBatchSplitDwgCmd() = default;

void CBatchSplitDwgCmd::Execute()
{
    const cad::ResourceScope resources(cad::thisModuleResources());
    CSplitDwgDlg dlg;
    dlg.doModal();
}
