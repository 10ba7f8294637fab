/*
 * Keeps a running total that commandEnded raises and PROBESTATS reads through ended().
 */
#pragma once

#include "host/editor/EditorReactor.h"

// Counts the commands that ended.
class ProbeEditorReactor : public cad::EditorReactor {
public:
    void commandEnded(const std::wstring& globalName) override;
    int ended() const { return ended_; }

private:
    int ended_ = 0;
};
