/*
 * Toggles by the m_pEntInfoTip pointer in the current document's record: if it is set, deleting
 * the object detaches the tooltip; if it is null, a new object registers itself there. A document
 * without a record is left alone.
 */
#include "plan/shell/CEntityInfoTipCmd.h"

#include "plan/shell/AsdkDataManager.h"
#include "plan/shell/CDocData.h"
#include "plan/shell/CEntInfoTip.h"

#include "host/editor/DocumentManager.h"
#include "host/platform/CommandLineOutput.h"

void CEntityInfoTipCmd::Execute()
{
    cad::Document* pDoc = cad::DocumentManager::instance().curDocument();
    CDocData* pData = AsdkDataManager::Instance().DocData(pDoc);
    if (!pData)
        return;
    if (pData->m_pEntInfoTip) {
        delete pData->m_pEntInfoTip;
        pData->m_pEntInfoTip = nullptr;
        cad::printToCommandLine(L"\n关闭实体信息的显示!");
        return;
    }
    new CEntInfoTip(true, pDoc); // owned through the document's record
    cad::printToCommandLine(L"\n打开实体信息的显示!");
}
