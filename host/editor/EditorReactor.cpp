/*
 * Gives editor reactors their runtime class and empty default handlers, so a subclass overrides
 * just the events it needs. Destroying a reactor takes it off the editor's list, which would
 * otherwise keep a dangling pointer.
 */
#include "host/editor/EditorReactor.h"

#include "host/base/RxClass.h"
#include "host/editor/Editor.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(EditorReactor, RxObject, L"", nullptr)

EditorReactor::~EditorReactor() { Editor::instance().removeReactor(this); }

// The defaults do nothing, so an override need not call its base version.
void EditorReactor::commandWillStart(const std::wstring&) {}
void EditorReactor::commandEnded(const std::wstring&) {}
void EditorReactor::commandCancelled(const std::wstring&) {}
void EditorReactor::commandFailed(const std::wstring&) {}
void EditorReactor::unknownCommand(const std::wstring&) {}
void EditorReactor::beginDwgOpen(const std::wstring&) {}
void EditorReactor::endDwgOpen(const std::wstring&, Database*) {}
void EditorReactor::beginSave(Database*, const std::wstring&) {}
void EditorReactor::saveComplete(Database*, const std::wstring&) {}
void EditorReactor::beginClose(Database*) {}
void EditorReactor::sysVarWillChange(const std::wstring&) {}
void EditorReactor::sysVarChanged(const std::wstring&, bool) {}
void EditorReactor::pickfirstModified() {}
void EditorReactor::viewChanged() {}

} // namespace cad
