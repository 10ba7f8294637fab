/*
 * Hangs one double-click handler on each supported entity class and takes them off again. The
 * classes receive raw pointers while a static list owns the handlers, so a handler has to leave
 * its class before the list is cleared.
 */
#include "plan/entry/PlanDoubleClickHandlers.h"

#include "plan/shell/CDoubleClickBlkRef.h"
#include "plan/shell/CDoubleClickDimension.h"
#include "plan/device/CDoubleClickJiGui.h"
#include "plan/wiring/CDoubleClickPipe.h"
#include "plan/device/CDoubleClickRdRoom.h"

#include "common/base/CFileUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/device/OstrelWcDimension.h"
#include "host/base/RxClass.h"
#include "host/database/entities/BlockReference.h"

// One line per handler, in the order they are attached.
void PlanDoubleClickHandlers::AttachAll()
{
    Attach(cad::BlockReference::desc(), std::make_unique<CDoubleClickBlkRef>());
    Attach(OstrelWcDimension::desc(), std::make_unique<CDoubleClickDimension>());
    Attach(OstrelRdJiGui::desc(), std::make_unique<CDoubleClickJiGui>());
    Attach(OstrelRDRoom::desc(), std::make_unique<CDoubleClickRdRoom>());
    Attach(OstrelCablePath::desc(), std::make_unique<CDoubleClickPipe>());
}

void PlanDoubleClickHandlers::DetachAll()
{
    const bool entityModuleLoaded = CFileUtil::IsArxFileLoaded(L"OstrelWeakCurrentDB_x64.dbx");
    // When the entity module is gone its class pointers are stale: they are compared here but not
    // followed. The block reference class belongs to the host, so it is detached either way.
    for (auto& [entityClass, handler] : Attached())
        if (entityClass == cad::BlockReference::desc() || entityModuleLoaded)
            entityClass->delX(cad::DoubleClickEdit::desc());
    Attached().clear();
}

void PlanDoubleClickHandlers::Attach(cad::RxClass* entityClass, std::unique_ptr<cad::DoubleClickEdit> handler)
{
    // A class without a descriptor is skipped, and its handler is deleted on return.
    if (!entityClass)
        return;
    entityClass->addX(cad::DoubleClickEdit::desc(), handler.get());
    Attached().emplace_back(entityClass, std::move(handler));
}

std::vector<std::pair<cad::RxClass*, std::unique_ptr<cad::DoubleClickEdit>>>& PlanDoubleClickHandlers::Attached()
{
    // Created on first use, and empty again after DetachAll.
    static std::vector<std::pair<cad::RxClass*, std::unique_ptr<cad::DoubleClickEdit>>> attached;
    return attached;
}
