"""The guide's office plan (docs/guide.md) when the designer goes on with
it: the routes measured again after the later steps give the same
lengths, the drawing saved under a new name takes its routes along, a
quantity table whose routes cannot be read says so and fails the run, and
the BIM export meets a copy of the drawing (cp 一层.dxf 二层.dxf) and an
export made before the axis grid, and the drawing saved under a new name
finds its own BIM rows. A try that the designer lets go (QUIT or CLOSE
without saving, or undone and saved) leaves the routes and the table as
they were; routes that do not fit the drawing as saved count as none. The
rows an export wrote for objects the drawing's file holds, or comes to hold,
stay the drawing's whatever is let go; those of a try let go are named as
such.
Each case runs the guide's steps in an application folder of its own,
side by side."""

import concurrent.futures
import os
import pathlib
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import copy_app  # noqa: E402
from test_guide import LINKED, REPORT, STAGED, bim_database, blocks, run_step  # noqa: E402
from test_terminal_signals import OwnTerminal  # noqa: E402
from topology_file import read_tpg  # noqa: E402

QUANTITIES = "../Output/工程数量表.csv"
# The placeholder rows every export makes sure of: railway, station,
# building and the default room.
PLACEHOLDERS = {"Tbl_Railway": 1, "Tbl_Station": 1, "Tbl_StationBuilding": 1, "Tbl_StationRoom": 1}
# The tables whose rows hold a position document, and its column.
POSITIONS = {"Tbl_CommCabinet": "InstPosition", "Tbl_InfoRoomEq": "InstPosition",
             "Tbl_InfoFrontEndEq": "InstPosition", "Tbl_IndoorPrtBridge": "InstPosition",
             "Tbl_IndoorBridgeConn": "InstPosition", "Tbl_IndoorPrtPipe": "InstPosition",
             "Tbl_CommCable": "Location"}
# The key column of each table whose rows the command line names with one key.
KEY_COLUMNS = {"Tbl_InfoFrontEndEq": "EqId", "Tbl_CommComponent": "CompId", "Tbl_CommTerminal": "TerId"}
# Camera SX03 moved off its conduit, then the lengths computed: no route reaches it.
TRY = ("MOVE\n38000,8290\n\n38000,8290\n38000,2400\n"
       "CalculateLinkCable\n[dialog 259]\npress 396\npress cancel\n[end]\n")


def guide_until(stop, keep):
    """A new application folder through which the guide's blocks ran in
    page order, up to the first step whose script runs the command stop
    (not run). What each step left is kept in keep: a list of each step's
    script and its files by name."""
    app = copy_app("cadhost-guide-again-")
    release = app / "Sys18"
    (app / "Output").mkdir(exist_ok=True)
    kept = []
    for line, kind, options, script in blocks():
        named = dict(options)
        if "sample" in named:
            continue
        if re.search(rf"^{stop}$", script, re.MULTILINE):
            break
        if kind == "shell":
            subprocess.run(["sh", "-e", "-c", script], cwd=release, check=True, timeout=60)
            continue
        completed, files = run_step(release, named, options, script, keep / str(line))
        assert completed.returncode == 0, completed.stderr.decode("utf-8", "replace")
        kept.append((script, files))
    return app, kept


def kept_by(kept, command):
    """The files kept of the step that runs the command."""
    found = [files for script, files in kept if re.search(rf"^{command}$", script, re.MULTILINE)]
    assert len(found) == 1, command
    return found[0]


def run(app, script, env=None):
    """cadhost on the script in the release folder: (exit status, output, errors)."""
    release = app / "Sys18"
    (release / "again.scr").write_text(script, encoding="utf-8")
    done = subprocess.run([str(release / "cadhost"), "--script", "again.scr"], cwd=release, capture_output=True,
                          timeout=600, env=env)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace")


def step_script(command):
    """The script of the guide's office step that runs the command."""
    found = [script for _, kind, options, script in blocks()
             if kind == "step" and "sample" not in dict(options) and re.search(rf"^{command}$", script, re.MULTILINE)]
    assert len(found) == 1, command
    return found[0]


def route_lengths(path):
    """The stored routes of a topology file: key -> length."""
    return {key: route["length"] for key, route in read_tpg(path)["routes"].items()}


def table_rows(path):
    """Every row of every table of a BIM database, sorted, by table."""
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        names = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
        return {name: sorted(map(repr, db.execute(f"SELECT * FROM [{name}]"))) for name in names}


def positions(path):
    """table -> the position documents of its rows."""
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        return {table: [row[0] for row in db.execute(f"SELECT [{column}] FROM [{table}]")]
                for table, column in POSITIONS.items()}


def empty(database):
    """The BIM database with every table emptied."""
    with sqlite3.connect(database) as db:
        for (name,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'").fetchall():
            db.execute(f"DELETE FROM [{name}]")


def trace_lines(out):
    """The lines of a BIM export's output that tell of a key present in its table."""
    return [line for line in out.splitlines() if "存在" in line]


def drawing_rows(rows):
    """table -> how many rows the drawing gave it (the placeholders left out)."""
    counted = {table: len(found) - PLACEHOLDERS.get(table, 0) for table, found in rows.items()}
    return {table: count for table, count in counted.items() if count}


@unittest.skipUnless(STAGED, "the application folder is not staged")
class GuideAgainTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-guide-again-runs-"))
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            # Through the plot (step 9), before the BIM export, and through it.
            plotted = pool.submit(guide_until, "DWGSELECTFILE", cls.scratch / "plotted")
            ungridded = pool.submit(guide_until, "BIMOutput", cls.scratch / "ungridded")
            exported = pool.submit(guide_until, "InsertDrawingFrame", cls.scratch / "exported")
            cls.plotted, cls.plotted_kept = plotted.result()
            cls.ungridded, _ = ungridded.result()
            cls.exported, _ = exported.result()
        # The database as the guide's export left it, for each try to start from.
        cls.exported_rows = bim_database(cls.exported).read_bytes()

    def test_the_routes_measured_again_after_the_later_steps_keep_their_lengths(self):
        release = self.plotted / "Sys18"
        first = kept_by(self.plotted_kept, "CalculateLinkCable")[REPORT].read_bytes()
        stored = route_lengths(release / "一层.tpg")
        code, out, err = run(self.plotted, "OPEN\n一层.dxf\nCalculateLinkCable\n[dialog 259]\npress 396\npress cancel\n"
                                           "[end]\nQSAVE\n")
        self.assertEqual(code, 0, err)
        self.assertEqual((release / REPORT).read_bytes().decode("gbk"), first.decode("gbk"))
        # The same numbers, not only the same printed figures.
        self.assertEqual(route_lengths(release / "一层.tpg"), stored)
        # TO01's route is 2.8 + 0.8 + 7.175 m: 10.775 m, which a designer rounds up.
        self.assertIn('"DPD01"到"TO01":连接线缆长度:10.78', first.decode("gbk"))

    def test_the_drawing_saved_under_a_new_name_takes_its_routes_and_its_table_its_cables(self):
        release = self.plotted / "Sys18"
        quantities = step_script("ListWcQuantities").replace("OPEN\n一层.dxf\n", "", 1)
        quantities = quantities.replace(QUANTITIES, "../Output/二层.csv").replace("16000,-6000", "16000,-40000")
        code, out, err = run(self.plotted, "OPEN\n一层.dxf\nSAVEAS\n二层.dxf\n" + quantities)
        self.assertEqual(code, 0, err)
        self.assertNotIn("加载拓扑关系失败", out)
        self.assertIn("工程数量表导出成功.", out)
        moved = read_tpg(release / "二层.tpg")
        self.assertEqual({key: route["length"] for key, route in moved["routes"].items()},
                         route_lengths(release / "一层.tpg"))
        self.assertEqual(moved["files"], [str(release / "二层.dxf")])
        self.assertEqual(read_tpg(release / "一层.tpg")["files"], [str(release / "一层.dxf")])
        # The new drawing's table counts the cables as the first one's did.
        guide = kept_by(self.plotted_kept, "ListWcQuantities")[QUANTITIES].read_bytes().decode("gbk")
        self.assertEqual((release.parent / "Output" / "二层.csv").read_bytes().decode("gbk"), guide)

        # Saved over that drawing, a drawing without routes leaves no routes behind at its name.
        code, out, err = run(self.plotted, "OPEN\n一层-第一版.dxf\nSAVEAS\n二层.dxf\n[message] press yes\n")
        self.assertEqual(code, 0, err)
        self.assertFalse((release / "二层.tpg").exists())

    def test_a_quantity_table_without_its_routes_says_so_and_fails_the_run(self):
        release = self.plotted / "Sys18"
        shutil.copy(release / "一层.dxf", release / "无路径.dxf")
        quantities = step_script("ListWcQuantities").replace("一层.dxf", "无路径.dxf")
        quantities = quantities.replace(QUANTITIES, "../Output/无路径.csv").replace("16000,-6000", "16000,-60000")
        code, out, err = run(self.plotted, quantities)
        self.assertEqual(code, 1, err)
        [named] = re.findall(rf"工程数量表中缺少{len(LINKED)}个连接的线缆\((.*)\): 图形旁没有可读的拓扑关系文件", out)
        self.assertEqual(sorted(named.split(", ")), sorted(f"{parent}-{child}" for child, (parent, *_) in LINKED.items()))
        self.assertIn(f"cadhost: 工程数量表缺少{len(LINKED)}个连接的线缆", err)

    def test_a_quantity_table_that_leaves_one_cable_out_names_its_link_and_fails_the_run(self):
        release = self.plotted / "Sys18"
        shutil.copy(release / "一层.dxf", release / "离线.dxf")
        shutil.copy(release / "一层.tpg", release / "离线.tpg")
        # Camera SX03 off its conduit, and the routes measured again: none reaches it.
        run(self.plotted, "OPEN\n离线.dxf\nMOVE\n38000,8290\n\n38000,8290\n38000,2400\n"
                          "CalculateLinkCable\n[dialog 259]\npress 396\npress cancel\n[end]\nQSAVE\n")
        quantities = step_script("ListWcQuantities").replace("一层.dxf", "离线.dxf")
        quantities = quantities.replace(QUANTITIES, "../Output/离线.csv").replace("16000,-6000", "16000,-80000")
        code, out, err = run(self.plotted, quantities)
        self.assertEqual(code, 1, err)
        said = out.index("工程数量表中缺少1个连接的线缆(NVR01-SX03): 拓扑关系中没有这些连接的路径")
        self.assertLess(said, out.index("工程数量表导出成功."))
        self.assertIn("cadhost: 工程数量表缺少1个连接的线缆 (NVR01-SX03)", err)
        self.assertEqual((release / REPORT).read_bytes().decode("gbk").split(), ["NVR01-SX03:线缆长度获取失败."])

    def test_a_copy_of_the_drawing_takes_none_of_its_rows_and_names_them(self):
        release = self.exported / "Sys18"
        database = bim_database(self.exported)
        before = table_rows(database)
        # A cable's core goes with its cable: a cable not written brings none.
        written = {table: count for table, count in drawing_rows(before).items() if table != "Tbl_CommCableCore"}
        # Each row met shows its table's trace line; cables have none.
        traced = sum(count for table, count in written.items() if table != "Tbl_CommCable")
        # The second floor starts as a copy of the first, routes and all.
        shutil.copy(release / "一层.dxf", release / "二层.dxf")
        shutil.copy(release / "一层.tpg", release / "二层.tpg")
        code, out, err = run(self.exported, "OPEN\n二层.dxf\nBIMOutput\nA\n")
        self.assertEqual(code, 1, err)
        self.assertEqual(table_rows(database), before)
        named = {table: int(count) for table, count in re.findall(r"表(\w+)中(\d+)行未写入: 其键已是另一图形写入的行", out)}
        self.assertEqual(named, written)
        self.assertIn(f"BIM信息导出未完成, {sum(written.values())}行未写入.", out)
        self.assertNotIn("完成BIM信息导出.", out)
        self.assertIn("cadhost: BIMOutput: BIM信息导出未完成", err)
        self.assertEqual(len(trace_lines(out)), traced, out)
        self.assertFalse((release / "二层.bimrows").exists())

        # The drawing itself meets its own rows: each shows its trace line, none is named.
        code, out, err = run(self.exported, "OPEN\n一层.dxf\nBIMOutput\nA\n")
        self.assertEqual(code, 0, err)
        self.assertEqual(table_rows(database), before)
        self.assertEqual(len(trace_lines(out)), traced, out)
        self.assertNotIn("未写入", out)
        self.assertIn("完成BIM信息导出.", out)

    def test_an_export_before_the_axis_grid_names_the_rows_without_a_position_and_a_later_one_fills_them(self):
        database = bim_database(self.ungridded)
        code, out, err = run(self.ungridded, "OPEN\n一层.dxf\nBIMOutput\nA\n")
        self.assertEqual(code, 0, err)
        self.assertIn("当前图形中没有轴网", out)
        placed = positions(database)
        self.assertTrue(all("<point " not in document for found in placed.values() for document in found))
        named = {table: int(count) for table, count in re.findall(r"表(\w+)中(\d+)行没有位置", out)}
        self.assertEqual(named, {table: len(found) for table, found in placed.items() if found})

        code, out, err = run(self.ungridded, step_script("BIMOutput"))
        self.assertEqual(code, 0, err)
        self.assertIn("完成BIM信息导出.", out)
        self.assertNotIn("没有位置", out)
        self.assertIn(f"{sum(named.values())}行补上了此前没有的位置.", out)
        self.assertTrue(all("<point " in document for found in positions(database).values() for document in found))

    def quantities_of(self, name):
        """The guide's quantity step on the drawing of that name, its table far below and its file its own."""
        script = step_script("ListWcQuantities").replace("一层.dxf", f"{name}.dxf")
        return script.replace(QUANTITIES, f"../Output/{name}.csv").replace("16000,-6000", "16000,-80000")

    def test_a_try_let_go_leaves_the_routes_and_the_table_as_they_were(self):
        """Camera SX03 moved off its conduit and the lengths computed, then
        the try let go: the routes file is as it was, and the quantity step
        on the unchanged drawing gives the table of step 6 again."""
        release = self.plotted / "Sys18"
        guide = kept_by(self.plotted_kept, "ListWcQuantities")[QUANTITIES].read_bytes().decode("gbk")
        for n, (what, letting_go) in enumerate([("QUIT, 否", "QUIT\n[message] press no\n"),
                                                ("CLOSE, 否", "CLOSE\n[message] press no\n"),
                                                ("U, U and QSAVE", "U\nU\nQSAVE\n")], 1):
            with self.subTest(what):
                name = f"试算{n}"
                shutil.copy(release / "一层.dxf", release / f"{name}.dxf")
                shutil.copy(release / "一层.tpg", release / f"{name}.tpg")
                routes = (release / f"{name}.tpg").read_bytes()
                code, out, err = run(self.plotted, f"OPEN\n{name}.dxf\n" + TRY + letting_go)
                self.assertEqual(code, 0, err)
                self.assertRegex((release / REPORT).read_bytes().decode("gbk"), '"NVR01"到"SX03":寻找最短路径失败')
                self.assertEqual((release / f"{name}.tpg").read_bytes(), routes)
                code, out, err = run(self.plotted, self.quantities_of(name))
                self.assertEqual(code, 0, err)
                self.assertEqual((self.plotted / "Output" / f"{name}.csv").read_bytes().decode("gbk"), guide)

    def test_routes_that_do_not_fit_the_drawing_are_told_as_missing(self):
        """The routes of the try, beside the drawing as it was saved before
        it (as a crash leaves them, or copied from another drawing): the
        quantity table and the BIM export take them for none."""
        release = self.plotted / "Sys18"
        code, out, err = run(self.plotted, "OPEN\n一层.dxf\nSAVEAS\n移动.dxf\n" + TRY + "QSAVE\n")
        self.assertEqual(code, 0, err)
        shutil.copy(release / "一层.dxf", release / "错配.dxf")
        shutil.copy(release / "移动.tpg", release / "错配.tpg")
        code, out, err = run(self.plotted, self.quantities_of("错配"))
        self.assertEqual(code, 1, err)
        self.assertIn(f"拓扑关系文件{release / '错配.tpg'}不是当前图形的", out)
        self.assertIn(f"工程数量表中缺少{len(LINKED)}个连接的线缆", out)
        code, out, err = run(self.plotted, "OPEN\n错配.dxf\nBIMOutput\nA\n")
        self.assertIn("加载拓扑关系失败", out)
        # The moved drawing's own routes fit it: the table lacks only the
        # camera the move took off its conduit.
        code, out, err = run(self.plotted, self.quantities_of("移动"))
        self.assertNotIn("不是当前图形的", out)
        self.assertIn("工程数量表中缺少1个连接的线缆(NVR01-SX03)", out)
        self.assertEqual(code, 1, err)

    def try_out(self, name, copy_record=True):
        """The exported floor copied as name (its record too, unless not),
        its database kept and given back at the end of the test."""
        release = self.exported / "Sys18"
        database = bim_database(self.exported)
        database.write_bytes(self.exported_rows)
        self.addCleanup(database.write_bytes, self.exported_rows)
        for suffix in (".dxf", ".tpg", ".bimrows") if copy_record else (".dxf", ".tpg"):
            shutil.copy(release / f"一层{suffix}", release / f"{name}{suffix}")
        return release, database

    def assert_own_rows_only(self, name, env=None, answers=""):
        """The drawing as saved exported again: every row it meets is its own."""
        database = bim_database(self.exported)
        before = table_rows(database)
        code, out, err = run(self.exported, f"OPEN\n{name}.dxf\n{answers}BIMOutput\nA\n", env)
        self.assertEqual(code, 0, err)
        self.assertNotIn("未写入", out)
        self.assertIn("完成BIM信息导出.", out)
        self.assertEqual(table_rows(database), before)
        return out

    def test_an_export_of_objects_the_drawing_holds_stays_its_own_whatever_is_let_go_after(self):
        """The floor exported into an empty database as it is saved (or with
        a change that no export writes), then changes let go: the rows are of
        objects the drawing's file holds, and stay its own."""
        line = "LINE\n0,-3000\n5000,-3000\n\n"
        camera_saved = "COPY\n38000,8290\n\n38000,8290\n39000,9500\n\nQSAVE\n"
        for n, (what, before, after) in enumerate([
                ("a change after it, QUIT 否", "", line + "QUIT\n[message] press no\n"),
                ("a change after it, SAVEAS", "", line + "SAVEAS\n试存2二层.dxf\n"),
                ("a change before it, CLOSE 否", line, "CLOSE\n[message] press no\n"),
                ("a camera copied and saved before it, QUIT 否", camera_saved + line,
                 "QUIT\n[message] press no\n")], 1):
            with self.subTest(what):
                name = f"试存{n}"
                release, database = self.try_out(name, copy_record=False)
                empty(database)
                code, out, err = run(self.exported, f"OPEN\n{name}.dxf\n{before}BIMOutput\nA\n{after}")
                self.assertEqual(code, 0, err)
                self.assertIn("完成BIM信息导出.", out)
                written = drawing_rows(table_rows(database))
                self.assertTrue(written)
                out = self.assert_own_rows_only(name)
                traced = sum(count for table, count in written.items() if table not in ("Tbl_CommCable", "Tbl_CommCableCore"))
                self.assertEqual(len(trace_lines(out)), traced, out)

    def test_an_export_of_objects_the_drawing_holds_stays_its_own_after_a_signal(self):
        release, database = self.try_out("试存信号", copy_record=False)
        empty(database)
        with OwnTerminal("cadhost-guide-signal-", str(release / "试存信号.dxf"), release=release) as term:
            term.read_until("Command: ")
            term.type("BIMOutput\nA\n")
            term.read_until("完成BIM信息导出.")
            term.type("LINE\n0,-3000\n5000,-3000\n\n")
            term.read_until("Command: ")
            term.host.send_signal(signal.SIGTERM)
            term.host.wait(timeout=60)
            self.assertIn("unsaved changes are kept in", term.stderr())
            env = dict(os.environ, TMPDIR=str(term.work / "tmp"))
            self.assert_own_rows_only("试存信号", env, "[message kept-work] press no\n")

    def test_an_export_of_a_new_object_is_the_drawings_once_the_object_is_saved(self):
        """A camera copied and exported: taken back the export alone, or kept
        by a signal and the kept work taken back, the camera is saved, and
        its rows are the drawing's own (the export meets them, traced)."""
        copy = "COPY\n38000,8290\n\n38000,8290\n39000,9500\n\n"

        def camera_keys(database, before):
            """The keys of the devices the try wrote."""
            return set(table_rows(database)["Tbl_InfoFrontEndEq"]) - set(before["Tbl_InfoFrontEndEq"])

        def assert_camera_is_own(name, keys, env=None):
            out = self.assert_own_rows_only(name, env)
            self.assertEqual(len(keys), 1, keys)
            eq_id = re.match(r"\('([^']+)'", next(iter(keys))).group(1)
            self.assertIn(f"表Tbl_InfoFrontEndEq已经存在EqId为{eq_id}的数据", out)

        with self.subTest("U of the export alone, QSAVE"):
            release, database = self.try_out("试存相机")
            before = table_rows(database)
            code, out, err = run(self.exported, f"OPEN\n试存相机.dxf\n{copy}BIMOutput\nA\nU\nQSAVE\n")
            self.assertEqual(code, 0, err)
            self.assertIn("Undo: BIMOutput", out)
            assert_camera_is_own("试存相机", camera_keys(database, before))
        with self.subTest("a signal, the kept work taken back and saved"):
            release, database = self.try_out("试存相机信号")
            before = table_rows(database)
            with OwnTerminal("cadhost-guide-signal-", str(release / "试存相机信号.dxf"), release=release) as term:
                term.read_until("Command: ")
                term.type(f"{copy}BIMOutput\nA\n")
                term.read_until("完成BIM信息导出.")
                term.read_until("Command: ")
                term.host.send_signal(signal.SIGTERM)
                term.host.wait(timeout=60)
                env = dict(os.environ, TMPDIR=str(term.work / "tmp"))
                code, out, err = run(self.exported, "OPEN\n试存相机信号.dxf\n[message kept-work] press yes\nQSAVE\n", env)
                self.assertEqual(code, 0, err)
                assert_camera_is_own("试存相机信号", camera_keys(database, before), env)

    def test_rows_of_a_try_let_go_are_named_as_such_and_cleared_as_the_guide_says(self):
        """A camera copied and exported, then the try let go (QUIT or CLOSE
        and 否). The database keeps the try's rows, so the same copy made
        again (it takes the same handle) meets rows this drawing wrote for
        changes given up: the export names them as such and fails the run.
        Deleted as docs/bim.md says, the next export writes the camera's
        rows. Taken back and the drawing saved, the camera's handle is not
        given again: the same copy is a new object whose rows are written."""
        copy = "COPY\n38000,8290\n\n38000,8290\n39000,9500\n\n"
        for n, (what, letting_go, given_up) in enumerate([("QUIT, 否", "QUIT\n[message] press no\n", True),
                                                          ("CLOSE, 否", "CLOSE\n[message] press no\n", True),
                                                          ("U, U and QSAVE", "U\nU\nQSAVE\n", False)], 1):
            with self.subTest(what):
                name = f"试导出{n}"
                release, database = self.try_out(name)
                before = table_rows(database)
                code, out, err = run(self.exported, f"OPEN\n{name}.dxf\n{copy}BIMOutput\nA\n{letting_go}")
                self.assertEqual(code, 0, err)
                self.assertIn("完成BIM信息导出.", out)
                after = table_rows(database)
                tried = {table: len(after[table]) - len(rows) for table, rows in before.items() if after[table] != rows}
                self.assertTrue(tried, "the try wrote its camera's rows")
                code, out, err = run(self.exported, f"OPEN\n{name}.dxf\n{copy}BIMOutput\nA\n")
                if not given_up:
                    self.assertEqual(code, 0, err)
                    self.assertNotIn("未写入", out)
                    again = table_rows(database)
                    self.assertEqual({table: len(again[table]) - len(rows) for table, rows in after.items()
                                      if again[table] != rows}, tried)
                    continue
                self.assertEqual(code, 1, err)
                named = re.findall(r"表(\w+)中(\d+)行未写入: 其键已是本图形为随后放弃的修改写入的行[^:]*: (.+)", out)
                self.assertEqual({table: int(count) for table, count, _ in named}, tried)
                self.assertNotIn("另一图形", out)
                self.assertIn(f"BIM信息导出未完成, {sum(tried.values())}行未写入.", out)
                self.assertEqual(table_rows(database), after)
                for table, _, keys in named:
                    clear = f"DELETE FROM {table} WHERE {KEY_COLUMNS[table]} IN ({', '.join(repr(k) for k in keys.split(', '))})"
                    subprocess.run(["sqlite3", str(database), clear], check=True, timeout=60)
                code, out, err = run(self.exported, f"OPEN\n{name}.dxf\n{copy}BIMOutput\nA\n")
                self.assertEqual(code, 0, err)
                self.assertIn("完成BIM信息导出.", out)
                self.assertEqual(table_rows(database), after)

    def test_a_drawing_saved_under_a_new_name_finds_its_own_bim_rows(self):
        release = self.exported / "Sys18"
        database = bim_database(self.exported)
        before = table_rows(database)
        code, out, err = run(self.exported, "OPEN\n一层.dxf\nSAVEAS\n三层.dxf\nBIMOutput\nA\n")
        self.assertEqual(code, 0, err)
        self.assertEqual((release / "三层.bimrows").read_bytes(), (release / "一层.bimrows").read_bytes())
        self.assertIn("完成BIM信息导出.", out)
        self.assertNotIn("未写入", out)
        self.assertEqual(table_rows(database), before)


if __name__ == "__main__":
    unittest.main()
