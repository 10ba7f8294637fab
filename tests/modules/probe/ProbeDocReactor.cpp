/*
 * Attaches itself to the document manager for its whole lifetime, so creating the object starts
 * the reports and the veto, and deleting it ends them.
 */
#include "ProbeDocReactor.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/CommandLineOutput.h"

ProbeDocReactor::ProbeDocReactor() { cad::DocumentManager::instance().addReactor(this); }

ProbeDocReactor::~ProbeDocReactor() { cad::DocumentManager::instance().removeReactor(this); }

void ProbeDocReactor::documentCreated(cad::Document* doc)
{
    cad::print(L"\n[probe] document created: %s\n", doc->docTitle().c_str());
}

void ProbeDocReactor::documentToBeDestroyed(cad::Document* doc)
{
    cad::print(L"\n[probe] document closing: %s\n", doc->docTitle().c_str());
}

// The command name alone decides; the document and the lock modes are ignored. PROBELOCK asks for
// its lock under the vetoed name to reach this branch.
void ProbeDocReactor::documentLockModeChanged(cad::Document*, cad::DocLockMode, cad::DocLockMode, cad::DocLockMode,
                                              const std::wstring& globalCommandName)
{
    if (globalCommandName == L"PROBEVETOED") {
        cad::print(L"\n[probe] veto %s\n", globalCommandName.c_str());
        veto();
    }
}
