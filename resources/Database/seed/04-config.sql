-- Settings kept with the project database.

INSERT INTO Config (ConfigID, [Key], [Value]) VALUES
    (1, 'FASIO', 'I-1-O-0,I-0-O-1,I-1-O-1,I-2-O-2'),
    (2, 'BAS通信模块名称', 'AB7006'),
    (3, 'FAS模块DI数量', '4'),
    (4, 'FAS模块DO数量', '4');
