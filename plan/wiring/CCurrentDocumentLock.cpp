#include "plan/wiring/CCurrentDocumentLock.h"

#include "common/drawing/CDocumentUtil.h"
#include "host/editor/DocumentManager.h"

CCurrentDocumentLock::CCurrentDocumentLock() : CCurrentDocumentLock(cad::DocumentManager::instance().curDocument()) {}

CCurrentDocumentLock::CCurrentDocumentLock(cad::Document* pDoc)
{
    if (pDoc && CDocumentUtil::LockDocument(pDoc) == cad::Status::ok)
        m_pLocked = pDoc;
}

CCurrentDocumentLock::~CCurrentDocumentLock()
{
    if (m_pLocked)
        CDocumentUtil::UnlockDocument(m_pLocked);
}
