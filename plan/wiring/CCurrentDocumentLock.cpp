/*
 * Holds a write lock on a document from construction to destruction. The shorter constructors
 * delegate to the one that locks. m_pLocked is set only when the host grants the lock, so a null
 * document or a refusal leaves nothing to unlock.
 */
#include "plan/wiring/CCurrentDocumentLock.h"

#include "common/drawing/CDocumentUtil.h"
#include "host/editor/DocumentManager.h"

CCurrentDocumentLock::CCurrentDocumentLock() : CCurrentDocumentLock(cad::DocumentManager::instance().curDocument()) {}

CCurrentDocumentLock::CCurrentDocumentLock(const wchar_t* stepName)
    : CCurrentDocumentLock(cad::DocumentManager::instance().curDocument(), stepName)
{
}

CCurrentDocumentLock::CCurrentDocumentLock(cad::Document* pDoc, const wchar_t* stepName)
{
    if (pDoc && cad::DocumentManager::instance().lockDocument(pDoc, cad::DocLockMode::write, stepName, nullptr,
                                                              true) == cad::Status::ok)
        m_pLocked = pDoc;
}

CCurrentDocumentLock::~CCurrentDocumentLock()
{
    if (m_pLocked)
        CDocumentUtil::UnlockDocument(m_pLocked);
}
