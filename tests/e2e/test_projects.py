"""Projects by script: NewProject with and without a folder of its own
(dialog 200, its messages and folder chooser), ViewProject before and after,
LoadProject of the sample project Samples/office/office.prj with the
topology file the topology commands wrote (and with a damaged one), and
[Project] LastestProject in the settings file."""

import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from furnished_plan import furnished_plan  # noqa: E402
from test_plan_devices import run  # noqa: E402
from e2e_support import address_space_limit  # noqa: E402
from test_main_shell import message_boxes  # noqa: E402
from test_plan_fas import STAGED, copy_app  # noqa: E402
from test_special_files import others_sparse_file  # noqa: E402

NEW_PROJECTS = """[refused] ViewProject
NewProject
[dialog 200]
expect caption = 新建工程
expect 217 = {home}
press ok
[message] press ok
set 235 = A
set 217 =
press ok
[message] press ok
set 217 = {jobs}
press ok
[end]
ViewProject
[dialog 200]
expect 235 = A
expect 217 = {jobs}
press ok
[end]
NewProject
[dialog 200]
set 235 = B
press 3
[folder] {jobs}
expect 217 = {jobs}
check 165 on
press ok
[end]
NewProject
[dialog 200]
set 235 = C
press 3
[folder] *cancel*
expect 217 = {home}
press cancel
[end]
"""


def lastest_project(app):
    """[Project] LastestProject of the settings file, or None."""
    path = app / "OstrelWeakCurrent.ini"
    if not path.exists():
        return None
    section = None
    for line in path.read_bytes().decode("gbk").splitlines():
        if line.startswith("["):
            section = line.strip("[]")
        elif section == "Project" and line.startswith("LastestProject="):
            return line.split("=", 1)[1]
    return None


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class NewProjectTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.home = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-home-"))
        cls.jobs = cls.app.parent / "工程 jobs"
        cls.jobs.mkdir()
        # An earlier file of the same name is emptied.
        (cls.jobs / "A.prj").write_text("old", encoding="utf-8")
        home = os.environ.get("HOME")
        os.environ["HOME"] = str(cls.home)
        try:
            cls.done = run(cls.app, NEW_PROJECTS.format(home=cls.home, jobs=cls.jobs))
        finally:
            if home is None:
                del os.environ["HOME"]
            else:
                os.environ["HOME"] = home

    def test_the_dialogs_ran_through_with_their_messages(self):
        code, out, err = self.done
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertEqual(out.count("尚未加载任何工程!"), 1)
        self.assertIn("工程名称不能为空!", err)
        self.assertIn("未指定有效的工程文件夹位置!", err)

    def test_the_project_files_are_made_empty_where_asked(self):
        self.assertEqual((self.jobs / "A.prj").read_bytes(), b"")
        self.assertEqual((self.jobs / "B" / "B.prj").read_bytes(), b"")
        self.assertFalse((self.jobs / "B.prj").exists())
        self.assertFalse(any(self.home.iterdir()), "the cancelled project made nothing in the home folder")

    def test_the_last_project_made_is_remembered(self):
        self.assertEqual(lastest_project(self.app), f"{self.jobs}/B/B.prj")


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class LoadProjectTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.office = cls.app / "Samples" / "office"
        plans = cls.app.parent / "plans"
        plans.mkdir()
        cls.routed = furnished_plan(cls.app, plans / "一层.dxf")
        cls.topology = (plans / "一层.tpg").read_bytes()

    def load(self, topology, script_tail=""):
        target = self.office / "拓扑关系.tpg"
        if topology is None:
            target.unlink(missing_ok=True)
        else:
            target.write_bytes(topology)
        return run(self.app, "LoadProject\n[file] ../Samples/office/office.prj\n" + script_tail)

    def test_the_topology_commands_wrote_the_file(self):
        for code, out, err in self.routed:
            self.assertEqual(code, 0, err)
        self.assertGreater(len(self.topology), 0)

    def test_loading_the_sample_project_reads_its_topology(self):
        code, out, err = self.load(self.topology, "ViewProject\n[dialog 200]\nexpect 235 = office\n"
                                                  f"expect 217 = {self.office}\npress ok\n[end]\n")
        self.assertEqual(code, 0, err)
        self.assertNotIn("ui: error", err)
        self.assertIn(f'成功加载工程"{self.office}/office.prj"', out)
        self.assertNotIn("拓扑关系文件", err)
        self.assertEqual(lastest_project(self.app), f"{self.office}/office.prj")

    def test_a_damaged_topology_file_is_refused_with_its_message(self):
        code, out, err = self.load(self.topology[: len(self.topology) // 2], "[refused] [message] press ok\n")
        self.assertEqual(code, 0, err)
        self.assertIn("不是有效的拓扑关系文件!", err)
        self.assertIn("cadhost: refused as expected: LoadProject: the project's routes were not loaded: "
                      f"{self.office}/拓扑关系.tpg is no readable topology file\n", err)
        self.assertIn("成功加载工程", out)

    def test_a_sparse_topology_file_is_refused_by_its_header_or_its_size_unread(self):
        """Another user's sparse file claims 4 GiB on no disk space. Before,
        it was read whole before its header was looked at, and the session
        was killed for memory. Now the header goes first, and the rest is
        read only up to 128 MiB, in a session whose address space stays
        within 3 GiB."""
        target = self.office / "拓扑关系.tpg"
        header = b"tpg\0" + (1).to_bytes(4, "little")
        cases = [
            # what the file starts with, the message box, what the command line says
            (b"", ["不是有效的拓扑关系文件!"], None),
            (b"tpg\0" + (2).to_bytes(4, "little"), ["文件的版本与当前程序需要的版本不一致!"], None),
            (header, [], f"Cannot read {target}: it holds 4294967296 bytes, more than the 128 MiB such a file may "
                         "hold\n"),
        ]
        for head, boxes, said in cases:
            with self.subTest(head=head):
                target.unlink(missing_ok=True)
                others_sparse_file(target, head, 4 << 30)
                with address_space_limit(3 << 30):
                    # Every file refused is a refusal the script expects: for its size while its name is
                    # the last line taken, else once its box is answered.
                    code, out, err = run(self.app, "LoadProject\n" + ("[refused] " if said else "")
                                         + "[file] ../Samples/office/office.prj\n"
                                         + "[refused] [message] press ok\n" * len(boxes))
                self.assertEqual(code, 0, err[-3000:])
                self.assertEqual(message_boxes(err), boxes)
                if said:
                    self.assertIn(said, out)
                self.assertIn("成功加载工程", out)
        target.unlink()

    def test_a_project_without_topology_loads_quietly(self):
        code, out, err = self.load(None)
        self.assertEqual(code, 0, err)
        self.assertIn("成功加载工程", out)
        self.assertNotIn("拓扑关系文件", err)


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class LoadMissingProjectTest(unittest.TestCase):
    def test_a_missing_file_with_no_project_current_writes_nothing(self):
        app = copy_app()
        code, out, err = run(app, "LoadProject\n[refused] [file] ../Samples/office/nothing.prj\n[refused] ViewProject\n")
        self.assertEqual(code, 0, err)
        self.assertNotIn("成功加载工程", out)
        self.assertIn("尚未加载任何工程!", out)
        self.assertIn("cadhost: refused as expected: LoadProject: no project was loaded: ", err)
        self.assertIsNone(lastest_project(app))


if __name__ == "__main__":
    unittest.main()
