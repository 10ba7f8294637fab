/*
 * Gives the document manager a raw pointer to itself, so the destructor must take it back before
 * the object goes.
 */
#include "plan/shell/CWcpDocReactor.h"

#include "plan/shell/CUserInterfaceUtil.h"

#include "host/editor/DocumentManager.h"

CWcpDocReactor::CWcpDocReactor()
{
    cad::DocumentManager::instance().addReactor(this);
}

CWcpDocReactor::~CWcpDocReactor()
{
    cad::DocumentManager::instance().removeReactor(this);
}

void CWcpDocReactor::documentCreated(cad::Document*)
{
    CUserInterfaceUtil::ShowLeftDockControlBar();
}
