#pragma once

#include "plan/wiring/CCurrentDocumentLock.h"

namespace cad {
class Document;
}

// What the module changes in a drawing by itself, outside any command (the
// clean-up of links whose parent is gone, rooms without a name erased when
// a drawing is activated): the document is locked for write and nothing is
// recorded for undo, so that such work is never a step the user undoes.
// Work that changes nothing leaves the drawing unmodified.
class CSystemChangeScope {
public:
    // The current document unless named.
    CSystemChangeScope();
    explicit CSystemChangeScope(cad::Document* pDoc);
    ~CSystemChangeScope();
    CSystemChangeScope(const CSystemChangeScope&) = delete;
    CSystemChangeScope& operator=(const CSystemChangeScope&) = delete;

private:
    CCurrentDocumentLock m_lock;
    cad::Document* m_pDoc;
};
