/*
 * Keeps the side panel and the database reactor in step with the open documents. A new document
 * brings up the panel and joins its database, a closing one clears the panel and leaves, and on
 * activation nameless rooms are erased before the panel is refreshed. The object is registered
 * with the document manager from its constructor to its destructor, and it uses the database
 * reactor without owning it.
 */
#include "plan/device/CWcpDocReactor.h"

#include "plan/device/CWcpDatabaseReactor.h"
#include "plan/wiring/CLeftDockControlBar.h"
#include "plan/shell/CUserInterfaceUtil.h"
#include "plan/shell/PlanModelessWindows.h"
#include "plan/wiring/CSystemChangeScope.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/CommandLineOutput.h"

namespace {

CLeftDockControlBar* ShownSidePanel()
{
    return CLeftDockControlBar::Shown();
}

} // namespace

CWcpDocReactor::CWcpDocReactor(CWcpDatabaseReactor* pDatabaseReactor) : m_pDatabaseReactor(pDatabaseReactor)
{
    cad::DocumentManager::instance().addReactor(this);
}

CWcpDocReactor::~CWcpDocReactor()
{
    cad::DocumentManager::instance().removeReactor(this);
}

void CWcpDocReactor::documentCreated(cad::Document* doc)
{
    // Comes first, because the database is joined below only when a panel is shown.
    CUserInterfaceUtil::ShowLeftDockControlBar();
    CLeftDockControlBar* pPanel = ShownSidePanel();
    if (!pPanel || !m_pDatabaseReactor)
        return;
    pPanel->RefreshSystemRelation();
    m_pDatabaseReactor->Join(doc->database());
}

void CWcpDocReactor::documentToBeDestroyed(cad::Document* doc)
{
    CLeftDockControlBar* pPanel = ShownSidePanel();
    if (!pPanel || !m_pDatabaseReactor)
        return;
    pPanel->ClearSystemRelation();
    m_pDatabaseReactor->Leave(doc->database());
}

// The rooms go before the tree is rebuilt, so that it shows no device of an
// erased room; that clean-up is no undo step of the user's.
void CWcpDocReactor::documentActivated(cad::Document* doc)
{
    {
        // The inner block ends this scope before the panel is refreshed.
        CSystemChangeScope scope(doc);
        EraseRoomsWithoutName(cad::workingDatabase());
    }
    if (CLeftDockControlBar* pPanel = ShownSidePanel())
        pPanel->RefreshSystemRelation();
}

// Read first: a room opened for write would mark the drawing changed.
bool CWcpDocReactor::HasName(const cad::ObjectId& roomId)
{
    const cad::ObjectGuard<OstrelRDRoom> room(roomId, cad::OpenMode::forRead);
    // A room that cannot be opened counts as named, so EraseRoomsWithoutName leaves it alone.
    return !room || !room->GetName().empty();
}

int CWcpDocReactor::EraseRoomsWithoutName(cad::Database* pDb)
{
    int nErased = 0;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        if (!CEntityUtil::IsKindOf(id, OstrelRDRoom::desc()) || HasName(id))
            continue;
        // HasName has released its read guard by now, so the room can be opened again for write.
        cad::ObjectGuard<OstrelRDRoom> room(id, cad::OpenMode::forWrite);
        if (!room)
            continue;
        cad::printToCommandLine(L"\n删除无几何信息的错误房间");
        // Only successful erases are counted; the message is printed before the attempt.
        if (room->erase() == cad::Status::ok)
            ++nErased;
    }
    return nErased;
}
