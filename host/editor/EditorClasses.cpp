#include "host/editor/DocManagerReactor.h"
#include "host/editor/DoubleClickEdit.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/InputPointMonitor.h"

namespace {

// The editor's classes are in the class dictionary from the start, so that
// modules find them by name.
struct EditorClasses {
    EditorClasses()
    {
        cad::DoubleClickEdit::desc();
        cad::InputPointMonitor::desc();
        cad::DocManagerReactor::desc();
        cad::EditorReactor::desc();
    }
} registerEditorClasses;

} // namespace
