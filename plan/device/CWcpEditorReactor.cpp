/*
 * Registers itself with the host's editor for as long as it lives, and hands the three ways a
 * command can finish to the same static panel update; the command's name plays no part.
 */
#include "plan/device/CWcpEditorReactor.h"

#include "plan/wiring/CLeftDockControlBar.h"

#include "host/editor/Editor.h"

CWcpEditorReactor::CWcpEditorReactor()
{
    cad::Editor::instance().addReactor(this);
}

CWcpEditorReactor::~CWcpEditorReactor()
{
    cad::Editor::instance().removeReactor(this);
}

void CWcpEditorReactor::commandEnded(const std::wstring&)
{
    CLeftDockControlBar::UpdateStaleShownSystemRelation();
}

void CWcpEditorReactor::commandCancelled(const std::wstring&)
{
    CLeftDockControlBar::UpdateStaleShownSystemRelation();
}

void CWcpEditorReactor::commandFailed(const std::wstring&)
{
    CLeftDockControlBar::UpdateStaleShownSystemRelation();
}
