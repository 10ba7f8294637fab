/*
 * Both constructors end in the one taking a document, and a null document turns the whole scope
 * into nothing. The document stays current after the scope; the former one is not put back.
 */
#include "compare/CDrawingWriteScope.h"

#include "host/editor/Display.h"
#include "host/editor/DocumentManager.h"

CDrawingWriteScope::CDrawingWriteScope(cad::Database* pDb) : CDrawingWriteScope(SetCurrentDocumentOf(pDb)) {}

CDrawingWriteScope::CDrawingWriteScope(cad::Document* pDoc) : m_pDoc(pDoc)
{
    if (!m_pDoc)
        return;
    auto& documents = cad::DocumentManager::instance();
    documents.setCurDocument(m_pDoc);
    // Remembered so that the destructor releases only a lock that was granted.
    m_bLocked = documents.lockDocument(m_pDoc, cad::DocLockMode::write) == cad::Status::ok;
}

CDrawingWriteScope::~CDrawingWriteScope()
{
    if (!m_pDoc)
        return;
    // The display is updated while the lock is still held.
    cad::updateDisplay();
    if (m_bLocked)
        cad::DocumentManager::instance().unlockDocument(m_pDoc);
}

cad::Document* CDrawingWriteScope::SetCurrentDocumentOf(cad::Database* pDb)
{
    auto& documents = cad::DocumentManager::instance();
    cad::Document* pDoc = pDb ? documents.document(pDb) : nullptr;
    if (pDoc)
        documents.setCurDocument(pDoc);
    return pDoc;
}
