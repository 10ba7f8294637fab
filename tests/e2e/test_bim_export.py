"""BIMOutput by script on the sample plan furnished by the floor-plan
commands (furnished_plan.py: rooms, cabinets, devices, trays with an elbow,
pipes and routed device links). The database is a SQLite file made from the shipped
table script's SQLite form and named by the settings' connection text, as a deployment
names its server; python's sqlite3 reads what the export wrote. A second
run adds nothing and shows the trace line of every row it meets; a server that does not answer gives one
message, no closing line and fails the run, and no output holds the password."""

import pathlib
import re
import sqlite3
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_plan_devices import run  # noqa: E402
from furnished_plan import furnished_plan, handles  # noqa: E402
from test_plan_fas import APP, STAGED, copy_app  # noqa: E402

TABLES = 18
PASSWORD = "Wc$ecret-4711"

EXPORT = "BIMOutput\nA\n"
STAGED_TABLES = APP / "resources" / "OstrelWeakCurrent_x64" / "BimTables-SQLite.sql"


def bim_database(path):
    """An empty SQLite file holding the shipped tables."""
    script = STAGED_TABLES.read_text(encoding="utf-8")
    with sqlite3.connect(path) as db:
        db.executescript(script)
    return path


def set_connection(app, text):
    (app / "OstrelWeakCurrent.ini").write_bytes(f"[BIMDatabase]\r\nConnectionString={text}\r\n".encode("gbk"))


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class BimExportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.folder = cls.app.parent / "plans"
        cls.folder.mkdir()
        cls.plan = cls.folder / "一层.dxf"
        cls.drawn, cls.routed = furnished_plan(cls.app, cls.plan)
        cls.db_path = bim_database(cls.folder / "bim.db")
        set_connection(cls.app, f"Provider=Microsoft.Jet.OLEDB.4.0;Data Source={cls.db_path};Password={PASSWORD}")
        cls.first = run(cls.app, f"open\n{cls.plan}\n" + EXPORT)
        cls.after_first = cls.dump()
        cls.second = run(cls.app, f"open\n{cls.plan}\n" + EXPORT)
        cls.after_second = cls.dump()
        cls.db = sqlite3.connect(cls.db_path)

    @classmethod
    def tearDownClass(cls):
        cls.db.close()

    @classmethod
    def dump(cls):
        with sqlite3.connect(cls.db_path) as db:
            names = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
            return {n: sorted(map(repr, db.execute(f"SELECT * FROM [{n}]"))) for n in names}

    def rows(self, sql):
        return self.db.execute(sql).fetchall()

    def test_the_plan_was_furnished_and_routed(self):
        for code, out, err in (self.drawn, self.routed):
            self.assertEqual(code, 0, err)
            self.assertNotIn("ui: error", err)
        self.assertTrue((self.folder / "一层.tpg").exists())

    def test_the_first_run_ends_with_the_closing_line(self):
        code, out, err = self.first
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertIn("完成BIM信息导出.", out)
        self.assertNotIn("未完成", out)
        self.assertNotIn("没有有效路径可达", out)
        self.assertEqual(len(self.after_first), TABLES)

    def test_placeholders_rooms_and_cabinets(self):
        room = handles(self.plan, "OSTRELRDROOM")[0]
        cabinet = handles(self.plan, "OSTRELRDJIGUI")[0]
        self.assertEqual(self.rows("SELECT RaId, RaName FROM Tbl_Railway"), [("当前线路ID", "当前线路名称")])
        self.assertEqual(self.rows("SELECT RaId, StaId, StaName FROM Tbl_Station"), [("当前线路ID", "当前工点ID", "当前工点")])
        self.assertEqual(self.rows("SELECT BuildingId, BuildingName, StaId FROM Tbl_StationBuilding"),
                         [("当前房屋ID", "当前房屋", "当前工点ID")])
        self.assertEqual(sorted(self.rows("SELECT RoomId, RoomName, BuildingId FROM Tbl_StationRoom")),
                         sorted([("无所属房间Id", "无所属房间", "当前房屋ID"), (room, "消防控制室", "当前房屋ID")]))
        (row,) = self.rows("SELECT CabinetId, CabinetName, RoomId, InstPosition FROM Tbl_CommCabinet")
        self.assertEqual(row[:3], (cabinet, "弱电机柜", room))
        grid = handles(self.plan, "OSTRELOSTRELRDAXISGRID")[0]
        self.assertRegex(row[3], r'^<\?xml version="1.0" encoding="UTF-8" standalone="yes"\?><points>'
                                 r'<point axisHandle="%s" x="-?\d+\.\d{6}" y="-?\d+\.\d{6}" elevation="\d+\.\d{3}" '
                                 r'rotation="0\.000000" /></points>$' % grid)
        (held,) = self.rows("SELECT EqId, CabinetId, InstMethod, InstPosition FROM Tbl_InfoRoomEq")
        self.assertEqual(held[1:], (cabinet, "布放", row[3]))
        self.assertTrue(held[0].startswith(cabinet + "-"))

    def test_devices_components_and_terminals(self):
        devices = self.rows("SELECT EqId, EqName, EqType, InstMethod FROM Tbl_InfoFrontEndEq")
        names = sorted(d[1] for d in devices)
        self.assertEqual(names, sorted(["FAS模块箱", "防火阀(70℃)", "防火卷帘控制器", "排烟风机控制箱",
                                        "消防电话模块", "消防电话模块"]))
        equipment = [d[0] for d in devices] + [r[0] for r in self.rows("SELECT EqId FROM Tbl_InfoRoomEq")]
        self.assertEqual(sorted(r[0] for r in self.rows("SELECT CompId FROM Tbl_CommComponent")), sorted(equipment))
        self.assertEqual(self.rows("SELECT COUNT(1) FROM Tbl_CommTerminal WHERE TerId = CompId AND "
                                   "FullName = TerName AND FullName LIKE '%-部件-端子'"), [(len(equipment),)])

    def test_trays_the_elbow_its_joints_and_the_pipes(self):
        trays = handles(self.plan, "OSTRELBRIDGE")
        elbows = handles(self.plan, "OSTRELELBOW")
        self.assertEqual(len(elbows), 1)
        self.assertEqual(sorted(r[0] for r in self.rows("SELECT BridgeId FROM Tbl_IndoorPrtBridge")), sorted(trays))
        self.assertEqual(self.rows("SELECT ConnId, ConnName, InstMethod FROM Tbl_IndoorBridgeConn"),
                         [(elbows[0], "线槽弯通", "架设")])
        self.assertEqual(sorted(self.rows("SELECT BridgeId, ConnId FROM Tbl_PrtRltConn")),
                         sorted((t, elbows[0]) for t in trays))
        pipes = self.rows("SELECT PipeId, PipeName, InstMethod, PipeDiameter, InstPosition FROM Tbl_IndoorPrtPipe")
        self.assertEqual(sorted(p[0] for p in pipes), sorted(handles(self.plan, "OSTRELCABLEPATH")))
        for pipe in pipes:
            self.assertEqual(pipe[2], pipe[1][:2])
            self.assertIsInstance(pipe[3], float)
            self.assertEqual(pipe[4].count("<point "), 2)

    def test_cables_cores_and_relations_follow_the_routes(self):
        cables = self.rows("SELECT CableId, CableName, CableType, Location, BelongStation, AcrossDlcList "
                           "FROM Tbl_CommCable")
        # The three controlled devices have one catalog cable each; the
        # telephone modules' links have none and give no row.
        self.assertEqual(len(cables), 3)
        trays = set(handles(self.plan, "OSTRELBRIDGE")) | set(handles(self.plan, "OSTRELELBOW"))
        for cable_id, name, spec, location, station, crossed in cables:
            self.assertRegex(cable_id, r"^\w+-\d+~\w+-\d+~0$")
            self.assertEqual((name, spec, station), ("ZR-KVVP", "4x1.5", "当前工点ID"))
            self.assertGreaterEqual(location.count("<point "), 2)
            self.assertTrue(crossed and set(crossed.split(",")) <= trays, crossed)
        self.assertEqual(sorted(self.rows("SELECT CoreId, CableId FROM Tbl_CommCableCore")),
                         sorted((c[0] + "-coreId", c[0]) for c in cables))
        relations = self.rows("SELECT CoreId, TerId FROM Tbl_TxCableRltTer")
        self.assertEqual(len(relations), 6)
        for cable_id, *_ in cables:
            parent, child, _ = cable_id.split("~")
            self.assertEqual(sorted(t for c, t in relations if c == cable_id), sorted([parent, child]))

    def test_a_second_run_adds_nothing_and_shows_the_trace_line_of_every_row_present(self):
        code, out, err = self.second
        self.assertEqual(code, 0, err)
        self.assertEqual(self.after_second, self.after_first)
        self.assertIn("完成BIM信息导出.", out)
        # Every row the first run wrote, less the placeholders, is met again and shows its
        # table's line; cables and their cores have none.
        traces = {
            "Tbl_StationRoom": ("SELECT RoomId FROM Tbl_StationRoom WHERE RoomId <> '无所属房间Id'",
                                "RommId 为{}的记录已经存在表Tbl_StationRoom中"),
            "Tbl_CommCabinet": ("SELECT CabinetId FROM Tbl_CommCabinet", "已经存在id为{}的记录在表Tbl_CommCabinet中"),
            "Tbl_InfoRoomEq": ("SELECT EqId FROM Tbl_InfoRoomEq", "表Tbl_InfoRoomEq中已经存在EqId为{}的记录"),
            "Tbl_InfoFrontEndEq": ("SELECT EqId FROM Tbl_InfoFrontEndEq", "表Tbl_InfoFrontEndEq已经存在EqId为{}的数据"),
            "Tbl_CommComponent": ("SELECT CompId FROM Tbl_CommComponent", "表Tbl_CommComponent已存在CompId为{}的记录."),
            "Tbl_CommTerminal": ("SELECT TerId FROM Tbl_CommTerminal", "表Tbl_CommTerminal已存在TerId为{}的记录."),
            "Tbl_IndoorPrtBridge": ("SELECT BridgeId FROM Tbl_IndoorPrtBridge",
                                    "表Tbl_IndoorPrtBridge已存在BridgeId为{}的记录"),
            "Tbl_IndoorBridgeConn": ("SELECT ConnId FROM Tbl_IndoorBridgeConn",
                                     "表Tbl_IndoorBridgeConn已存在ConnId为{}的记录"),
            "Tbl_PrtRltConn": ("SELECT BridgeId, ConnId FROM Tbl_PrtRltConn",
                               "表Tbl_PrtRltConn已存在BridgeId = {} 且 ConnId = {} 的记录."),
            "Tbl_IndoorPrtPipe": ("SELECT PipeId FROM Tbl_IndoorPrtPipe", "表Tbl_IndoorPrtPipe已存在PipeId为{}的记录"),
            "Tbl_TxCableRltTer": ("SELECT CoreId, TerId FROM Tbl_TxCableRltTer",
                                  "表Tbl_TxCableRltTer已经存在CoreId为{}, TerId为{}的记录"),
        }
        expected = {line.format(*row) for sql, line in traces.values() for row in self.rows(sql)}
        self.assertTrue(all(self.rows(f"SELECT COUNT(1) FROM {table}")[0][0] for table in traces), "every table has rows")
        shown = {line for line in out.splitlines() if "存在" in line}
        self.assertEqual(shown, expected)
        self.assertNotIn("未重复写入", out)
        self.assertTrue((self.folder / "一层.bimrows").is_file())

    def test_no_output_holds_the_password(self):
        for code, out, err in (self.first, self.second):
            self.assertNotIn(PASSWORD, out + err)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class BimExportUnreachableServerTest(unittest.TestCase):
    def test_a_closed_port_gives_one_message_no_closing_line_and_fails_the_run(self):
        app = copy_app()
        set_connection(app, "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;"
                            f"Password={PASSWORD};Initial Catalog=bim;Data Source=127.0.0.1,1")
        # The connection is tried before the scope is asked for.
        code, out, err = run(app, f"open\n{app / 'Samples' / 'office' / '1F.dxf'}\nBIMOutput\n[message] press ok\n")
        self.assertEqual(code, 1, err)
        self.assertIn("cadhost: BIMOutput: 没有导出任何BIM信息", err)
        self.assertNotIn("ui: error", err)
        self.assertEqual(len(re.findall("打开数据库连接失败!详细信息", out + err)), 1, err)
        self.assertNotIn("完成BIM信息导出", out)
        self.assertNotIn("选择范围进行BIM导出", out)
        self.assertNotIn(PASSWORD, out + err)


if __name__ == "__main__":
    unittest.main()
