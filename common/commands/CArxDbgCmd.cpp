/*
 * Tries to load one module from a fixed absolute path through the dynamic linker and reports the
 * outcome on the command line.
 */
#include "common/commands/CArxDbgCmd.h"

#include "common/base/CRefusalUtil.h"

#include "host/editor/DynamicLinker.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"

void CArxDbgCmd::Execute()
{
    const std::wstring path = L"D:\\Autodesk\\ObjectARX 2010\\samples\\database\\ARXDBG\\Release\\ArxDbg.arx";
    // Checked first so that a missing file gets a message naming the path, while a failed load
    // reports the linker's status number.
    if (!cad::pathExists(path)) {
        CRefusalUtil::Print(cad::format(L"\n未找到文件\"%s\".", path.c_str()),
                            L"ArxDbg was not loaded: " + path + L" does not exist");
        return;
    }
    const cad::Status status = cad::DynamicLinker::instance().loadModule(path);
    if (status == cad::Status::ok)
        cad::printToCommandLine(L"\n成功加载加载ArxDbg.arx.");
    else
        CRefusalUtil::Print(cad::format(L"\n加载ArxDbg.arx失败:%d.", static_cast<int>(status)),
                            L"ArxDbg was not loaded from " + path);
}
