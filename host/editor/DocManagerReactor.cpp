/*
 * Gives document watchers empty default notifications, so a derived class overrides just those it
 * needs. The destructor takes the reactor off the DocumentManager's list, so its owner may destroy
 * it without removing it first.
 */
#include "host/editor/DocManagerReactor.h"

#include "host/base/RxClass.h"
#include "host/editor/DocumentManager.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(DocManagerReactor, RxObject, L"", nullptr)

DocManagerReactor::~DocManagerReactor() { DocumentManager::instance().removeReactor(this); }

void DocManagerReactor::documentCreateStarted(Document*) {}
void DocManagerReactor::documentCreated(Document*) {}
void DocManagerReactor::documentToBeDestroyed(Document*) {}
void DocManagerReactor::documentDestroyed(const std::wstring&) {}
void DocManagerReactor::documentToBeActivated(Document*) {}
void DocManagerReactor::documentToBeDeactivated(Document*) {}
void DocManagerReactor::documentActivated(Document*) {}
void DocManagerReactor::documentBecameCurrent(Document*) {}
void DocManagerReactor::documentLockModeWillChange(Document*, DocLockMode, DocLockMode, DocLockMode,
                                                   const std::wstring&)
{
}
void DocManagerReactor::documentLockModeChanged(Document*, DocLockMode, DocLockMode, DocLockMode, const std::wstring&)
{
}
void DocManagerReactor::documentLockModeChangeVetoed(Document*, const std::wstring&) {}

// The request goes to the manager and names neither reactor nor document, so it has a meaning just
// while the manager is sending a notification that can be vetoed.
void DocManagerReactor::veto() { DocumentManager::instance().requestVeto(); }

} // namespace cad
