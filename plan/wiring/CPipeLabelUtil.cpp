/*
 * Copies a conduit's type, material, size, unit and count into a label item and adds the quantity
 * CLabelCableInfoUtil works out for the given scale. The pipe is dereferenced unchecked, so
 * callers must pass a non-null one.
 */
#include "plan/wiring/CPipeLabelUtil.h"

#include "appcommon/CLabelCableInfoUtil.h"

#include "entities/device/OstrelCablePath.h"

CPipeLabelUtil::~CPipeLabelUtil() = default;

CDimensionItem CPipeLabelUtil::BuildItem(const OstrelCablePath* pPipe, int nInfoScale,
                                         const CWiringSpatialIndex* pIndex)
{
    CDimensionItem item;
    item.m_strText = pPipe->GetPipeType();
    item.m_strMaterialName = pPipe->GetMaterialName();
    item.m_strSpec = pPipe->GetSpec();
    item.m_strUnit = pPipe->GetUnit();
    item.m_dLength = CLabelCableInfoUtil::GetPipeQuantity(pPipe, nInfoScale, true, true, pIndex);
    item.m_nCount = pPipe->GetPipeCount();
    item.m_strKind = L"防护材料";
    item.m_bPlainText = false;
    return item;
}
