#pragma once

namespace cad {
class Document;
}

// A document locked for write for the length of a scope (the current one
// unless named). The side panel and the module's reactors change drawings
// outside any command, where the host refuses writes to an unlocked
// document. What changes under the lock is one undo step, named by the
// step name given (the host's "Edit" without one). A lock the host refuses
// is not undone at the end.
class CCurrentDocumentLock {
public:
    CCurrentDocumentLock();
    explicit CCurrentDocumentLock(cad::Document* pDoc, const wchar_t* stepName = nullptr);
    explicit CCurrentDocumentLock(const wchar_t* stepName);
    ~CCurrentDocumentLock();
    CCurrentDocumentLock(const CCurrentDocumentLock&) = delete;
    CCurrentDocumentLock& operator=(const CCurrentDocumentLock&) = delete;

    bool IsLocked() const { return m_pLocked != nullptr; }

private:
    cad::Document* m_pLocked = nullptr;
};
