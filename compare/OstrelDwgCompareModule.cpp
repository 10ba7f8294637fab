// The compare module's entry: at load its commands in the group "VRELDC",
// an editor reactor and the document-manager reactor; at unload the same
// taken away, with the view filter DWGSELECTFILE installed. A comparison
// still open is left as it is.
#include "compare/CBatchSplitDwgCmd.h"
#include "compare/CDCDocReactor.h"
#include "compare/CDCEditorReactor.h"
#include "compare/CDwgCompareCmd.h"
#include "compare/CDwgFileUpdate.h"
#include "compare/CDwgSplitCmd.h"
#include "compare/CDwgViewSync.h"
#include "compare/CNextDiffCmd.h"
#include "compare/CPreviousDiffCmd.h"
#include "compare/CQonTestCmd.h"
#include "compare/CSelectFileCMD.h"
#include "compare/CSwitchColorCmd.h"

#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/Editor.h"
#include "host/editor/ModuleEntry.h"

#include <array>

namespace {

constexpr const wchar_t* kCommandGroup = L"VRELDC";

CDCEditorReactor* g_pEditorReactor = nullptr;
CDCDocReactor* g_pDocReactor = nullptr;

template <class Cmd> void RunCompareCommand()
{
    Cmd cmd;
    cmd.Execute();
}

struct CompareCommandRow {
    const wchar_t* globalName;
    const wchar_t* localName;
    int flags;
    void (*entry)();
};

// The two-drawing commands run outside any single document: they switch
// the current drawing and lock each one only while they change it.
const std::array<CompareCommandRow, 9> kCompareCommands{{
    {L"DWGSELECTFILE", L"DWGSF", cad::cmdflag::session, RunCompareCommand<CSelectFileCMD>},
    {L"DWGCOMPARE", L"DWGCP", cad::cmdflag::session, RunCompareCommand<CDwgCompareCmd>},
    {L"NextDiff", L"NextDiff", cad::cmdflag::session, RunCompareCommand<CNextDiffCmd>},
    {L"PreviousDiff", L"PreviousDiff", cad::cmdflag::session, RunCompareCommand<CPreviousDiffCmd>},
    {L"SwitchColor", L"SwitchColor", cad::cmdflag::session, RunCompareCommand<CSwitchColorCmd>},
    {L"DWGSPLIT", L"DWGSP", cad::cmdflag::modal, RunCompareCommand<CDwgSplitCmd>},
    {L"BatchSplitDwg", L"bsd", cad::cmdflag::modal, RunCompareCommand<CBatchSplitDwgCmd>},
    {L"DwgUpdate", L"dup", cad::cmdflag::modal, RunCompareCommand<CDwgFileUpdate>},
    {L"QonTest", L"qnt", cad::cmdflag::modal, RunCompareCommand<dwgcompare::CQonTestCmd>},
}};

void InitApplication()
{
    auto& stack = cad::CommandStack::instance();
    // A local name another module holds (the main module's "qnt") leaves the
    // command reachable under its global name.
    for (const CompareCommandRow& row : kCompareCommands)
        if (stack.addCommand(kCommandGroup, row.globalName, row.localName, row.flags, row.entry) ==
            cad::Status::duplicateKey)
            stack.addCommand(kCommandGroup, row.globalName, row.globalName, row.flags, row.entry);
    g_pEditorReactor = new CDCEditorReactor();
    cad::Editor::instance().addReactor(g_pEditorReactor);
    if (!g_pDocReactor)
        g_pDocReactor = new CDCDocReactor();
}

void UnloadApplication()
{
    cad::CommandStack::instance().removeGroup(kCommandGroup);
    CDwgViewSync::Unregister();
    dwgcompare::CQonTestCmd::Stop();
    cad::Editor::instance().removeReactor(g_pEditorReactor);
    delete g_pEditorReactor;
    g_pEditorReactor = nullptr;
    delete g_pDocReactor;
    g_pDocReactor = nullptr;
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return cad::DynamicLinker::answerEntryPoint(message, appId, InitApplication, UnloadApplication);
}

CAD_DEFINE_API_VERSION()
