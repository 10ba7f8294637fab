/*
 * A dying monitor takes itself off the manager of each listed document, since those lists hold
 * plain pointers; where it was not added, the keyNotFound answer is ignored.
 */
#include "host/editor/InputPointMonitor.h"

#include "host/base/RxClass.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/InputPointManager.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(InputPointMonitor, RxObject, L"", nullptr)

InputPointMonitor::~InputPointMonitor()
{
    for (Document* doc : DocumentManager::instance().documents())
        doc->inputPointManager().removePointMonitor(this);
}

bool InputPointMonitor::excludeFromOsnapCalculation(const ObjectIdArray&) { return false; }

} // namespace cad
