-- The project database Database/WeakCurrent.db: its tables.
--
-- The row reader types a value by the column's declared type and knows only
-- the words INTEGER, REAL and TEXT in capitals: ids and codes are INTEGER,
-- measures REAL, every text, "Y"/"N" flag and date-time TEXT. Every id is an
-- INTEGER PRIMARY KEY AUTOINCREMENT, so the id of a deleted row is never given
-- to a new one and nothing that still names it (a relation, a block file
-- named after a device id) silently points at another row.
--
-- Catalog tables code their tree in Number, three digits per level; a unique
-- index keeps two catalogs from sharing a place in the tree. Relations name
-- their rows by id without foreign keys: the table classes keep them
-- consistent and must still be able to remove the relations of a row that is
-- already gone.

-- Device library --------------------------------------------------------

CREATE TABLE DeviceCatalog (
    DeviceCatalogID INTEGER PRIMARY KEY AUTOINCREMENT,
    Number TEXT,
    Name TEXT,
    LayerName TEXT,
    SubSystemID INTEGER
);
CREATE UNIQUE INDEX idxDeviceCatalogNumber ON DeviceCatalog ([Number]);

CREATE TABLE Device (
    DeviceID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    DeviceCatalogID INTEGER,
    Elevation REAL,
    Spec TEXT,
    Unit TEXT,
    Remark TEXT,
    DeviceTypeID INTEGER,
    NumberPrefix TEXT,
    Formula TEXT,
    MaterialName TEXT,
    LastUseTime TEXT,
    IsTerminalDevice TEXT,
    Enabled TEXT
);
CREATE INDEX idxDeviceCatalog ON Device (DeviceCatalogID);
CREATE INDEX idxDeviceName ON Device ([Name]);

CREATE TABLE DeviceProperty (
    DevicePropertyID INTEGER PRIMARY KEY AUTOINCREMENT,
    DeviceID INTEGER,
    Name TEXT,
    DataType INTEGER,
    PropertyValue TEXT
);
CREATE INDEX idxDevicePropertyDevice ON DeviceProperty (DeviceID);

-- Settings that travel with the database: one row per key.
CREATE TABLE Config (
    ConfigID INTEGER PRIMARY KEY AUTOINCREMENT,
    [Key] TEXT UNIQUE,
    [Value] TEXT
);

-- Trays, cables and conduits ------------------------------------------------

CREATE TABLE Bridge (
    BridgeID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    MaterialName TEXT,
    Spec TEXT,
    Unit TEXT,
    Formula TEXT,
    Remark TEXT,
    Enabled TEXT
);

CREATE TABLE Cable (
    CableID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    MaterialName TEXT,
    Spec TEXT,
    Unit TEXT,
    Formula TEXT,
    Remark TEXT,
    Enabled TEXT
);

CREATE TABLE DeviceCableRelation (
    DeviceCableRelationID INTEGER PRIMARY KEY AUTOINCREMENT,
    DeviceID INTEGER,
    DestDeviceTypeID INTEGER,
    CableID INTEGER,
    CableCount INTEGER
);
CREATE INDEX idxDeviceCableRelationDevice ON DeviceCableRelation (DeviceID, DestDeviceTypeID);
CREATE INDEX idxDeviceCableRelationCable ON DeviceCableRelation (CableID);

CREATE TABLE SubSystemCableRelation (
    SubSystemCableRelationID INTEGER PRIMARY KEY AUTOINCREMENT,
    SubSystemID INTEGER,
    CableID INTEGER
);
CREATE INDEX idxSubSystemCableRelationSubSystem ON SubSystemCableRelation (SubSystemID);
CREATE INDEX idxSubSystemCableRelationCable ON SubSystemCableRelation (CableID);

CREATE TABLE Pipe (
    PipeID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    MaterialName TEXT,
    Spec TEXT,
    Unit TEXT,
    Formula TEXT,
    Remark TEXT,
    Enabled TEXT,
    ColorIndex INTEGER,
    Elevation REAL,
    LineType TEXT,
    LineWidth REAL
);

-- Pricing norms, equipment materials and their relations to design items ----
-- Design item kinds (RDItemType): 1 device, 2 cable, 3 tray, 4 conduit,
-- 5 other quantity item.

CREATE TABLE DingECatalog (
    DingECatalogID INTEGER PRIMARY KEY AUTOINCREMENT,
    Number TEXT,
    Name TEXT
);
CREATE UNIQUE INDEX idxDingECatalogNumber ON DingECatalog ([Number]);

CREATE TABLE DingE (
    DingEID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    Number TEXT,
    Price REAL,
    Remark TEXT,
    Spec TEXT,
    Unit TEXT,
    DingECatalogID INTEGER
);
CREATE INDEX idxDingECatalog ON DingE (DingECatalogID);

CREATE TABLE SbclCatalog (
    SbclCatalogID INTEGER PRIMARY KEY AUTOINCREMENT,
    Number TEXT,
    Name TEXT
);
CREATE UNIQUE INDEX idxSbclCatalogNumber ON SbclCatalog ([Number]);

CREATE TABLE SBCL (
    SBCLID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    Spec TEXT,
    Unit TEXT,
    Formula TEXT,
    Remark TEXT,
    SbclCatalogID INTEGER
);
CREATE INDEX idxSbclCatalog ON SBCL (SbclCatalogID);

CREATE TABLE RDItemDingERelation (
    RDItemDingERelationID INTEGER PRIMARY KEY AUTOINCREMENT,
    RDItemType INTEGER,
    RDItemID INTEGER,
    DingEID INTEGER,
    Formula TEXT
);
CREATE INDEX idxRDItemDingERelationItem ON RDItemDingERelation (RDItemType, RDItemID);
CREATE INDEX idxRDItemDingERelationDingE ON RDItemDingERelation (DingEID);

CREATE TABLE RDItemSBCLRelation (
    RDItemSBCLRelationID INTEGER PRIMARY KEY AUTOINCREMENT,
    RDItemType INTEGER,
    RDItemID INTEGER,
    SBCLID INTEGER,
    Formula TEXT
);
CREATE INDEX idxRDItemSBCLRelationItem ON RDItemSBCLRelation (RDItemType, RDItemID);
CREATE INDEX idxRDItemSBCLRelationSBCL ON RDItemSBCLRelation (SBCLID);

-- Other quantity items ------------------------------------------------------

CREATE TABLE OtherRDItemCatalog (
    OtherRDItemCatalogID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT,
    Number TEXT
);
CREATE UNIQUE INDEX idxOtherRDItemCatalogNumber ON OtherRDItemCatalog ([Number]);

CREATE TABLE OtherRDItem (
    OtherRDItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    MaterialName TEXT,
    Spec TEXT,
    Unit TEXT,
    Formula TEXT,
    Remark TEXT,
    OtherRDItemCatalogID INTEGER
);
CREATE INDEX idxOtherRDItemCatalog ON OtherRDItem (OtherRDItemCatalogID);

-- Tables of the tray layout and the system drawings -------------------------

-- Elbow lengths by elbow kind (0 水平等径 ... 5 135度垂直等径上弯通), tray
-- width and tray height, all in whole millimetres; one length per key.
CREATE TABLE Elbow (
    ElbowID INTEGER PRIMARY KEY AUTOINCREMENT,
    ElbowTypeId INTEGER,
    Width INTEGER,
    Thickness INTEGER,
    Length INTEGER,
    UNIQUE (ElbowTypeId, Width, Thickness)
);

-- One row per kind of system drawing; FileName names its drawing in
-- Block/DrawingTemplate, Name the kind.
CREATE TABLE DrawingTemplate (
    DrawingTemplateID INTEGER PRIMARY KEY AUTOINCREMENT,
    FileName TEXT,
    Name TEXT
);
