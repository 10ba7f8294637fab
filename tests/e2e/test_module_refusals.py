"""What a module was asked to do and did not do fails a run nobody watches:
the person is told as before (a message box or the command line, the
system's own words), and standard error names what did not happen
("cadhost: COMMAND: ..."), so that the script's run ends with status 1. An
import of a file that is no backup, a project beside a damaged topology
file, a quantity list with a line left out, a library export and a BIM
exchange file that cannot be written (a folder that is a file, a full
disk), and commands that stop before their work (no drawing scale, no
project, a handle of nothing)."""

import pathlib
import shutil
import subprocess
import tempfile
import unittest

import ezdxf

from e2e_support import copy_app, run
from test_plan_devices import STAGED
from test_save_failures import fill, small_tmpfs


def refused(test, result, *refusals):
    """The run (a completed Run, or its code, output and errors) failed on
    what its modules refused and on nothing else: status 1, no line of the
    script refused by the driver, and one refusal said on standard error for
    each given start of one ("COMMAND: what did not happen"), in order."""
    code, err = (result.code, result.err) if hasattr(result, "code") else (result[0], result[2])
    test.assertEqual(code, 1, err[-3000:])
    test.assertNotIn("ui: error", err)
    said = [line[len("cadhost: "):] for line in err.splitlines()
            if line.startswith("cadhost: ") and not line.startswith("cadhost: refused as expected: ")]
    test.assertEqual(len(said), len(refusals), err[-3000:])
    for line, start in zip(said, refusals):
        test.assertTrue(line.startswith(start), f"{line!r} does not start with {start!r}")


def run_in(app, script, drawing=None, plan_only=False):
    """The staged host of the application folder on the script, in its
    release folder, or with the floor-plan module alone (without the main
    module, which gives every drawing a drawing scale); the completed
    process's code, output and errors."""
    release = app / "Sys18"
    if plan_only:
        alone = run(script, modules=[str(release / "OstrelWeakCurrentDB_x64.so"),
                                     str(release / "OstrelWeakCurrentPlane_x64.so")],
                    drawing=drawing, workdir=tempfile.mkdtemp(prefix="cadhost-refusals-plan-"))
        return alone.code, alone.out, alone.err
    (release / "run.scr").write_text(script, encoding="utf-8")
    args = [str(release / "cadhost"), "--script", "run.scr"] + ([str(drawing)] if drawing else [])
    done = subprocess.run(args, cwd=release, capture_output=True, timeout=300)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")


@unittest.skipUnless(STAGED, "the modules are not staged in the release folder")
class ModuleRefusalsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-refusals-")
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-refusals-work-"))
        cls.plan = cls.app / "Samples" / "office" / "1F.dxf"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.app.parent, ignore_errors=True)
        shutil.rmtree(cls.work, ignore_errors=True)

    def folder(self, name):
        folder = self.work / name
        folder.mkdir()
        return folder

    def assertRefused(self, done, shown, refusal):
        """The run failed on the refusal alone: the person's words were
        shown, the run's log names it, every box was answered."""
        code, out, err = done
        self.assertEqual(code, 1, err[-3000:])
        self.assertIn(shown, out + err)
        self.assertIn(f"cadhost: {refusal}\n", err)
        self.assertNotIn("ui: error", err)

    def test_what_was_asked_and_not_done_fails_the_run(self):
        case = self.folder("cases")
        (case / "text.bak").write_text("不是备份文件\n", encoding="gbk")
        project = case / "项目"
        project.mkdir()
        (project / "项目.prj").write_bytes(b"")
        (project / "拓扑关系.tpg").write_bytes(b"no topology file")
        (case / "plain").write_text("a file, no folder\n", encoding="utf-8")
        (case / "short.csv").write_text("布放网线,CAT6\n面板,86型,个,2\n", encoding="gbk")
        unscaled = case / "unscaled.dxf"
        ezdxf.new().saveas(unscaled)
        cases = [
            # what, the script, the drawing (None: a new one), what the person is shown, the refusal in the
            # run's log, whether the floor-plan module runs alone
            ("an import of a file that is no backup",
             f"ImportDatabase\n[file] {case}/text.bak\n[message 不是有效的数据资料备份文件] press ok\n", None,
             "选择的bak文件不是本软件的数据库备份文件.",
             f"ImportDatabase: the database was not imported: {case}/text.bak is no backup of this software", False),
            ("a project beside a damaged topology file",
             f"LoadProject\n[file] {project}/项目.prj\n[message 不是有效的拓扑关系文件] press ok\n", None,
             "不是有效的拓扑关系文件!",
             f"LoadProject: the project's routes were not loaded: {project}/拓扑关系.tpg is no readable topology "
             "file", False),
            ("a library export into a folder that is a file",
             f"ExportDatabase\n[file] {case}/plain/备份.bak\n", None,
             f'数据库导出失败, 请检查当前用户是否有访问"{case}/plain/备份.bak"位置的权限.',
             f"ExportDatabase: the database was not exported to {case}/plain/备份.bak: a file of the library could "
             "not be read, or the archive not written", False),
            ("a BIM exchange file into a folder that is a file",
             f"ExportToBxf\nall\n\n0,0\n一层\n[file] {case}/plain/1F.bxf\n[message 创建文件失败] press ok\n", self.plan,
             "创建文件失败!", f"ExportToBxf: nothing was exported: {case}/plain/1F.bxf could not be written", False),
            ("a quantity list with a line short of fields",
             f"ImportTable\n[file] {case}/short.csv\n0,0\n", None, "文件第1行元素数量少于4, 无法导入.",
             "ImportTable: the line 1 was not imported: it holds fewer than four fields", False),
            ("a device placed in a drawing without a drawing scale", "InsertDevice\n", unscaled,
             "绘图比例未设置,请设置绘图比例后重试.",
             "InsertDevice: nothing was done: the drawing has no drawing scale (SetDwgScale)", True),
            ("a project shown before any was loaded", "ViewProject\n", None, "尚未加载任何工程!",
             "ViewProject: no project was shown: none is loaded", False),
            ("an entity located by a handle of nothing", "LocateEntByHandle\nFFFF0\n", None,
             "当前图形中未找到输入句柄对应的实体.", "LocateEntByHandle: no entity was located: none has the handle FFFF0",
             False),
        ]
        for what, script, drawing, shown, refusal, plan_only in cases:
            with self.subTest(what):
                self.assertRefused(run_in(self.app, script, drawing, plan_only), shown, refusal)
        self.assertEqual((case / "plain").read_text(encoding="utf-8"), "a file, no folder\n")

    def test_a_refusal_the_script_expects_ends_well(self):
        """Marked [refused], the line after which the module refused (the
        answer to its box) is said as expected, and the run goes on to its
        end with status 0."""
        case = self.folder("expected")
        (case / "text.bak").write_text("不是备份文件\n", encoding="gbk")
        code, out, err = run_in(self.app, f"ImportDatabase\n[file] {case}/text.bak\n"
                                          "[refused] [message 不是有效的数据资料备份文件] press ok\nLINE\n0,0\n10,0\n\n")
        self.assertEqual(code, 0, err[-3000:])
        self.assertIn("cadhost: refused as expected: ImportDatabase: the database was not imported", err)

    def test_an_export_onto_a_full_disk_writes_nothing(self):
        full = small_tmpfs(self)
        fill(full)
        cases = [
            # what, the script, the drawing (None: a new one), the refusal in the run's log, what is never said
            ("the library", f"ExportDatabase\n[file] {full}/备份.bak\n", None,
             f"ExportDatabase: the database was not exported to {full}/备份.bak", "数据库导出成功."),
            ("a BIM exchange file", f"ExportToBxf\nall\n\n0,0\n一层\n[file] {full}/1F.bxf\n[message 创建文件失败] press ok\n",
             self.plan, f"ExportToBxf: nothing was exported: {full}/1F.bxf could not be written", None),
        ]
        for what, script, drawing, refusal, never in cases:
            with self.subTest(what):
                code, out, err = run_in(self.app, script, drawing)
                refused(self, (code, out, err), refusal)
                if never:
                    self.assertNotIn(never, out)
                self.assertEqual(sorted(p.name for p in full.iterdir()), ["filler"], "no file half written")


if __name__ == "__main__":
    unittest.main()
