"""Folders that other users may write: a link another user left at the name
a drawing or an archive is saved under is not followed (SAVEAS on the
command line, ExportDatabase through its file dialog), the user's own link
still is; started in such a folder, the host loads no module list or module
that another user owns or others may change, and takes its aliases from the
application folder. The second user's files are handed to uid 65534, which
needs root."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from e2e_support import CADHOST, PROBE_MODULE, own_libraries, own_path, run
from test_plan_labels import app_copy, modules
from test_plan_library import STAGED

NOBODY = 65534
AS_ROOT = os.geteuid() == 0
SECOND_USER = ["/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
# Keeps the link Probe.so in the folder (a descriptor) swapping between two
# modules (a new link renamed over the old one), until killed.
SWAP_LOOP = """
import os, sys
folder, genuine, evil = int(sys.argv[1]), sys.argv[2], sys.argv[3]
while True:
    for target in (genuine, evil):
        os.symlink(target, "Probe.so.new", dir_fd=folder)
        os.rename("Probe.so.new", "Probe.so", src_dir_fd=folder, dst_dir_fd=folder)
"""

# Keeps the name att in the folder (a descriptor) swapping between a folder
# of the second user's and a link to another folder of theirs, until killed.
UP_SWAP_LOOP = """
import os, sys
folder, elsewhere = int(sys.argv[1]), sys.argv[2]
os.mkdir("att.dir", dir_fd=folder)
os.symlink(elsewhere, "att.link", dir_fd=folder)
while True:
    for name in ("att.dir", "att.link"):
        os.rename(name, "att", src_dir_fd=folder, dst_dir_fd=folder)
        os.rename("att", name, src_dir_fd=folder, dst_dir_fd=folder)
"""


def refusal(link):
    return f"the link {link} belongs to another user in a folder everyone may write; it is not followed"


class SharedFolder:
    """A folder open to all with the sticky bit (as /tmp), beside a private
    home folder of the user's."""

    def __init__(self, test):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-e2e-shared-"))
        test.addCleanup(shutil.rmtree, self.root)
        self.shared = self.root / "shared"
        self.home = self.root / "home"
        self.shared.mkdir()
        self.shared.chmod(0o1777)
        self.home.mkdir()

    def link(self, name, target, owner=None):
        """A link in the shared folder, another user's when owner is given."""
        link = self.shared / name
        link.symlink_to(target)
        if owner is not None:
            os.lchown(link, owner, owner)
        return link

    def second_users_loop(self, test, loop, *args, until):
        """Runs the loop (a Python text) as uid 65534 until the test ends,
        given a descriptor of the shared folder and the args; returns once
        the name until stands in the shared folder. The second user reaches
        the shared folder through the descriptor only: the folders above it
        are the test's own."""
        shared = os.open(self.shared, os.O_RDONLY | os.O_DIRECTORY)
        test.addCleanup(os.close, shared)
        loop = subprocess.Popen([*SECOND_USER, "/usr/bin/python3", "-c", loop, str(shared), *map(str, args)],
                                pass_fds=(shared,), cwd="/")
        test.addCleanup(loop.wait)
        test.addCleanup(loop.kill)
        while not os.path.lexists(self.shared / until):
            test.assertIsNone(loop.poll(), "the second user's loop ended")
            time.sleep(0.01)

    def temporaries(self):
        return [p.name for folder in (self.shared, self.home) for p in folder.iterdir() if ".tmp" in p.name]


@unittest.skipUnless(AS_ROOT, "needs root to hand links to a second user")
class LinksOfAnotherUserTest(unittest.TestCase):
    def test_saveas_follows_the_users_own_link_and_refuses_another_users(self):
        folder = SharedFolder(self)
        notes = folder.home / "notes.txt"
        notes.write_text("the user's notes\n", encoding="utf-8")
        kept = folder.home / "kept.dxf"
        kept.write_text("old drawing\n", encoding="utf-8")
        planted = folder.link("plan.dxf", notes, owner=NOBODY)
        own = folder.link("mine.dxf", kept)

        # The refusal is expected: the script goes on to its next SAVEAS.
        result = run(f"LINE\n0,0\n10,10\n\nSAVEAS\n[refused] {planted}\nSAVEAS\n{own}\n[message] press yes\n",
                     workdir=folder.root / "work")

        self.assertEqual(result.code, 0, result.err)
        self.assertEqual(notes.read_text(encoding="utf-8"), "the user's notes\n")
        self.assertIn(f"Cannot save {planted}: {refusal(planted)}\n", result.out)
        self.assertIn(f"ui: message box (warning): {kept} 已存在。\n", result.err, "the question names the link's target")
        self.assertTrue(kept.read_text(encoding="utf-8").rstrip().endswith("EOF"), "saved through the own link")
        self.assertTrue(planted.is_symlink() and own.is_symlink())
        self.assertFalse((folder.home / "notes.bak").exists())
        self.assertEqual(folder.temporaries(), [])

    def test_another_users_link_on_the_way_to_the_file_is_not_followed_either(self):
        """Another user makes "team" in the shared folder a link to the
        user's home: SAVEAS and --save of shared/team/notes.dxf would replace
        the user's own notes."""
        folder = SharedFolder(self)
        notes = folder.home / "notes.dxf"
        notes.write_text("the user's notes\n", encoding="utf-8")
        team = folder.link("team", folder.home, owner=NOBODY)
        target = team / "notes.dxf"

        typed = run(f"LINE\n0,0\n10,10\n\nSAVEAS\n{target}\n", workdir=folder.root / "work")
        (folder.root / "work" / "plan.dxf").write_text("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", encoding="ascii")
        batch = run("", drawing="plan.dxf", save=str(target), workdir=folder.root / "work")

        self.assertIn(f"Cannot save {target}: {refusal(team)}\n", typed.out)
        self.assertEqual(batch.code, 1)
        self.assertIn(f"cadhost: cannot save {target}: {refusal(team)}\n", batch.err)
        self.assertEqual(notes.read_text(encoding="utf-8"), "the user's notes\n")
        self.assertEqual([p.name for p in folder.home.iterdir()], ["notes.dxf"])
        self.assertTrue(team.is_symlink())

    @unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
    def test_export_database_asks_about_the_file_replaced_and_refuses_another_users_link(self):
        folder = SharedFolder(self)
        profile = folder.home / ".bashrc"
        profile.write_text("export PATH\n", encoding="utf-8")
        archive = folder.home / "archive.bak"
        archive.write_bytes(b"old archive")
        planted = folder.link("backup.bak", profile, owner=NOBODY)
        own = folder.link("mine.bak", archive)
        app = app_copy()

        result = run(f"ExportDatabase\n[file] {planted}\n[message] press ok\n"
                     f"ExportDatabase\n[file] {own}\n[message] press yes\n",
                     modules=modules(app), workdir=app / "Sys18")

        self.assertEqual(profile.read_text(encoding="utf-8"), "export PATH\n")
        self.assertIn(f"{planted}: {refusal(planted)}", result.err)
        self.assertIn(f"{archive} 已存在。", result.err)
        self.assertNotIn(f"{own} 已存在", result.err)
        self.assertEqual(archive.read_bytes()[:4], (3102).to_bytes(4, "little"), "the archive replaced")
        self.assertEqual(result.out.count("数据库导出成功."), 1)
        self.assertTrue(planted.is_symlink() and own.is_symlink())
        self.assertEqual(folder.temporaries(), [])


def start_in(folder, script):
    """cadhost started in the folder as a user starts it there, whatever
    module list that folder holds."""
    (folder / "run.scr").write_text(script, encoding="utf-8")
    return subprocess.run([own_path(CADHOST), "--script", str(folder / "run.scr")], cwd=folder,
                          capture_output=True, timeout=300, env=own_libraries(None), text=True)


@unittest.skipUnless(PROBE_MODULE, "the probe module is not built")
class StartedInASharedFolderTest(unittest.TestCase):
    def test_module_lists_and_modules_others_could_change_are_not_loaded(self):
        probe = own_path(PROBE_MODULE)
        cases = [
            # what, the list's text, owner and mode, a planted copy of the probe, the refusal
            ("the user's own list", f"{probe}\n", None, 0o644, False, None),
            ("a list everyone may write", f"{probe}\n", None, 0o666, False,
             "the module list {shared}/acad.rx is not loaded: others may write it"),
            ("another user's list", f"{probe}\n", NOBODY, 0o644, False,
             "the module list {shared}/acad.rx is not loaded: it belongs to another user"),
            ("the user's list naming another user's module", "Planted.so\n", None, 0o644, True,
             "the module {shared}/Planted.so is not loaded: it belongs to another user"),
        ]
        for what, text, owner, mode, planted, refused in cases:
            if owner is not None or planted:
                if not AS_ROOT:
                    continue
            with self.subTest(what):
                folder = SharedFolder(self)
                module_list = folder.shared / "acad.rx"
                module_list.write_text(text, encoding="utf-8")
                module_list.chmod(mode)
                if owner is not None:
                    os.chown(module_list, owner, owner)
                if planted:
                    shutil.copy(PROBE_MODULE, folder.shared / "Planted.so")
                    os.chown(folder.shared / "Planted.so", NOBODY, NOBODY)
                result = start_in(folder.shared, "arx\n?\n")
                loaded = pathlib.Path(PROBE_MODULE).name in result.stdout or "Planted.so" in result.stdout
                self.assertEqual(loaded, refused is None, result.stdout + result.stderr)
                if refused:
                    self.assertIn("cadhost: " + refused.format(shared=folder.shared) + "\n", result.stderr)

    @unittest.skipUnless(AS_ROOT and os.path.exists(SECOND_USER[0]), "needs root and setpriv for a second user")
    def test_another_users_links_lead_to_no_list_or_module_however_they_are_swapped(self):
        """Uid 65534 plants acad.rx as a link to the user's own module list
        and keeps swapping a module's link between the genuine module and its
        own: the check and the load once took different files."""
        folder = SharedFolder(self)
        folder.root.chmod(0o755)
        probe = pathlib.Path(own_path(PROBE_MODULE))
        own_list = folder.home / "acad.rx"
        own_list.write_text(f"{probe}\n", encoding="utf-8")
        evil = folder.shared / "evil.so"
        shutil.copy(probe, evil)
        os.chown(evil, NOBODY, NOBODY)
        # The second user reaches the shared folder through a descriptor
        # only: the folders above it are the test's own.
        shared = os.open(folder.shared, os.O_RDONLY | os.O_DIRECTORY)
        self.addCleanup(os.close, shared)
        subprocess.run([*SECOND_USER, "/usr/bin/python3", "-c",
                        f"import os\nos.symlink({str(own_list)!r}, 'acad.rx', dir_fd={shared})"],
                       check=True, timeout=30, pass_fds=(shared,), cwd="/")
        folder.second_users_loop(self, SWAP_LOOP, probe, evil, until="Probe.so")
        # The user's own list in the shared folder, naming the swapped link.
        mine = folder.root / "mine"
        mine.mkdir()
        (mine / "acad.rx").write_text(f"{folder.shared / 'Probe.so'}\n", encoding="utf-8")
        for start in range(5):
            with self.subTest(start=start):
                planted = start_in(folder.shared, "arx\n?\n")
                listed = start_in(mine, "arx\n?\n")
                for result in (planted, listed):
                    for name in (probe.name, "Probe.so", "evil.so"):
                        self.assertNotIn(name, result.stdout)
                self.assertIn(f"the module list {folder.shared / 'acad.rx'} is not loaded: "
                              f"{refusal(folder.shared / 'acad.rx')}", planted.stderr)
                self.assertIn(f"{refusal(folder.shared / 'Probe.so')}", listed.stderr)

    @unittest.skipUnless(AS_ROOT and os.path.exists(SECOND_USER[0]), "needs root and setpriv for a second user")
    def test_a_module_path_climbing_out_of_another_users_folder_loads_the_module_checked(self):
        """ARX loads SHARED/att/../Probe.so, and uid 65534 keeps
        swapping its folder att for a link to a folder of its own, beside
        which lies its file of the same name: the check walks to
        SHARED/Probe.so, and the loader once walked att again and loaded the
        file beside the link's target (1 start in 20)."""
        folder = SharedFolder(self)
        folder.root.chmod(0o755)
        probe = pathlib.Path(own_path(PROBE_MODULE))
        shutil.copy(probe, folder.shared / probe.name)
        theirs = folder.root / "theirs"
        (theirs / "deep").mkdir(parents=True)
        (theirs / probe.name).write_text("no library\n", encoding="utf-8")
        for path in (theirs, theirs / "deep", theirs / probe.name):
            os.chown(path, NOBODY, NOBODY)
        folder.second_users_loop(self, UP_SWAP_LOOP, theirs / "deep", until="att.link")
        mine = folder.root / "mine"
        mine.mkdir()
        (mine / "acad.rx").write_text("", encoding="utf-8")
        loaded = 0
        for start in range(20):
            with self.subTest(start=start):
                result = start_in(mine, f"arx\nload\n{folder.shared}/att/../{probe.name}\narx\n?\n")
                self.assertNotIn("Cannot load the module", result.stdout)
                loaded += f"  {probe.name}" in result.stdout
        self.assertGreater(loaded, 0, "the module checked loads while att is a folder")

    def test_aliases_come_from_the_application_folder_not_the_working_folders_parent(self):
        folder = SharedFolder(self)
        (folder.root / "HostCommandAlias.txt").write_text("ZZ,*CIRCLE\n", encoding="utf-8")
        result = start_in(folder.shared, "[refused] ZZ\nC\n0,0\n5\narx\nc\n")
        self.assertIn("Unknown command \"ZZ\"", result.stdout)
        self.assertIn("  C  CIRCLE", result.stdout)
        self.assertNotIn("  ZZ  CIRCLE", result.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
