#pragma once

// Items of all five kinds, norms and materials, and the relations between
// them, for the tests of the relation tables and of deleting linked norms
// and materials. The norms' and materials' specs differ from the items'.
inline const char* const kDesignItemRelationRows =
    "INSERT INTO Device(DeviceID, Name, MaterialName, Spec) VALUES "
    "(1, '感烟探测器', 'M1', 'S1'), (2, '感温探测器', 'M2', 'S2'), (3, '手动报警按钮', 'M2', 'S2'), "
    "(4, '声光报警器', 'M3', ''), (5, '无关联设备', 'M5', 'S5');"
    "INSERT INTO Cable(CableID, Name, MaterialName, Spec) VALUES (1, 'RVS', 'RVS线', '2x1.5');"
    "INSERT INTO Bridge(BridgeID, Name, MaterialName, Spec) VALUES (1, '槽式桥架100*50', '桥架', '100*50');"
    "INSERT INTO Pipe(PipeID, Name, MaterialName, Spec) VALUES (1, 'SC20', '钢管', '20');"
    "INSERT INTO OtherRDItem(OtherRDItemID, MaterialName, Spec) VALUES (1, '系统调试', '系统');"
    "INSERT INTO DingE(DingEID, Name, [Number], Price, Spec, Unit, Remark) VALUES "
    "(1, '探测器安装', 'WD-01-001', 12.5, 'normspec', '个', 'r1'), (2, '线缆敷设', 'WD-02-001', 30, '', 'm', ''), "
    "(3, '桥架安装', 'WD-03-001', 7.25, '', 'm', ''), (4, '未用定额', 'WD-09-001', 1, '', '', '');"
    "INSERT INTO SBCL(SBCLID, Name, Spec, Unit, Formula, Remark) VALUES "
    "(1, '膨胀螺栓', 'M8', '套', '[数量]*1.1', 'own'), (2, '管卡', 'SC20', '个', '[数量]/1.5', ''), "
    "(3, '未用材料', '', '', '', '');"
    "INSERT INTO RDItemDingERelation(RDItemDingERelationID, RDItemType, RDItemID, DingEID, Formula) VALUES "
    "(1, 1, 1, 1, '[数量]'), (2, 1, 1, 2, '[数量]*2'), (3, 1, 2, 3, 'a'), (4, 1, 3, 3, 'b'), "
    "(5, 1, 4, 1, '[数量]'), (6, 2, 1, 2, '[数量]*1.05'), (7, 3, 1, 1, '[数量]'), (8, 4, 1, 3, '[数量]'), "
    "(9, 5, 1, 2, '1');"
    "INSERT INTO RDItemSBCLRelation(RDItemSBCLRelationID, RDItemType, RDItemID, SBCLID, Formula) VALUES "
    "(1, 1, 1, 1, '[数量]*3'), (2, 4, 1, 2, '[数量]*2'), (3, 5, 1, 1, '2'), (4, 3, 1, 1, '[数量]');";
