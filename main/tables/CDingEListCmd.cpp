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
    Relation relation;
    relation.m_strFormula = norm.RFormula;
    relation.m_item.m_strLegend = norm.Number;
    relation.m_item.m_strName = norm.Name;
    relation.m_item.m_strSpec = norm.Spec;
    relation.m_item.m_strUnit = norm.Unit;
    relation.m_item.m_dPrice = norm.Price;
    relation.m_item.m_strRemark = norm.Remark;
    return relation;
}

void CDingEListCmd::LoadRelations(RelationMap& relations) const
{
    std::map<std::wstring, std::vector<CDingE>> norms;
    CRDItemDingERelationDbUtil::LoadItemDingEMap(norms);
    for (const auto& [key, related] : norms)
        for (const CDingE& norm : related)
            relations[key].push_back(ToRelation(norm));
}
