/*
 * Keeps a record for each document and deletes its tooltip when the document closes or the module
 * unloads. The manager adds itself as a reactor when Instance first makes it, so documents are
 * watched only from then on.
 */
#include "plan/shell/AsdkDataManager.h"

#include "plan/shell/CDocData.h"
#include "plan/shell/CEntInfoTip.h"

#include "host/editor/DocumentData.h"
#include "host/editor/DocumentManager.h"

namespace {

cad::DocumentData<CDocData> g_docRecords;
AsdkDataManager* g_pDataManager = nullptr;

} // namespace

AsdkDataManager::AsdkDataManager() { cad::DocumentManager::instance().addReactor(this); }

AsdkDataManager::~AsdkDataManager() { cad::DocumentManager::instance().removeReactor(this); }

AsdkDataManager& AsdkDataManager::Instance()
{
    if (!g_pDataManager)
        g_pDataManager = new AsdkDataManager();
    return *g_pDataManager;
}

void AsdkDataManager::Release()
{
    if (!g_pDataManager)
        return;
    for (cad::Document* pDoc : cad::DocumentManager::instance().documents())
        g_pDataManager->DeleteTipOf(pDoc);
    delete g_pDataManager;
    // Cleared so that a later Instance call makes a new manager.
    g_pDataManager = nullptr;
}

CDocData* AsdkDataManager::DocData(cad::Document* pDoc) { return g_docRecords.get(pDoc); }

void AsdkDataManager::documentToBeDestroyed(cad::Document* pDoc)
{
    // The tooltip goes first, because it is reached through the record that the next line erases.
    DeleteTipOf(pDoc);
    g_docRecords.erase(pDoc);
}

void AsdkDataManager::DeleteTipOf(cad::Document* pDoc)
{
    CDocData* pData = DocData(pDoc);
    if (!pData || !pData->m_pEntInfoTip)
        return;
    delete pData->m_pEntInfoTip; // detaches itself and clears the record
    pData->m_pEntInfoTip = nullptr;
}
