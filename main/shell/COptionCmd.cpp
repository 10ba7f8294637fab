/*
 * Runs the option sheet modally, with the module's resources in force until after the sheet is
 * destroyed.
 */
#include "main/shell/COptionCmd.h"

#include "main/shell/COptionSheet.h"

#include "host/ui/ResourceScope.h"

COptionCmd::COptionCmd() = default;

COptionCmd::~COptionCmd() = default;

void COptionCmd::Execute()
{
    cad::ResourceScope resources(cad::thisModuleResources());
    COptionSheet sheet;
    sheet.doModal();
}
