-- The BIM tables that BIMOutput writes into, for SQL Server. A deployer
-- runs this script once in the project's database; the program itself never
-- creates, alters or drops a table. Texts are nvarchar so that Chinese
-- names arrive whole; numbers are float. The keys are those the export
-- checks before every insert. The build stages BimTables-SQLite.sql beside
-- it, the same tables for a try-out SQLite file.

CREATE TABLE [Tbl_Railway] (
    [RaId] nvarchar(50) NOT NULL PRIMARY KEY,
    [RaName] nvarchar(50) NULL
);

CREATE TABLE [Tbl_Station] (
    [StaId] nvarchar(50) NOT NULL PRIMARY KEY,
    [StaName] nvarchar(50) NULL,
    [RaId] nvarchar(50) NULL
);

CREATE TABLE [Tbl_StationBuilding] (
    [BuildingId] nvarchar(50) NOT NULL PRIMARY KEY,
    [BuildingName] nvarchar(50) NULL,
    [DirectionToCenterLine] nvarchar(50) NULL,
    [DisToCenterLine] float NULL,
    [MileageLabel] nvarchar(50) NULL,
    [MileageValue] float NULL,
    [StaId] nvarchar(50) NULL
);

CREATE TABLE [Tbl_RailwayBuilding] (
    [BuildingId] nvarchar(50) NOT NULL PRIMARY KEY,
    [BuildingName] nvarchar(50) NULL,
    [DirectionToCenterLine] nvarchar(50) NULL,
    [DisToCenterLine] float NULL,
    [MileageLabel] nvarchar(50) NULL,
    [MileageValue] float NULL,
    [RaId] nvarchar(50) NULL
);

CREATE TABLE [Tbl_StationRoom] (
    [RoomId] nvarchar(50) NOT NULL PRIMARY KEY,
    [RoomName] nvarchar(50) NULL,
    [BuildingId] nvarchar(50) NULL
);

CREATE TABLE [Tbl_RailwayRoom] (
    [RoomId] nvarchar(50) NOT NULL PRIMARY KEY,
    [RoomName] nvarchar(50) NULL,
    [BuildingId] nvarchar(50) NULL
);

CREATE TABLE [Tbl_CommCabinet] (
    [CabinetId] nvarchar(50) NOT NULL PRIMARY KEY,
    [CabinetName] nvarchar(50) NULL,
    [EqClsCode] nvarchar(100) NULL,
    [InstPosition] nvarchar(500) NULL,
    [Manufacturer] nvarchar(50) NULL,
    [RoomId] nvarchar(50) NULL
);

CREATE TABLE [Tbl_InfoRoomEq] (
    [EqId] nvarchar(50) NOT NULL PRIMARY KEY,
    [CabinetId] nvarchar(50) NULL,
    [EqClsCode] nvarchar(100) NULL,
    [EqName] nvarchar(50) NULL,
    [InstMethod] nvarchar(50) NULL,
    [Manufacturer] nvarchar(50) NULL,
    [InstPosition] nvarchar(500) NULL
);

CREATE TABLE [Tbl_InfoFrontEndEq] (
    [EqId] nvarchar(50) NOT NULL PRIMARY KEY,
    [EqClsCode] nvarchar(100) NULL,
    [EqName] nvarchar(50) NULL,
    [EqType] nvarchar(50) NULL,
    [InstMethod] nvarchar(50) NULL,
    [InstPosition] nvarchar(500) NULL
);

CREATE TABLE [Tbl_CommComponent] (
    [CompId] nvarchar(50) NOT NULL PRIMARY KEY,
    [CompClsCode] nvarchar(100) NULL,
    [CompName] nvarchar(100) NULL,
    [EqId] nvarchar(50) NULL
);

CREATE TABLE [Tbl_CommTerminal] (
    [TerId] nvarchar(50) NOT NULL PRIMARY KEY,
    [CompId] nvarchar(50) NULL,
    [FullName] nvarchar(100) NULL,
    [TerName] nvarchar(100) NULL
);

CREATE TABLE [Tbl_IndoorPrtBridge] (
    [BridgeId] nvarchar(50) NOT NULL PRIMARY KEY,
    [BridgeName] nvarchar(50) NULL,
    [BriHeight] float NULL,
    [BriWidth] float NULL,
    [ClsCode] nvarchar(100) NULL,
    [InstMethod] nvarchar(50) NULL,
    [InstPosition] nvarchar(500) NULL
);

CREATE TABLE [Tbl_IndoorBridgeConn] (
    [ConnId] nvarchar(50) NOT NULL PRIMARY KEY,
    [ClsCode] nvarchar(100) NULL,
    [ConnName] nvarchar(50) NULL,
    [InstMethod] nvarchar(50) NULL,
    [InstPosition] nvarchar(500) NULL
);

CREATE TABLE [Tbl_PrtRltConn] (
    [BridgeId] nvarchar(50) NOT NULL,
    [ConnId] nvarchar(50) NOT NULL,
    PRIMARY KEY ([BridgeId], [ConnId])
);

CREATE TABLE [Tbl_IndoorPrtPipe] (
    [PipeId] nvarchar(50) NOT NULL PRIMARY KEY,
    [ClsCode] nvarchar(50) NULL,
    [InstMethod] nvarchar(50) NULL,
    [InstPosition] nvarchar(500) NULL,
    [PipeDiameter] float NULL,
    [PipeName] nvarchar(50) NULL
);

-- Routes and crossed-tray lists grow with the route.
CREATE TABLE [Tbl_CommCable] (
    [CableId] nvarchar(200) NOT NULL PRIMARY KEY,
    [CableName] nvarchar(50) NULL,
    [CableType] nvarchar(50) NULL,
    [Location] nvarchar(max) NULL,
    [BelongStation] nvarchar(50) NULL,
    [AcrossGggList] nvarchar(max) NULL,
    [AcrossDljList] nvarchar(max) NULL,
    [AcrossDlcList] nvarchar(max) NULL
);

CREATE TABLE [Tbl_CommCableCore] (
    [CoreId] nvarchar(250) NOT NULL PRIMARY KEY,
    [CoreName] nvarchar(50) NULL,
    [CableId] nvarchar(200) NULL,
    [CoreType] nvarchar(50) NULL
);

-- TerId is empty for a device that has no terminal row yet.
CREATE TABLE [Tbl_TxCableRltTer] (
    [CoreId] nvarchar(200) NOT NULL,
    [TerId] nvarchar(50) NOT NULL,
    PRIMARY KEY ([CoreId], [TerId])
);
