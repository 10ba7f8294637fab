/*
 * Derives the type code from the kind text on every call, so it follows any change of m_strKind.
 */
#include "main/tables/CMaterialItem.h"

#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"

CMaterialItem::~CMaterialItem() = default;

int CMaterialItem::GetItemType() const
{
    return CRDItemDingERelationDbUtil::GetItemType(m_strKind.c_str());
}
