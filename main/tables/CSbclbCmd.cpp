/*
 * Sets up the shared relation-list command for equipment materials: the constructor passes its
 * texts and list kind, and LoadRelations reads the materials from the project database and lets
 * AddRelations convert them through ToRelation.
 */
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

CRelationListCmd::Relation CSbclbCmd::ToRelation(const CSBCL& material) { return RelationOf(material); }

void CSbclbCmd::LoadRelations(RelationMap& relations) const
{
    std::map<std::wstring, std::vector<CSBCL>> materials;
    CRDItemSBCLRelationDbUtil::LoadItemSBCLMap(materials);
    AddRelations(materials, &ToRelation, relations);
}
