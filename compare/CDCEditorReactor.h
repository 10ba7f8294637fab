#pragma once

#include "host/editor/EditorReactor.h"

// The module's editor reactor: it listens to nothing, and only exists
// between load and unload.
class CDCEditorReactor : public cad::EditorReactor {
public:
    CDCEditorReactor();
    ~CDCEditorReactor() override;
};
