-- One template per kind of system drawing; the files lie in
-- Block/DrawingTemplate.

INSERT INTO DrawingTemplate (DrawingTemplateID, FileName, Name) VALUES
    (1, 'FAS系统图模版.dwg', 'FAS系统图'),
    (2, 'BAS系统图模版.dwg', 'BAS系统图'),
    (3, '综合布线系统图模版.dwg', '综合布线系统图'),
    (4, '广播系统图模版.dwg', '广播系统图'),
    (5, '视频监控系统图模版.dwg', '视频监控系统图'),
    (6, '综合显示系统图模版.dwg', '综合显示系统图'),
    (7, '票务系统图模版.dwg', '票务系统图'),
    (8, '公务及专用电话系统图模版.dwg', '公务及专用电话系统图'),
    (9, '时钟系统图模版.dwg', '时钟系统图'),
    (10, '查询系统图模版.dwg', '查询系统图'),
    (11, '求助系统图模版.dwg', '求助系统图'),
    (12, '门禁系统图模版.dwg', '门禁系统图'),
    (13, '入侵报警系统图模版.dwg', '入侵报警系统图'),
    (14, 'AFC网络系统图模版.dwg', 'AFC网络系统图'),
    (15, 'AFC电源系统图模版.dwg', 'AFC电源系统图'),
    (16, '旅客服务系统图模版.dwg', '旅客服务系统图'),
    (17, '弱电电源系统图模版.dwg', '弱电电源系统图'),
    (18, '有线电视系统图模版.dwg', '有线电视系统图');
