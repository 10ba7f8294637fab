#include "main/tables/CSbclbCmd.h"

#include "main/tables/CDrawTableUtil.h"

#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"
#include "appcommon/projectdb/CSBCL.h"

CSbclbCmd::CSbclbCmd()
    : CRelationListCmd(L"\n第%d行名称为:%s,规格为:%s的工程数量没有找到对应的设备材料信息!",
                       L"\n工程数量表中没有设备材料信息.", L"设备材料表", CDrawTableUtil::ListKind::equipmentMaterial)
{
}

CSbclbCmd::~CSbclbCmd() = default;

CRelationListCmd::Relation CSbclbCmd::ToRelation(const CSBCL& material)
{
    Relation relation;
    relation.m_strFormula = material.RFormula;
    relation.m_item.m_strName = material.Name;
    relation.m_item.m_strSpec = material.Spec;
    relation.m_item.m_strUnit = material.Unit;
    relation.m_item.m_strRemark = material.Remark;
    return relation;
}

void CSbclbCmd::LoadRelations(RelationMap& relations) const
{
    std::map<std::wstring, std::vector<CSBCL>> materials;
    CRDItemSBCLRelationDbUtil::LoadItemSBCLMap(materials);
    for (const auto& [key, related] : materials)
        for (const CSBCL& material : related)
            relations[key].push_back(ToRelation(material));
}
