// A test module over the shared library's drawing-scale record: commands
// that write and show the record, and one that, like the system's drawing
// commands, sends the setting command when the drawing has no scale.

#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "CommandModuleEntry.h"

#include "host/database/Database.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

namespace {

const wchar_t* const kGroup = L"DWGSCALEPROBE";

void setScale()
{
    int info = 100, label = 100;
    if (cad::getInt(L"\n信息比例:", info) != cad::rt::normal || cad::getInt(L"\n标注比例:", label) != cad::rt::normal)
        return;
    CDwgScaleUtil::SetScale(info, label, cad::workingDatabase());
    cad::print(L"\n[scale] set\n");
}

void showScale()
{
    int info = 0, label = 0;
    if (CDwgScaleUtil::GetScale(info, label, cad::workingDatabase()))
        cad::print(L"\n[scale] info %d label %d\n", info, label);
    else
        cad::print(L"\n[scale] none\n");
}

void checkScale()
{
    int info = 1;
    if (CDwgScaleUtil::GetCurDwgInfoScale(info)) {
        cad::print(L"\n[scale] drawn at 1:%d\n", info);
        return;
    }
    cad::print(L"\n[scale] the drawing has no scale\n");
    CDocumentUtil::SendCommandToCAD(L"DWGSCALESET  ");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup,
                                     {{L"DWGSCALESET", setScale}, {L"DWGSCALESHOW", showScale}, {L"DWGSCALECHECK", checkScale}});
}

CAD_DEFINE_API_VERSION()
