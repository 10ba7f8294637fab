#pragma once

namespace cad {
class Database;
class Document;
} // namespace cad

// Makes the document of a drawing current (without activating its window)
// and locks it for write for the scope's lifetime; at the end the display
// is brought up to date and the lock released. A drawing no document shows
// (a side database) is written without either.
class CDrawingWriteScope {
public:
    explicit CDrawingWriteScope(cad::Database* pDb);
    explicit CDrawingWriteScope(cad::Document* pDoc);
    ~CDrawingWriteScope();
    CDrawingWriteScope(const CDrawingWriteScope&) = delete;
    CDrawingWriteScope& operator=(const CDrawingWriteScope&) = delete;

    // Makes the document whose database is given the current one, without
    // activating its window; nothing when no document matches.
    static cad::Document* SetCurrentDocumentOf(cad::Database* pDb);

private:
    cad::Document* m_pDoc = nullptr;
    bool m_bLocked = false;
};
