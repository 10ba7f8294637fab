/*
 * Passes locking, opening, activating and command text on to the host's document manager, and
 * finds open documents by comparing file names. It keeps no state: every call asks the manager for
 * the current documents again.
 */
#include "common/drawing/CDocumentUtil.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/DrawingSupport.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

namespace {

cad::DocumentManager& Documents() { return cad::DocumentManager::instance(); }

} // namespace

CDocumentUtil::~CDocumentUtil() = default;

// The lock outlasts this call, so a caller that succeeds here must pair it with UnlockDocument on
// the same document.
cad::Status CDocumentUtil::LockDocument(cad::Document* pDoc)
{
    if (!pDoc)
        return cad::Status::nullObjectPointer;
    return Documents().lockDocument(pDoc, cad::DocLockMode::write, nullptr, nullptr, true);
}

cad::Status CDocumentUtil::UnlockDocument(cad::Document* pDoc)
{
    if (!pDoc)
        return cad::Status::nullObjectPointer;
    return Documents().unlockDocument(pDoc);
}

bool CDocumentUtil::GetOpenedDocument(const std::wstring& strFileName, cad::Document*& pDoc)
{
    for (cad::Document* doc : Documents().documents())
        if (drawing_support::SameDrawingFileName(doc->fileName(), strFileName)) {
            pDoc = doc;
            return true;
        }
    return false;
}

bool CDocumentUtil::Activate(const std::wstring& strFileName)
{
    bool found = false;
    // The loop does not stop at a match: with two matching documents both are activated in turn,
    // the later one last.
    for (cad::Document* doc : Documents().documents())
        if (drawing_support::SameDrawingFileName(doc->fileName(), strFileName)) {
            Documents().activateDocument(doc);
            found = true;
        }
    return found;
}

bool CDocumentUtil::Open(const std::wstring& strFileName)
{
    return Documents().openDocument(strFileName) == cad::Status::ok;
}

std::wstring CDocumentUtil::GetCurFileName()
{
    const cad::Document* doc = Documents().curDocument();
    return doc ? doc->fileName() : std::wstring();
}

bool CDocumentUtil::CurDwgIsSavedToFile()
{
    // Starting at index 1 makes "C:\a.dwg" count as saved but "\a.dwg" not. With no current
    // document the name is empty, the search finds nothing and the answer is false.
    return GetCurFileName().find_first_of(L"\\/", 1) != std::wstring::npos;
}

void CDocumentUtil::SendCommandToCAD(const std::wstring& strCommand)
{
    // The blank ends the command as Enter would.
    const std::wstring text = CStringUtil::TrimRight(strCommand) + L' ';
    Documents().sendStringToExecute(Documents().curDocument(), text, false, true, true);
}

void CDocumentUtil::GetAllDocumentFileNames(std::vector<std::wstring>& fileNames)
{
    // Names from an earlier call are discarded, so the list matches the open documents one to one.
    fileNames.clear();
    for (const cad::Document* doc : Documents().documents())
        fileNames.push_back(doc->fileName());
}
