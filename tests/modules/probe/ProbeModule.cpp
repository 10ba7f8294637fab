// The probe module: exercises what modules ask of the host (commands, a
// custom entity with a jig, a double-click handler, reactors, a point
// monitor, a message filter, a service) for the host's own tests.

#include "ProbeCommands.h"
#include "ProbeDocReactor.h"
#include "ProbeDoubleClick.h"
#include "ProbeEditorReactor.h"
#include "ProbeMarker.h"

#include "host/base/RxClass.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/Editor.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/ServiceDictionary.h"
#include "host/platform/CommandLineOutput.h"

namespace {

// These three objects are created in initialise and deleted in unload; the host is handed pointers
// to them in between.
ProbeDocReactor* docReactor = nullptr;
ProbeEditorReactor* editorReactor = nullptr;
ProbeDoubleClick* doubleClick = nullptr;

// The order matters: the marker class must be registered and the hierarchy built before the
// double-click handler is attached to its descriptor, and the editor reactor must exist before
// registerAll receives it.
void initialise(void* appId)
{
    cad::DynamicLinker::instance().unlockApplication(appId);
    cad::DynamicLinker::instance().registerAppMDIAware(appId);
    ProbeMarker::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::ServiceDictionary::instance().registerService(L"PROBE_SERVICE");
    doubleClick = new ProbeDoubleClick();
    ProbeMarker::desc()->addX(cad::DoubleClickEdit::desc(), doubleClick);
    docReactor = new ProbeDocReactor();
    editorReactor = new ProbeEditorReactor();
    cad::Editor::instance().addReactor(editorReactor);
    ProbeCommands::registerAll(editorReactor);
    cad::print(L"\n[probe] loaded\n");
}

// Takes things down before what they depend on: commands first, since they use the marker class
// and the reactor, and the class last, since delX still needs its descriptor.
void unload()
{
    ProbeCommands::removeAll();
    ProbeMarker::desc()->delX(cad::DoubleClickEdit::desc());
    delete doubleClick;
    delete cad::ServiceDictionary::instance().remove(L"PROBE_SERVICE");
    // Needs no removal call, because its destructor detaches it from the document manager; the
    // editor reactor has to be removed by hand before its delete.
    delete docReactor;
    cad::Editor::instance().removeReactor(editorReactor);
    delete editorReactor;
    cad::deleteRxClass(ProbeMarker::desc());
    cad::print(L"\n[probe] unloaded\n");
}

const wchar_t* title()
{
    cad::Document* doc = cad::DocumentManager::instance().curDocument();
    // Static so that the returned pointer outlives the call; the next call overwrites the text, so
    // it must be used at once.
    static std::wstring name;
    name = doc ? doc->docTitle() : L"";
    return name.c_str();
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    switch (message) {
    case cad::AppMsg::init: initialise(appId); break;
    case cad::AppMsg::unload: unload(); break;
    case cad::AppMsg::loadDrawing: cad::print(L"\n[probe] drawing loaded: %s\n", title()); break;
    case cad::AppMsg::unloadDrawing: cad::print(L"\n[probe] drawing unloaded: %s\n", title()); break;
    default: break;
    }
    return 0;
}

CAD_DEFINE_API_VERSION()
