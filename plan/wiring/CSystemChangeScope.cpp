/*
 * Pairs a suspend of the document's undo recording with a resume in the destructor, whose body
 * runs before m_lock is destroyed; a null document skips both.
 */
#include "plan/wiring/CSystemChangeScope.h"

#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

CSystemChangeScope::CSystemChangeScope() : CSystemChangeScope(cad::DocumentManager::instance().curDocument()) {}

CSystemChangeScope::CSystemChangeScope(cad::Document* pDoc) : m_lock(pDoc), m_pDoc(pDoc)
{
    if (m_pDoc)
        m_pDoc->database()->undoHistory().suspend();
}

CSystemChangeScope::~CSystemChangeScope()
{
    if (m_pDoc)
        m_pDoc->database()->undoHistory().resume();
}
