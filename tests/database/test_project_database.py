"""What the staged project database holds: every table and column with the
declared type the row reader needs, ids that are never given twice, a
device of every built-in device type under its own sub-system, consistent
catalog trees and relations, and rows for every list query of the table
classes, run as their statements read. Each test works on a fresh copy."""

import os
import pathlib
import re
import shutil
import sqlite3
import tempfile
import unittest

STAGED = pathlib.Path(os.environ["WCS_PROJECT_DATABASE"])
SOURCE_DIR = pathlib.Path(os.environ["WCS_SOURCE_DIR"])

# The built-in device types by sub-system (codes only; the names live in the
# application common library).
DEVICE_TYPES = {
    1: [1, 2, 3, 4, 5, 6, 7, 8],
    2: [501, 502, 503],
    3: [1001, 1002, 1003],
    4: [1501, 1502, 1503, 1504, 1505, 1506, 1507],
    5: [2001, 2002, 2003, 2004, 2005, 2006],
    6: [2501, 2502, 2509, 2503, 2504, 2505, 2506, 2507, 2508, 2510],
    7: [3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008],
    8: [3501, 3502, 3503, 3504],
    9: [4001, 4002, 4003, 4004],
    10: [4501, 4502, 4503],
    11: [5001, 5002],
    12: [5501, 5502, 5503, 5513, 5505, 5506, 5507, 5508, 5504, 5512, 5509, 5510, 5511, 5514],
    13: [6001, 6006, 6002, 6003, 6004, 6005],
    14: [6501, 6502, 6503, 6504, 6505, 6506, 6507, 6508],
    15: [7001, 7002, 7003],
    16: [7501, 7502, 7503],
}
SUB_SYSTEM_OF_TYPE = {t: s for s, types in DEVICE_TYPES.items() for t in types}

I, R, T = "INTEGER", "REAL", "TEXT"
# Every table with its columns in order and their declared types; the first
# column is the id.
SCHEMA = {
    "DeviceCatalog": [("DeviceCatalogID", I), ("Number", T), ("Name", T), ("LayerName", T), ("SubSystemID", I)],
    "Device": [("DeviceID", I), ("Name", T), ("DeviceCatalogID", I), ("Elevation", R), ("Spec", T), ("Unit", T),
               ("Remark", T), ("DeviceTypeID", I), ("NumberPrefix", T), ("Formula", T), ("MaterialName", T),
               ("LastUseTime", T), ("IsTerminalDevice", T), ("Enabled", T)],
    "DeviceProperty": [("DevicePropertyID", I), ("DeviceID", I), ("Name", T), ("DataType", I), ("PropertyValue", T)],
    "Config": [("ConfigID", I), ("Key", T), ("Value", T)],
    "Bridge": [("BridgeID", I), ("Name", T), ("MaterialName", T), ("Spec", T), ("Unit", T), ("Formula", T),
               ("Remark", T), ("Enabled", T)],
    "Cable": [("CableID", I), ("Name", T), ("MaterialName", T), ("Spec", T), ("Unit", T), ("Formula", T),
              ("Remark", T), ("Enabled", T)],
    "DeviceCableRelation": [("DeviceCableRelationID", I), ("DeviceID", I), ("DestDeviceTypeID", I), ("CableID", I),
                            ("CableCount", I)],
    "SubSystemCableRelation": [("SubSystemCableRelationID", I), ("SubSystemID", I), ("CableID", I)],
    "Pipe": [("PipeID", I), ("Name", T), ("MaterialName", T), ("Spec", T), ("Unit", T), ("Formula", T),
             ("Remark", T), ("Enabled", T), ("ColorIndex", I), ("Elevation", R), ("LineType", T), ("LineWidth", R)],
    "DingECatalog": [("DingECatalogID", I), ("Number", T), ("Name", T)],
    "DingE": [("DingEID", I), ("Name", T), ("Number", T), ("Price", R), ("Remark", T), ("Spec", T), ("Unit", T),
              ("DingECatalogID", I)],
    "SbclCatalog": [("SbclCatalogID", I), ("Number", T), ("Name", T)],
    "SBCL": [("SBCLID", I), ("Name", T), ("Spec", T), ("Unit", T), ("Formula", T), ("Remark", T),
             ("SbclCatalogID", I)],
    "RDItemDingERelation": [("RDItemDingERelationID", I), ("RDItemType", I), ("RDItemID", I), ("DingEID", I),
                            ("Formula", T)],
    "RDItemSBCLRelation": [("RDItemSBCLRelationID", I), ("RDItemType", I), ("RDItemID", I), ("SBCLID", I),
                           ("Formula", T)],
    "OtherRDItemCatalog": [("OtherRDItemCatalogID", I), ("Name", T), ("Number", T)],
    "OtherRDItem": [("OtherRDItemID", I), ("MaterialName", T), ("Spec", T), ("Unit", T), ("Formula", T),
                    ("Remark", T), ("OtherRDItemCatalogID", I)],
    "Elbow": [("ElbowID", I), ("ElbowTypeId", I), ("Width", I), ("Thickness", I), ("Length", I)],
    "DrawingTemplate": [("DrawingTemplateID", I), ("FileName", T), ("Name", T)],
}

# Design item kinds: item table, id column, the column that names the item.
ITEM_TABLES = {1: ("Device", "DeviceID"), 2: ("Cable", "CableID"), 3: ("Bridge", "BridgeID"),
               4: ("Pipe", "PipeID"), 5: ("OtherRdItem", "OtherRdItemID")}

DEVICE_COLUMNS = ("dev.[DeviceID], dev.[Name] As DeviceName, dev.[DeviceCatalogID], dev.[Elevation], "
                  "c.[Name] As DeviceCatalog, dev.Spec, dev.Unit, dev.Remark, dev.DeviceTypeID, c.SubSystemID, "
                  "dev.NumberPrefix as NumberPrefix, dev.Formula, dev.MaterialName, dev.IsTerminalDevice, dev.Enabled")
DEVICE_JOIN = "From (Device As dev Inner Join DeviceCatalog As c On dev.[DeviceCatalogID] = c.[DeviceCatalogID])"


def fresh_copy():
    path = pathlib.Path(tempfile.mkdtemp(prefix="projectdb-")) / "WeakCurrent.db"
    shutil.copyfile(STAGED, path)
    db = sqlite3.connect(path)
    db.row_factory = sqlite3.Row
    return db


class DatabaseTest(unittest.TestCase):
    def setUp(self):
        self.db = fresh_copy()

    def tearDown(self):
        self.db.close()

    def rows(self, sql, params=()):
        return self.db.execute(sql, params).fetchall()

    def scalar(self, sql, params=()):
        row = self.db.execute(sql, params).fetchone()
        return row[0] if row else None

    def assertRows(self, sql, params=()):
        found = self.rows(sql, params)
        self.assertTrue(found, sql)
        return found


class Schema(DatabaseTest):
    def test_every_table_and_column_with_its_declared_type(self):
        tables = {r[0] for r in self.rows("Select name From sqlite_master Where type = 'table' "
                                          "And name Not Like 'sqlite_%'")}
        self.assertEqual(tables, set(SCHEMA))
        for table, columns in SCHEMA.items():
            with self.subTest(table):
                declared = [(r["name"], r["type"]) for r in self.rows(f"PRAGMA table_info([{table}])")]
                self.assertEqual(declared, columns)

    def test_ids_are_autoincrement_keys_and_never_given_twice(self):
        for table, columns in SCHEMA.items():
            with self.subTest(table):
                id_column = columns[0][0]
                sql = self.scalar("Select sql From sqlite_master Where name = ?", (table,))
                self.assertRegex(sql, rf"\b{id_column} INTEGER PRIMARY KEY AUTOINCREMENT\b")
                seeded = self.scalar(f"Select Max({id_column}) From [{table}]")
                first = self.db.execute(f"Insert Into [{table}] Default Values").lastrowid
                self.assertGreater(first, seeded)
                self.db.execute(f"Delete From [{table}] Where {id_column} = ?", (first,))
                second = self.db.execute(f"Insert Into [{table}] Default Values").lastrowid
                self.assertGreater(second, first)

    def test_the_pricing_norm_catalog_upgrade_finds_nothing_to_do(self):
        # The upgrade after a restore runs only when this count is 0.
        self.assertEqual(self.scalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='DingECatalog'"), 1)

    def test_catalog_numbers_and_config_keys_are_unique(self):
        for table in ("DeviceCatalog", "DingECatalog", "SbclCatalog", "OtherRDItemCatalog"):
            with self.subTest(table), self.assertRaises(sqlite3.IntegrityError):
                self.db.execute(f"Insert Into [{table}] ([Number], Name) Values ('001', 'X')")
        with self.assertRaises(sqlite3.IntegrityError):
            self.db.execute("Insert Into Config([Key], [Value]) Values ('FASIO', '')")


class CatalogTrees(DatabaseTest):
    TREES = {"DeviceCatalog": "DeviceCatalogID", "DingECatalog": "DingECatalogID",
             "SbclCatalog": "SbclCatalogID", "OtherRDItemCatalog": "OtherRDItemCatalogID"}

    def test_numbers_are_three_digits_per_level_under_an_existing_parent(self):
        for table in self.TREES:
            with self.subTest(table):
                numbers = [r[0] for r in self.assertRows(f"Select [Number] From [{table}] Order By [Number]")]
                for number in numbers:
                    self.assertRegex(number, r"^(\d{3})+$")
                    self.assertNotIn("000", [number[i:i + 3] for i in range(0, len(number), 3)])
                    if len(number) > 3:
                        self.assertIn(number[:-3], numbers)
                self.assertGreater(max(map(len, numbers)), 3)

    def test_siblings_have_distinct_names(self):
        for table in self.TREES:
            with self.subTest(table):
                self.assertEqual(self.scalar(f"Select Count(*) From (Select 1 From [{table}] Group By "
                                             "substr([Number], 1, Length([Number]) - 3), Length([Number]), Name "
                                             "Having Count(*) > 1)"), 0)

    def test_catalog_numbering_queries(self):
        for table in self.TREES:
            with self.subTest(table):
                greatest = self.scalar(f"Select [Number] From {table} Where [Number] Like '001%' "
                                       "And Length([Number]) = ? Order By [Number] Desc", (6,))
                self.assertRegex(greatest, r"^001\d{3}$")
                name = self.scalar(f"Select Name From {table} Where [Number] = '001001'")
                self.assertEqual(self.scalar(f"Select Count(*) From {table} Where Length([Number]) = 6 "
                                             "And [Number] Like '001%' And [Number] <> '001001' "
                                             "And [Name] = ?", (name,)), 0)

    def test_one_top_level_device_catalog_per_sub_system_with_its_layers(self):
        top = self.rows("Select SubSystemID From DeviceCatalog Where Length([Number]) = 3 Order By [Number]")
        self.assertEqual([r[0] for r in top], list(range(1, 17)))
        for row in self.rows("Select c.[Number], c.LayerName, c.SubSystemID, p.LayerName As ParentLayer, "
                             "p.SubSystemID As ParentSubSystem From DeviceCatalog As c Inner Join DeviceCatalog As p "
                             "On p.[Number] = substr(c.[Number], 1, Length(c.[Number]) - 3)"):
            with self.subTest(row["Number"]):
                self.assertEqual(row["SubSystemID"], row["ParentSubSystem"])
                self.assertTrue(row["LayerName"].startswith(row["ParentLayer"] + "-"))
        self.assertEqual(self.scalar("Select Count(*) From DeviceCatalog Where Coalesce(LayerName, '') = ''"), 0)
        self.assertEqual(self.scalar("Select Count(*) From DeviceCatalog Where Length([Number]) = 3 And [Number] "
                                     "Not In (Select substr([Number], 1, 3) From DeviceCatalog "
                                     "Where Length([Number]) = 6)"), 0)

    def test_catalog_table_statements(self):
        for sql in ("Select * From DeviceCatalog Order By [Number]",
                    "Select * From DeviceCatalog Where Length([Number]) = 3 Order By [Number]",
                    "Select * From DingECatalog  Order by [Number]",
                    "Select * From SbclCatalog Order By [Number]",
                    "Select * From SbclCatalog Where Length([Number]) = 3 Order By [Number]",
                    "Select * From otherRDItemCatalog  Order by [Number]"):
            with self.subTest(sql):
                self.assertRows(sql)


class DeviceLibrary(DatabaseTest):
    def test_every_device_type_has_an_enabled_device_in_a_catalog_of_its_sub_system(self):
        for type_id, sub_system in SUB_SYSTEM_OF_TYPE.items():
            with self.subTest(type_id):
                self.assertRows(f"Select dev.DeviceID {DEVICE_JOIN} Where dev.DeviceTypeID = ? "
                                "And c.SubSystemID = ? And dev.Enabled = 'Y'", (type_id, sub_system))

    def test_every_device_is_of_a_type_of_its_catalogs_sub_system(self):
        for row in self.rows(f"Select dev.DeviceID, dev.DeviceTypeID, c.SubSystemID {DEVICE_JOIN}"):
            self.assertEqual(SUB_SYSTEM_OF_TYPE.get(row["DeviceTypeID"]), row["SubSystemID"], row["DeviceID"])
        self.assertEqual(self.scalar("Select Count(*) From Device Where DeviceCatalogID Not In "
                                     "(Select DeviceCatalogID From DeviceCatalog)"), 0)

    def test_device_rows_are_complete(self):
        devices = self.rows("Select * From Device")
        for d in devices:
            with self.subTest(d["DeviceID"]):
                for column in ("Name", "MaterialName", "Spec", "Unit", "NumberPrefix"):
                    self.assertTrue(d[column], column)
                self.assertIn("[数量]", d["Formula"])
                self.assertIn(d["IsTerminalDevice"], ("Y", "N"))
                self.assertIn(d["Enabled"], ("Y", "N"))
                self.assertEqual(round(d["Elevation"], 2), d["Elevation"])
                self.assertRegex(d["LastUseTime"], r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$")
        self.assertEqual(len({d["LastUseTime"] for d in devices}), len(devices))
        self.assertTrue(any(d["Enabled"] == "N" for d in devices))
        self.assertEqual({d["IsTerminalDevice"] for d in devices}, {"Y", "N"})

    def test_list_queries_of_the_device_table(self):
        base = f"Select {DEVICE_COLUMNS} {DEVICE_JOIN}"
        for where, order in (("", "dev.Name Asc"), (" Where  dev.[Enabled] = 'Y'", "dev.LastUseTime Desc"),
                             (" Where  dev.[IsTerminalDevice] = 'Y'", "dev.Name Asc"),
                             (" Where  dev.[Enabled] = 'Y' And  dev.[IsTerminalDevice] <> 'Y'", "dev.Name Asc")):
            with self.subTest(where):
                self.assertRows(base + where + " Order By " + order)
        newest = self.rows(f"{base} Where  dev.[Enabled] = 'Y' And  dev.[IsTerminalDevice] = 'Y' "
                           "Order By dev.LastUseTime Desc")
        self.assertEqual(newest[0]["DeviceID"], self.scalar(
            "Select DeviceID From Device Where Enabled = 'Y' And IsTerminalDevice = 'Y' Order By LastUseTime Desc"))

    def devices_of_catalog(self, catalog_id, extra=""):
        number = self.scalar("Select [Number] From DeviceCatalog Where DeviceCatalogID = ?", (catalog_id,))
        return self.rows(f"Select {DEVICE_COLUMNS} {DEVICE_JOIN} Where dev.DeviceCatalogId In (Select DeviceCatalogId "
                         f"From [DeviceCatalog] Where [Number] Like '{number}%'){extra} Order By dev.Name Asc")

    def test_devices_of_every_sub_system_under_its_top_level_catalog(self):
        for sub_system in DEVICE_TYPES:
            with self.subTest(sub_system):
                top = self.scalar("Select DeviceCatalogID From DeviceCatalog Where Length([Number]) = 3 "
                                  "And SubSystemID = ?", (sub_system,))
                listed = self.devices_of_catalog(top, " And dev.[Enabled] = 'Y'")
                self.assertEqual({r["SubSystemID"] for r in listed}, {sub_system})
                self.assertEqual({r["DeviceTypeID"] for r in listed}, set(DEVICE_TYPES[sub_system]))
                for flag in ("'Y'", "'N'"):
                    self.assertTrue(self.devices_of_catalog(top, f" And dev.[IsTerminalDevice] = {flag}"))

    def test_a_catalog_lists_its_descendants_and_not_its_siblings(self):
        parent = self.scalar("Select DeviceCatalogID From DeviceCatalog Where Length([Number]) = 6 And [Number] In "
                             "(Select substr([Number], 1, 6) From DeviceCatalog Where Length([Number]) = 9)")
        number = self.scalar("Select [Number] From DeviceCatalog Where DeviceCatalogID = ?", (parent,))
        listed = {r["DeviceCatalogID"] for r in self.devices_of_catalog(parent)}
        below = {r[0] for r in self.rows("Select DeviceCatalogID From DeviceCatalog Where [Number] Like ? "
                                         "And [Number] <> ?", (number + "%", number))}
        self.assertTrue(listed & below)
        self.assertTrue(listed <= below | {parent})

    def test_one_device_by_id_and_by_name_with_its_properties(self):
        device_id = self.scalar("Select DeviceID From Device Where DeviceTypeID = 1002 And Enabled = 'Y'")
        by_id = self.rows(f"Select {DEVICE_COLUMNS} {DEVICE_JOIN} Where dev.[DeviceID] = ?", (device_id,))
        by_name = self.rows(f"Select {DEVICE_COLUMNS} {DEVICE_JOIN} Where dev.[Name] = ?", (by_id[0]["DeviceName"],))
        self.assertEqual(by_name[0]["DeviceID"], device_id)
        self.assertRows("Select * From DeviceProperty Where DeviceId = @DeviceId", {"DeviceId": device_id})


class DeviceProperties(DatabaseTest):
    def properties(self, type_id, name):
        return self.rows("Select dev.DeviceID, dev.Enabled, p.DataType, p.PropertyValue From Device As dev "
                         "Left Join DeviceProperty As p On p.DeviceID = dev.DeviceID And p.Name = ? "
                         "Where dev.DeviceTypeID = ?", (name, type_id))

    def test_default_properties_on_every_device_of_their_types(self):
        for types, name, data_type, pattern in (
                ((1002,), "语音端口数", 1, r"^\d+$"), ((1002,), "数据端口数", 1, r"^\d+$"),
                ((1502, 1503, 1506), "功率", 1, r"^[1-9]\d*$"),
                ((5511, 5514), "组合设备", 3, r"^[^*]+\.dwg\*[^*]+$")):
            for type_id in types:
                with self.subTest(type_id=type_id, name=name):
                    for row in self.properties(type_id, name):
                        self.assertEqual(row["DataType"], data_type, row["DeviceID"])
                        self.assertRegex(row["PropertyValue"], pattern)

    def test_interface_of_every_monitored_building_device(self):
        for row in self.properties(503, "接口"):
            if row["Enabled"] == "Y":
                self.assertRegex(row["PropertyValue"] or "", r"^\d+(,\d+){4}$", row["DeviceID"])

    def test_values_read_as_their_data_types_and_names_are_unique_per_device(self):
        patterns = {1: r"^-?\d+$", 2: r"^-?\d+(\.\d+)?$", 3: r".+"}
        for row in self.rows("Select * From DeviceProperty"):
            self.assertIn(row["DataType"], patterns)
            self.assertRegex(row["PropertyValue"], patterns[row["DataType"]], row["DevicePropertyID"])
        self.assertEqual(self.scalar("Select Count(*) From (Select DeviceID, Name From DeviceProperty "
                                     "Group By DeviceID, Name Having Count(*) > 1)"), 0)
        self.assertEqual(self.scalar("Select Count(*) From DeviceProperty Where DeviceID Not In "
                                     "(Select DeviceID From Device)"), 0)


class LookupsFindOneRow(DatabaseTest):
    """Devices are looked up by name, and the edit dialogs refuse a second
    row with the same key: the seed holds none."""

    def test_keys_are_unique(self):
        for table, key in (("Device", "Name"), ("SBCL", "Name, Spec"),
                           ("OtherRDItem", "MaterialName, Spec, OtherRDItemCatalogID")):
            with self.subTest(table):
                self.assertEqual(self.scalar(f"Select Count(*) From (Select 1 From {table} Group By {key} "
                                             "Having Count(*) > 1)"), 0)


class TraysCablesConduits(DatabaseTest):
    def test_catalog_lists(self):
        for table in ("Bridge", "Cable", "Pipe"):
            with self.subTest(table):
                enabled = self.assertRows(f"Select * From {table} Where [Enabled] = 'Y'")
                everything = self.rows(f"Select * From {table}")
                self.assertLess(len(enabled), len(everything))
                self.assertEqual({r["Enabled"] for r in everything}, {"Y", "N"})
                self.assertEqual(self.scalar(f"Select Count(*) From {table} Where Formula Not Like '%[数量]%'"), 0)

    def test_tray_types_have_one_name_per_size(self):
        bridges = self.rows("Select * From Bridge")
        self.assertEqual(len({b["Name"] for b in bridges}), len(bridges))
        for b in bridges:
            self.assertRegex(b["Spec"], r"^[1-9]\d*\*[1-9]\d*$")

    def test_cable_names_and_specs_fit_the_cables_text_of_a_link(self):
        cables = self.rows("Select * From Cable")
        for c in cables:
            for text in (c["Name"], c["Spec"]):
                self.assertTrue(text)
                self.assertNotRegex(text, r"[,;]")
        self.assertEqual(len({(c["Name"], c["Spec"]) for c in cables}), len(cables))
        self.assertTrue(any("[根数]" in c["Formula"] for c in cables))

    def test_cables_of_every_sub_system(self):
        for sub_system in range(1, 17):
            with self.subTest(sub_system):
                self.assertRows("Select r.SubSystemCableRelationID, r.SubSystemID, t.* From SubSystemCableRelation "
                                "As r Inner Join Cable As t On r.CableID = t.CableID Where (((r.SubSystemID)=@SubSystem) "
                                "AND ((t.Enabled)=@Enabled));", {"SubSystem": sub_system, "Enabled": "Y"})
        self.assertEqual(self.scalar("Select Count(*) From SubSystemCableRelation Where CableID Not In "
                                     "(Select CableID From Cable)"), 0)

    def test_device_cable_relations_name_real_devices_cables_and_types(self):
        relations = self.rows("Select * From DeviceCableRelation")
        self.assertTrue(relations)
        for r in relations:
            self.assertIn(r["DestDeviceTypeID"], SUB_SYSTEM_OF_TYPE)
            self.assertGreater(r["CableCount"], 0)
        self.assertEqual(self.scalar("Select Count(*) From DeviceCableRelation Where DeviceID Not In "
                                     "(Select DeviceID From Device) Or CableID Not In (Select CableID From Cable)"), 0)
        device, dest = relations[0]["DeviceID"], relations[0]["DestDeviceTypeID"]
        self.assertRows("Select * From DeviceCableRelation Where DeviceID = @DeviceID And "
                        "DestDeviceTypeID = @DestDeviceTypeID", {"DeviceID": device, "DestDeviceTypeID": dest})

    def test_conduit_types_draw_with_known_linetypes(self):
        linetypes = {line[1:].split(",")[0].upper()
                     for line in (SOURCE_DIR / "resources/Support/acadiso.lin").read_text(encoding="utf-8").splitlines()
                     if line.startswith("*")}
        for p in self.rows("Select * From Pipe"):
            with self.subTest(p["PipeID"]):
                self.assertIn(p["LineType"].upper(), linetypes)
                self.assertIn(p["ColorIndex"], range(1, 256))
                self.assertGreater(p["LineWidth"], 0)
        name = self.scalar("Select Name From Pipe Where Enabled = 'Y' Group By Name Having Count(*) > 1")
        self.assertGreater(len(self.rows("Select * From Pipe Where [Name] = ? And [Enabled] = 'Y'", (name,))), 1)


class PricingNormsAndMaterials(DatabaseTest):
    def test_items_name_their_catalogs(self):
        for table, column, catalog in (("DingE", "DingECatalogID", "DingECatalog"),
                                       ("SBCL", "SbclCatalogID", "SbclCatalog"),
                                       ("OtherRDItem", "OtherRDItemCatalogID", "OtherRDItemCatalog")):
            with self.subTest(table):
                self.assertEqual(self.scalar(f"Select Count(*) From {table} Where {column} Is Null Or {column} Not In "
                                             f"(Select {column} From {catalog})"), 0)

    def test_list_queries(self):
        dinge_catalog = self.scalar("Select DingECatalogID From DingE Limit 1")
        sbcl = self.rows("Select * From SBCL Limit 1")[0]
        other = self.rows("Select * From OtherRDItem Limit 1")[0]
        for sql, params in (
                ("Select * From DingE", ()),
                (f"Select * From DingE Where DingECatalogId = {dinge_catalog}", ()),
                ("Select Count(1) From DingE Where DingECatalogID = @DingECatalogId", (dinge_catalog,)),
                ("Select * From SBCL", ()),
                (f"Select * From SBCL Where SbclCatalogID = {sbcl['SbclCatalogID']}", ()),
                ("Select Count(*) From SBCL Where [Name] = ? And [Spec] = ? Having Count(*) > 0",
                 (sbcl["Name"], sbcl["Spec"])),
                ("Select * From otherRDItem", ()),
                (f"Select * From OtherRDItem Where OtherRDItemCatalogId = {other['OtherRDItemCatalogID']}", ()),
                ("Select OtherRDItemID From OtherRDItem Where [MaterialName] = @MaterialName And [Spec] = @Spec "
                 "And [OtherRDItemCatalogID] = @OtherRDItemCatalogID",
                 {"MaterialName": other["MaterialName"], "Spec": other["Spec"],
                  "OtherRDItemCatalogID": other["OtherRDItemCatalogID"]})):
            with self.subTest(sql):
                self.assertRows(sql, params)
        self.assertEqual(self.scalar("Select Count(*) From SBCL Where SBCLID <> ? And [Name] = ? And [Spec] = ?",
                                     (sbcl["SBCLID"], sbcl["Name"], sbcl["Spec"])), 0)

    def test_relations_name_real_items_norms_and_materials(self):
        for table, target, column in (("RDItemDingERelation", "DingE", "DingEID"),
                                      ("RDItemSBCLRelation", "SBCL", "SBCLID")):
            with self.subTest(table):
                self.assertEqual(self.scalar(f"Select Count(*) From {table} Where {column} Not In "
                                             f"(Select {column} From {target}) Or Coalesce(Formula, '') = ''"), 0)
                for kind, (items, id_column) in ITEM_TABLES.items():
                    self.assertEqual(self.scalar(f"Select Count(*) From {table} Where RDItemType = ? And RDItemID "
                                                 f"Not In (Select {id_column} From {items})", (kind,)), 0)
                self.assertEqual(self.scalar(f"Select Count(*) From {table} Where RDItemType Not Between 1 And 5"), 0)

    def test_relations_of_an_item_of_every_kind(self):
        for kind in ITEM_TABLES:
            with self.subTest(kind):
                item = self.scalar("Select RDItemID From RDItemDingERelation Where RDItemType = ?", (kind,))
                self.assertRows("Select r.*, d.* From RDItemDingERelation As r Inner Join DingE As d On r.DingEID = "
                                "d.DingEID Where RDItemType = @RDItemType And RDItemID = @RDItemID",
                                {"RDItemType": kind, "RDItemID": item})
                item = self.scalar("Select RDItemID From RDItemSBCLRelation Where RDItemType = ?", (kind,))
                self.assertRows("Select r.*, s.* From (RDItemSBCLRelation As r Inner Join SBCL As s On r.SBCLID = "
                                "s.SBCLID) Where RDItemType = @RDItemType And RDItemID = @RDItemID",
                                {"RDItemType": kind, "RDItemID": item})

    def test_item_maps_of_every_kind(self):
        for kind, (items, id_column) in ITEM_TABLES.items():
            with self.subTest(kind):
                self.assertRows(f"Select ir.*, e.* From (Select rd.[MaterialName], rd.[Spec], r.[DingEID], r.[Formula] "
                                f"As RFormula From ({items} As rd Inner Join RDItemDingERelation As r On "
                                f"rd.{id_column} = r.RDItemID) Where r.RDItemType = {kind}) As ir Inner Join DingE As e "
                                "On ir.DingEID = e.DingEID")
                self.assertRows(f"Select ir.*, s.* From (Select rd.[MaterialName], rd.[Spec], r.[SBCLID], r.[Formula] "
                                f"As RFormula From ({items} As rd Inner Join RDItemSBCLRelation As r On "
                                f"rd.{id_column} = r.RDItemID) Where r.RDItemType = {kind}) As ir Inner Join SBCL As s "
                                "On ir.SBCLID = s.SBCLID")

    def test_items_linked_to_a_norm_and_a_material(self):
        norm = self.scalar("Select DingEID From RDItemDingERelation Group By DingEID Having Count(Distinct "
                           "RDItemType) > 1")
        self.assertRows("Select * From RDItemDingERelation Where DingEID = @DingEID", {"DingEID": norm})
        material = self.scalar("Select SBCLID From RDItemSBCLRelation Limit 1")
        self.assertRows("Select * From RDItemSBCLRelation Where SBCLID = @SBCLID", {"SBCLID": material})


class SettingsElbowsTemplates(DatabaseTest):
    def test_config_keys(self):
        def value(key):
            return self.rows("Select * From Config Where Key = @key", {"key": key})[0]["Value"]
        self.assertRegex(value("FASIO"), r"^I-\d+-O-\d+(,I-\d+-O-\d+)*$")
        self.assertTrue(value("BAS通信模块名称"))
        self.assertRegex(value("FAS模块DI数量"), r"^\d+$")
        self.assertRegex(value("FAS模块DO数量"), r"^\d+$")
        self.db.execute("Update Config Set [Value] = @Value Where [Key] = @key", ("I-1-O-1", "FASIO"))
        self.assertEqual(self.db.total_changes, 1)

    def elbow(self, kind, width, height):
        return self.scalar(f"Select [Length] From Elbow Where [ElbowTypeId] = {kind} And [Width] = {width} "
                           f"And [Thickness] = {height}")

    def test_elbow_lengths_for_every_tray_size(self):
        self.assertEqual(self.elbow(0, 300, 100), 450)
        self.assertIsNone(self.elbow(0, 300, 150))
        for spec in {r[0] for r in self.rows("Select Spec From Bridge Where Enabled = 'Y'")}:
            width, height = spec.split("*")
            for kind in range(6):
                with self.subTest(spec=spec, kind=kind):
                    self.assertGreater(self.elbow(kind, width, height), 0)

    def test_one_template_per_kind_of_system_drawing(self):
        templates = self.assertRows("Select * From DrawingTemplate")
        self.assertEqual(len({t["Name"] for t in templates}), len(templates))
        for t in templates:
            self.assertTrue(t["FileName"].lower().endswith(".dwg"))
            self.assertNotIn("/", t["FileName"])
            self.assertNotEqual(t["FileName"].lower(), t["Name"].lower())


if __name__ == "__main__":
    unittest.main()
