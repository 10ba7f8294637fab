/*
 * Replaces custom entities in a drawing database with the pieces their own explode gives.
 * ExplodeCustomEntities lists the ids, opens each for writing and hands the kinds that
 * IsExplodedKind accepts to ExplodeOne, which posts the pieces and then erases the source. The
 * working database is switched for the whole loop and put back after it.
 */
#include "main/shell/CPlainDrawingUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "entities/device/OstrelBasePoint.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelFloorExtent.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/device/OstrelRectangle.h"
#include "entities/device/OstrelWcDimension.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelTee.h"
#include "entities/tray/OstrelVerticalLink.h"
#include "leader/OstrelLeader.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"

#include <array>

CPlainDrawingUtil::~CPlainDrawingUtil() = default;

bool CPlainDrawingUtil::IsExplodedKind(const cad::Entity* pEntity)
{
    // The size 22 is written out, so adding a kind means raising it too. If the number is larger
    // than the list, the spare entries are null, which the loop skips.
    const std::array<const cad::RxClass*, 22> kinds = {
        OstrelDwgTable::desc(),   OstrelBasePoint::desc(), OstrelBridge::desc(),       OstrelCable::desc(),
        OstrelCablePath::desc(),  OstrelChannel::desc(),   OstrelVerticalLink::desc(), OstrelComponent::desc(),
        OstrelCross::desc(),      OstrelElbow::desc(),     OstrelFloorExtent::desc(),  OstrelLink::desc(),
        OstrelRectangle::desc(),  OstrelSRBridge::desc(),  OstrelTee::desc(),          OstrelLeader::desc(),
        OstrelRDDevice::desc(),   OstrelRDRoom::desc(),    OstrelRdJiGui::desc(),      OstrelWcDimension::desc(),
        OstrelLeadSymbol::desc(), OstrelDeviceRect::desc()};
    for (const cad::RxClass* pKind : kinds)
        if (pKind && pEntity->isKindOf(pKind))
            return true;
    return false;
}

bool CPlainDrawingUtil::ExplodeOne(cad::Entity* pEntity, cad::Database* pDb)
{
    // Runs before the object count is taken, so anything InitDraw might add to the drawing is not
    // mistaken for the entity posting itself.
    if (auto* pTable = dynamic_cast<OstrelDwgTable*>(pEntity))
        pTable->InitDraw();
    // Tray runs post their outline to their drawing themselves and hand back
    // no pieces: the drawing's growth tells that they were drawn.
    const std::size_t nObjectsBefore = pDb->objectCount();
    cad::EntityArray pieces;
    const bool bExploded = pEntity->explode(pieces) == cad::Status::ok;
    const bool bPostedItself = pDb->objectCount() > nObjectsBefore;
    // An explode that succeeds but gives no pieces and no growth counts as a failure. With 500
    // objects before and after and no pieces the entity stays; with 501 after, it is erased below
    // as drawn.
    if (!bExploded || (pieces.empty() && !bPostedItself)) {
        // These pieces were not posted to a database, so they still belong to this function.
        for (cad::Entity* pPiece : pieces)
            delete pPiece;
        return false;
    }
    const std::wstring strLayer = pEntity->layer();
    // The move gives the array away, so pieces must not be read after this line.
    if (!pieces.empty())
        CDwgDatabaseUtil::PostToModelSpace(std::move(pieces), strLayer.c_str(), pDb);
    pEntity->erase();
    return true;
}

int CPlainDrawingUtil::ExplodeCustomEntities(cad::Database* pDb)
{
    // Pieces appended on the way are not in the list, so not visited.
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb);
    cad::Database* pFormer = cad::workingDatabase();
    cad::setWorkingDatabase(pDb);
    int nExploded = 0;
    for (const cad::ObjectId& id : ids) {
        const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        // Tested from left to right: the kind is asked only of an entity that opened, and only a
        // listed kind is exploded.
        if (entity && IsExplodedKind(entity.object()) && ExplodeOne(entity.object(), pDb))
            ++nExploded;
    }
    // A return added inside the loop would have to restore the former database as well.
    cad::setWorkingDatabase(pFormer);
    return nExploded;
}
