"""The files beside a drawing that belong to it: its routes (plan.tpg) and
the record of its BIM rows (plan.bimrows). A save under another name takes
them along, and replaces or removes what stands at the new name's files
only where that was the file of the drawing the save replaced: never the
drawing just written (a drawing named *.tpg), never a link or the file it
leads to, never another user's file in a folder everyone may write. And
计算长度 on a full disk names the routes file or the report it could not
write, fails the run, and never points to an older report as the new one.
A session that opened the drawing read-only, beside the session that
holds it, writes none of its files: its routes go with the drawing saved
under another name; nor does a session write another user's routes."""

import os
import pathlib
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import SOURCE_DIR, read_dxf  # noqa: E402
from test_plan_devices import run  # noqa: E402
from test_plan_fas import LINK, NETWORK, PLACE, STAGED, copy_app  # noqa: E402
from test_save_failures import small_tmpfs  # noqa: E402
from test_terminal_signals import OwnTerminal  # noqa: E402
from topology_file import read_tpg  # noqa: E402

ROUTES = (SOURCE_DIR / "tests" / "data" / "topology-fuzz" / "small.tpg").read_bytes()
RECORD = b"cadhost-bim-rows 1\r\ndatabase 0123456789abcdef\r\nTbl_CommCable\tA1\r\n"
STRANGER = 65534
COMPUTE = "CalculateLinkCable\n[dialog 259]\npress 396\npress cancel\n[end]\n"
REPORT = "计算连接线缆长度.txt"


def as_root():
    return os.geteuid() == 0


def fill(folder):
    """Fills the file system of the folder up, with no write left pending."""
    filler = os.open(folder / "filler", os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while os.write(filler, b"\0" * 65536):
            pass
    except OSError:
        pass
    finally:
        os.close(filler)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class SaveUnderAnotherNameTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.plan = cls.app.parent / "plan.dxf"
        code, _, err = run(cls.app, "LINE\n0,0\n10,0\n\n", "--save", cls.plan)
        assert code == 0, err

    def folder(self, mode=0o755):
        """A folder of the test's own holding the plan, with routes and a record beside it when asked."""
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-routes-", dir=self.app.parent))
        folder.chmod(mode)
        shutil.copy(self.plan, folder / "plan.dxf")
        return folder

    def saveas(self, folder, name, replacing=False):
        answer = "[message 要替换它吗] press yes\n" if replacing else ""
        return run(self.app, f"OPEN\n{folder / 'plan.dxf'}\nSAVEAS\n{folder / name}\n{answer}")

    def test_a_drawing_named_like_its_routes_keeps_its_file(self):
        for routes in (False, True):
            with self.subTest(routes=routes):
                folder = self.folder()
                if routes:
                    (folder / "plan.tpg").write_bytes(ROUTES)
                code, out, err = self.saveas(folder, "out.tpg")
                self.assertEqual(read_dxf(folder / "out.tpg").modelspace()[0].dxftype(), "LINE")
                if routes:
                    self.assertEqual(code, 1, err)
                    self.assertIn(f"图形{folder / 'out.tpg'}的拓扑关系文件与图形同名, {folder / 'plan.tpg'}没有随图形另存.",
                                  out)
                    self.assertEqual((folder / "plan.tpg").read_bytes(), ROUTES)
                else:
                    self.assertEqual(code, 0, err)
                # Saved again, it stays a drawing.
                code, out, err = run(self.app, f"OPEN\n{folder / 'out.tpg'}\nLINE\n0,5\n10,5\n\nQSAVE\n")
                self.assertEqual(code, 0, err)
                self.assertEqual(len(read_dxf(folder / "out.tpg").modelspace()), 2)

    def test_files_at_the_new_name_go_only_where_a_replaced_drawing_had_them(self):
        """(what stands at floor2.tpg, whether floor2.dxf stood there, the
        plan has routes) -> what floor2.tpg holds after SAVEAS floor2.dxf,
        whether the run says so and fails."""
        cases = [
            ("own file, drawing replaced, no routes: removed", "own", True, False, None, False),
            ("own file, drawing replaced, routes: replaced by the plan's", "own", True, True, ROUTES, False),
            ("own file, no drawing replaced: stays", "own", False, False, b"stale", True),
            ("own file, no drawing replaced, routes: stays, the routes say so", "own", False, True, b"stale", True),
            ("a link, drawing replaced: the link and its file stay", "link", True, False, b"stale", True),
        ]
        if as_root():
            cases += [
                ("another user's file, no drawing replaced: stays", "stranger", False, False, b"stale", True),
                ("another user's file, drawing replaced: stays", "stranger", True, True, b"stale", True),
            ]
        for what, standing, replacing, routes, after, said in cases:
            with self.subTest(what):
                # A folder everyone may write, without the sticky bit.
                folder = self.folder(0o777)
                if routes:
                    (folder / "plan.tpg").write_bytes(ROUTES)
                    (folder / "plan.bimrows").write_bytes(RECORD)
                if replacing:
                    shutil.copy(self.plan, folder / "floor2.dxf")
                target = folder / "floor2.tpg"
                if standing == "link":
                    (folder / "elsewhere.tpg").write_bytes(b"stale")
                    target.symlink_to(folder / "elsewhere.tpg")
                else:
                    target.write_bytes(b"stale")
                if standing == "stranger":
                    os.chown(target, STRANGER, STRANGER)
                code, out, err = self.saveas(folder, "floor2.dxf", replacing)
                self.assertEqual(read_dxf(folder / "floor2.dxf").modelspace()[0].dxftype(), "LINE")
                self.assertEqual(target.read_bytes() if target.exists() else None, after)
                self.assertEqual(code, 1 if said else 0, err)
                if said:
                    self.assertIn(f"拓扑关系文件{target}不属于", out)
                if standing == "link":
                    self.assertTrue(target.is_symlink())
                if standing == "stranger":
                    self.assertEqual(target.stat().st_uid, STRANGER)
                self.assertEqual((folder / "plan.tpg").read_bytes() if routes else None,
                                 ROUTES if routes else None, "the old drawing keeps its routes")
                # The record goes by the same rules: nothing stood at its name.
                record = folder / "floor2.bimrows"
                self.assertEqual(record.read_bytes() if record.exists() else None, RECORD if routes else None)

    def test_the_record_of_the_bim_rows_goes_with_the_drawing(self):
        """The record replaces the replaced drawing's; a drawing without one
        leaves that record to the rows it names, which a drawing saved at
        that name meets again."""
        earlier = b"cadhost-bim-rows 1\r\n"
        for record in (RECORD, None):
            with self.subTest(record=record):
                folder = self.folder()
                if record:
                    (folder / "plan.bimrows").write_bytes(record)
                shutil.copy(self.plan, folder / "floor3.dxf")
                (folder / "floor3.bimrows").write_bytes(earlier)
                code, out, err = self.saveas(folder, "floor3.dxf", replacing=True)
                self.assertEqual(code, 0, err)
                self.assertEqual((folder / "floor3.bimrows").read_bytes(), record or earlier)
                if record:
                    self.assertEqual((folder / "plan.bimrows").read_bytes(), record)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class FullDiskTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.plan = cls.app.parent / "一层.dxf"
        code, _, err = run(cls.app, PLACE + LINK + NETWORK, "--save", cls.plan)
        assert code == 0, err

    def test_routes_that_cannot_be_written_are_named_and_fail_the_run(self):
        mount = small_tmpfs(self, "4m")
        shutil.copy(self.plan, mount / "一层.dxf")
        fill(mount)
        code, out, err = run(self.app, f"OPEN\n{mount / '一层.dxf'}\n" + COMPUTE)
        self.assertEqual(code, 1, err)
        self.assertFalse((mount / "一层.tpg").exists())
        self.assertIn(f"无法写入拓扑关系文件{mount / '一层.tpg'}(", out)
        self.assertIn(f"cadhost: 无法写入拓扑关系文件{mount / '一层.tpg'}(", err)

    def test_a_report_that_cannot_be_written_is_named_and_the_old_one_is_not_shown(self):
        mount = small_tmpfs(self)
        output = self.app / "Output"
        shutil.rmtree(output, ignore_errors=True)
        output.symlink_to(mount, target_is_directory=True)
        self.addCleanup(output.unlink)
        (mount / REPORT).write_bytes("旧的报告\r\n".encode("gbk"))
        fill(mount)
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-routes-", dir=self.app.parent))
        shutil.copy(self.plan, folder / "一层.dxf")
        code, out, err = run(self.app, f"OPEN\n{folder / '一层.dxf'}\n" + COMPUTE + "QSAVE\n")
        self.assertEqual(code, 1, err)
        self.assertEqual((mount / REPORT).read_bytes(), "旧的报告\r\n".encode("gbk"))
        self.assertNotIn("The report is at", out)
        self.assertIn(f"无法写入报告{output / REPORT}", out)
        self.assertIn(f"cadhost: CalculateLinkCable: 无法写入报告{output / REPORT}, 报告没有更新.", err)
        # The routes were written all the same.
        self.assertTrue((folder / "一层.tpg").exists())


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class RoutesOfAnotherSessionsDrawingTest(unittest.TestCase):
    """The routes of a drawing another session holds, or another user owns,
    stay as they are whatever this session computes."""

    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.plan = cls.app.parent / "一层.dxf"
        code, _, err = run(cls.app, PLACE + LINK + NETWORK + COMPUTE, "--save", cls.plan)
        assert code == 0, err

    def folder(self, mode=0o755):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-routes-", dir=self.app.parent))
        folder.chmod(mode)
        for suffix in (".dxf", ".tpg"):
            shutil.copy(self.plan.with_suffix(suffix), folder / f"一层{suffix}")
        return folder

    def test_a_read_only_session_keeps_its_routes_for_a_save_under_another_name(self):
        folder = self.folder()
        plan, routes = folder / "一层.dxf", folder / "一层.tpg"
        before = os.stat(routes)
        release = self.app / "Sys18"
        with OwnTerminal("cadhost-routes-a-", str(plan), release=release) as holder:
            holder.read_until("Command: ")
            with OwnTerminal("cadhost-routes-b-", str(plan), release=release) as reader:
                reader.read_until("(yes/no)> ")
                reader.type("yes\n")
                reader.read_until("Command: ")
                reader.type(COMPUTE)
                said = reader.read_until("没有写入它的拓扑关系文件")
                self.assertIn(f"图形{plan}以只读方式打开", said)
                reader.read_until("Command: ")
                after = os.stat(routes)
                self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))
                reader.type(f"saveas\n{folder / '试算.dxf'}\n")
                reader.read_until("Command: ")
                reader.type("quit\n")
                self.assertEqual(reader.host.wait(timeout=60), 0, reader.stderr())
            holder.type("quit\n")
            self.assertEqual(holder.host.wait(timeout=60), 0, holder.stderr())
        self.assertEqual(routes.read_bytes(), (self.plan.with_suffix(".tpg")).read_bytes())
        moved = read_tpg(folder / "试算.tpg")
        self.assertEqual(moved["routes"].keys(), read_tpg(routes)["routes"].keys())
        self.assertTrue(moved["routes"])

    @unittest.skipUnless(as_root(), "only root can give a file to another user")
    def test_another_users_routes_are_not_written_nor_given_to_this_user(self):
        # A folder everyone may write, with the sticky bit, and the plan of another user.
        folder = self.folder(0o1777)
        routes = folder / "一层.tpg"
        for path in (folder / "一层.dxf", routes):
            os.chown(path, STRANGER, STRANGER)
        bytes_before = routes.read_bytes()
        for letting_go in ("QUIT\n[message] press no\n", "QSAVE\n"):
            with self.subTest(letting_go=letting_go):
                code, out, err = run(self.app, f"OPEN\n{folder / '一层.dxf'}\n" + COMPUTE + letting_go)
                self.assertEqual(code, 1, err)
                self.assertIn(f"无法写入拓扑关系文件{routes}(它属于其他用户), 线缆路径没有保存.", out)
                self.assertEqual(routes.read_bytes(), bytes_before)
                self.assertEqual(routes.stat().st_uid, STRANGER)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class UnbuiltRoutesTest(unittest.TestCase):
    def test_lengths_of_a_drawing_never_saved_fail_the_run(self):
        """Routes are built only for a drawing in a file: the box says so,
        no lengths are computed, and a run nobody watches fails."""
        app = copy_app()
        code, out, err = run(app, "LINE\n0,0\n10,0\n\n" + COMPUTE.replace(
            "press 396\n", "press 396\n[message 必须将当前图形保存] press ok\n"))
        self.assertIn("创建拓扑关系之前必须将当前图形保存到磁盘文件中.", out + err)
        self.assertIn("the lengths were not computed", err)
        self.assertEqual(code, 1, err)
        self.assertFalse((app / "Output" / REPORT).exists())


if __name__ == "__main__":
    unittest.main()
