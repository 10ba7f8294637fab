// A test module that reaches the table entity's sample from a command, so
// that scripts can draw, edit, explode, save and render it.

#include "common/table/OstrelDwgTable.h"

#include "CommandModuleEntry.h"

#include "host/platform/CommandLineOutput.h"

namespace {

const wchar_t* const kGroup = L"TABLEPROBE";

void drawSampleTable()
{
    OstrelDwgTable::TestDrawTable();
    cad::print(L"\n[table] sample drawn\n");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup, {{L"TESTDRAWTABLE", drawSampleTable}});
}

CAD_DEFINE_API_VERSION()
