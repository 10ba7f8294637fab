-- Conduit types, and wires drawn as conduits: a name has one row per spec.
-- ColorIndex of the colour table, Elevation in metres, LineType a linetype
-- of Support/acadiso.lin.

INSERT INTO Pipe (PipeID, Name, MaterialName, Spec, Unit, Formula, Remark, Enabled, ColorIndex, Elevation, LineType, LineWidth) VALUES
    (1, '焊接钢管', '新设焊接钢管', 'SC20', 'm', '[数量]*1.05', '吊顶内明敷', 'Y', 2, 3.00, 'DASHED', 0.30),
    (2, '焊接钢管', '新设焊接钢管', 'SC25', 'm', '[数量]*1.05', '吊顶内明敷', 'Y', 2, 3.00, 'DASHED', 0.35),
    (3, '焊接钢管', '新设焊接钢管', 'SC32', 'm', '[数量]*1.05', '吊顶内明敷', 'Y', 2, 3.00, 'DASHED', 0.40),
    (4, '紧定式钢导管', '新设紧定式钢导管', 'JDG20', 'm', '[数量]*1.05', '', 'Y', 3, 3.00, 'HIDDEN', 0.30),
    (5, '紧定式钢导管', '新设紧定式钢导管', 'JDG25', 'm', '[数量]*1.05', '', 'Y', 3, 3.00, 'HIDDEN', 0.35),
    (6, '阻燃PVC管', '新设阻燃PVC管', 'PC20', 'm', '[数量]*1.05', '楼板内暗敷', 'Y', 4, -0.10, 'DASHDOT', 0.30),
    (7, '阻燃PVC管', '新设阻燃PVC管', 'PC25', 'm', '[数量]*1.05', '楼板内暗敷', 'Y', 4, -0.10, 'DASHDOT', 0.35),
    (8, '金属软管', '新设金属软管', 'CP20', 'm', '[数量]', '设备末端连接,每处不大于1.2m', 'Y', 6, 3.00, 'DOT', 0.25),
    (9, 'FAS总线', '敷设FAS信号总线', 'ZR-RVS-2x1.5', 'm', '[数量]*1.05', '穿管敷设的导线', 'Y', 1, 3.00, 'CONTINUOUS', 0.35),
    (10, '广播线', '敷设广播线', 'NH-RVS-2x2.5', 'm', '[数量]*1.05', '穿管敷设的导线', 'Y', 5, 3.00, 'CENTER', 0.35),
    (11, '网络线', '敷设网络线', 'UTP-6', 'm', '[数量]*1.1', '穿管敷设的对绞电缆', 'Y', 140, 3.00, 'PHANTOM', 0.25),
    (12, '镀锌钢管', '新设镀锌钢管', 'RC50', 'm', '[数量]*1.05', '已改用焊接钢管', 'N', 8, -0.70, 'DASHED2', 0.50);
