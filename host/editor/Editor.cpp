/*
 * Keeps one process-wide list of editor reactors and passes adding, removing and notifying on to
 * ReactorList, along with the text that names this kind of reactor.
 */
#include "host/editor/Editor.h"

#include "host/editor/EditorReactor.h"
#include "host/editor/HostErrors.h"
#include "host/editor/ReactorList.h"

namespace cad {

Editor& Editor::instance()
{
    static Editor editor;
    return editor;
}

void Editor::addReactor(EditorReactor* reactor) { ReactorList::add(reactors_, reactor); }

void Editor::removeReactor(EditorReactor* reactor) { ReactorList::remove(reactors_, reactor); }

void Editor::notify(const std::function<void(EditorReactor*)>& call)
{
    ReactorList::notify(reactors_, L"editor reactor", call);
}

} // namespace cad
