#pragma once

#include "host/editor/EditorReactor.h"

// The floor-plan module's editor reactor: when a command is over (ended,
// cancelled or failed; undo and redo are commands too), the side panel's
// rows follow what the command changed among the drawing's devices.
// Listens from construction to destruction.
class CWcpEditorReactor : public cad::EditorReactor {
public:
    CWcpEditorReactor();
    ~CWcpEditorReactor() override;
    CWcpEditorReactor(const CWcpEditorReactor&) = delete;
    CWcpEditorReactor& operator=(const CWcpEditorReactor&) = delete;

    void commandEnded(const std::wstring& globalName) override;
    void commandCancelled(const std::wstring& globalName) override;
    void commandFailed(const std::wstring& globalName) override;
};
