/*
 * Gives each of two entity classes a double-click handler and takes the handlers off again. A
 * class gets a raw pointer, while the list in PlanDoubleClickHandlers owns the object. Detaching
 * walks that same list, so it removes the handlers that came in through PlanAttachDoubleClick.
 */
#include "plan/shell/PlanDoubleClickHandlers.h"

#include "plan/shell/CDoubleClickBlkRef.h"
#include "plan/shell/CDoubleClickDimension.h"

#include "entities/device/OstrelWcDimension.h"

#include "host/base/RxClass.h"
#include "host/database/entities/BlockReference.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The handlers with the classes they are attached to; the classes do not
// own them.
std::vector<std::pair<cad::RxClass*, std::unique_ptr<cad::DoubleClickEdit>>>& PlanDoubleClickHandlers()
{
    static std::vector<std::pair<cad::RxClass*, std::unique_ptr<cad::DoubleClickEdit>>> handlers;
    return handlers;
}

void PlanAttachDoubleClick(cad::RxClass* entityClass, std::unique_ptr<cad::DoubleClickEdit> handler)
{
    // Without a class nothing is attached, and the handler is destroyed on return.
    if (!entityClass)
        return;
    entityClass->addX(cad::DoubleClickEdit::desc(), handler.get());
    PlanDoubleClickHandlers().emplace_back(entityClass, std::move(handler));
}

} // namespace

void AttachPlanDoubleClickHandlers()
{
    PlanAttachDoubleClick(cad::BlockReference::desc(), std::make_unique<CDoubleClickBlkRef>());
    PlanAttachDoubleClick(OstrelWcDimension::desc(), std::make_unique<CDoubleClickDimension>());
}

void DetachPlanDoubleClickHandlers()
{
    // The classes drop their pointers before clear() deletes the handlers; in the other order they
    // would be left pointing at destroyed objects.
    for (auto& [entityClass, handler] : PlanDoubleClickHandlers())
        entityClass->delX(cad::DoubleClickEdit::desc());
    PlanDoubleClickHandlers().clear();
}
