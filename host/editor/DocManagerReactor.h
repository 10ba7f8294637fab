#pragma once

#include "host/base/RxObject.h"
#include "host/editor/DocLockMode.h"

#include <string>

namespace cad {

class Document;

// Watches the documents: created, activated, locked, destroyed. Add it with
// DocumentManager::addReactor; it stays the caller's.
class CAD_API DocManagerReactor : public RxObject {
    CAD_RX_DECLARE_MEMBERS(DocManagerReactor)
public:
    ~DocManagerReactor() override;

    virtual void documentCreateStarted(Document* doc);
    virtual void documentCreated(Document* doc);
    virtual void documentToBeDestroyed(Document* doc);
    virtual void documentDestroyed(const std::wstring& fileName);
    virtual void documentToBeActivated(Document* doc);
    virtual void documentToBeDeactivated(Document* doc);
    virtual void documentActivated(Document* doc);
    virtual void documentBecameCurrent(Document* doc);
    virtual void documentLockModeWillChange(Document* doc, DocLockMode myCurrentMode, DocLockMode myNewMode,
                                            DocLockMode currentMode, const std::wstring& globalCommandName);
    // A reactor may call veto() here: an explicit lock is then refused, and
    // a CLOSE does not close the document.
    virtual void documentLockModeChanged(Document* doc, DocLockMode myPreviousMode, DocLockMode myCurrentMode,
                                         DocLockMode currentMode, const std::wstring& globalCommandName);
    virtual void documentLockModeChangeVetoed(Document* doc, const std::wstring& globalCommandName);

protected:
    void veto();
};

} // namespace cad
