/*
 * Supplies the pricing-norm variant of the relation list: its messages, its title and the loading
 * of norms by item. The rest of the command runs in the base class.
 */
#include "main/tables/CDingEListCmd.h"

#include "main/tables/CDrawTableUtil.h"

#include "appcommon/projectdb/CDingE.h"
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"

CDingEListCmd::CDingEListCmd()
    : CRelationListCmd(L"\n第%d行名称为:%s,规格为:%s的工程数量没有找到对应的定额清单信息!",
                       L"\n工程数量表中没有定额清单信息.", L"定额清单", CDrawTableUtil::ListKind::pricingNorm)
{
}

CDingEListCmd::~CDingEListCmd() = default;

CRelationListCmd::Relation CDingEListCmd::ToRelation(const CDingE& norm)
{
    Relation relation = RelationOf(norm);
    // The norm number travels in the legend field, which CDrawTableUtil::DrawDingESbclTable prints
    // in its 定额编号 column.
    relation.m_item.m_strLegend = norm.Number;
    relation.m_item.m_dPrice = norm.Price;
    return relation;
}

void CDingEListCmd::LoadRelations(RelationMap& relations) const
{
    std::map<std::wstring, std::vector<CDingE>> norms;
    CRDItemDingERelationDbUtil::LoadItemDingEMap(norms);
    AddRelations(norms, &ToRelation, relations);
}
