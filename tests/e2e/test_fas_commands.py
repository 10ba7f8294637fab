"""The fire-alarm commands of the main module from scripts: the address-module
kinds of dialog 312 stored under "FASIO" in a copy of the project database
(the two-row and one-row limits, rows moving up over a deleted one, the IO
sum refused, Cancel), the port file "FAS模块端口配置.dat" beside a saved
drawing (dialog 261: device names once each in code order, a damaged value
shown as zeros, the check stopping at the failing row with the rows above
it written, GBK), a drawing never saved, and FASJKSBFPB doing nothing."""

import pathlib
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_device_entities import block_device, device, make_drawing  # noqa: E402
from e2e_support import address_space_limit  # noqa: E402
from test_main_shell import message_boxes, ok, run_main, scratch_app  # noqa: E402
from test_module_refusals import refused  # noqa: E402
from test_special_files import others_sparse_file  # noqa: E402


def fasio(app):
    with sqlite3.connect(app / "Database" / "WeakCurrent.db") as db:
        row = db.execute("SELECT [Value] FROM Config WHERE [Key] = 'FASIO'").fetchone()
    return row[0] if row else None


def plain(sequence, name, handle, x):
    """A device without loops or links, of type 2, at x."""
    return block_device(handle, "BLOCK", [device(sequence, name=name, type=2, loops=[], links=[])],
                        position=(x, 0, 0))


def saved_drawing(*records):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-fas-"))
    return pathlib.Path(make_drawing(folder / "plan.dxf", list(records)))


# The seed's four kinds: (1,0) (0,1) (1,1) (2,2). Row 1 selected, each delete
# moves the rows below it up; then the limits, then (4,0) and (0,0) refused,
# then (4,0) and (0,2) stored.
KINDS = """DZMKConfig
[dialog 312]
expect caption = FAS地址模块类型维护
expect 247 0,1 = I数量
expect 247 4,1 = 2
grid 247 select 1,1
press 409
expect 247 1,1 = 0
expect 247 1,2 = 1
expect 247 3,0 = 3
expect 247 3,2 = 2
grid 247 select 1,1
press 409
grid 247 select 1,1
press 409
expect 247 1,1 = 2
press 409
[message] press ok
press 408
expect 247 2,0 = 2
expect 247 2,1 = 0
press 408
[message] press ok
grid 247 edit 1,1 = 4
grid 247 edit 1,2 = 0
grid 247 edit 2,1 = x
press ok
[message] press ok
grid 247 edit 2,2 = 2
press ok
[end]
DZMKConfig
[dialog 312]
expect 247 2,2 = 2
grid 247 edit 2,2 = 7
press cancel
[end]
FASJKSBFPB
"""


class FasKindsTest(unittest.TestCase):
    def test_kinds_are_kept_within_their_limits_and_stored_in_the_project_database(self):
        app = scratch_app(folders=("Database",))
        self.assertEqual(fasio(app), "I-1-O-0,I-0-O-1,I-1-O-1,I-2-O-2")
        done = run_main(KINDS, app)
        ok(self, done)
        self.assertEqual(message_boxes(done.err), ["最少一条!", "最多两条!", "IO总数量至少为1!"])
        self.assertEqual(fasio(app), "I-4-O-0,I-0-O-2")
        after = done.out.split("FASJKSBFPB")[-1]
        self.assertEqual(after.replace("Command:", "").strip(), "", "FASJKSBFPB prints nothing")


class PortFileTest(unittest.TestCase):
    def test_a_drawing_never_saved_gets_no_dialog(self):
        app = scratch_app()
        done = run_main("FasMkDeviceDiDoConfig\n", app, drawing=None)
        refused(self, done, "FasMkDeviceDiDoConfig: no port settings were made: the drawing was never saved")
        self.assertEqual(message_boxes(done.err), ["当前图形文件尚未保存, 无法创建配置文件."])
        self.assertNotIn("dialog 261", done.err)

    def test_rows_are_written_up_to_the_first_that_is_no_count(self):
        app = scratch_app()
        drawing = saved_drawing(plain(1, "防火阀", "A1", 0), plain(2, "排烟风机控制箱", "A2", 1000),
                                plain(3, "防火阀", "A3", 2000))
        port = drawing.parent / "FAS模块端口配置.dat"
        port.write_bytes("[FasMkDeviceDiDo]\r\n防火阀=2,1\r\n".encode("gbk"))
        first = run_main("""FasMkDeviceDiDoConfig
[dialog 261]
expect caption = FAS模块和受控设备端口数量配置
expect 400 0,2 = 数字输入/DI
expect 400 1,1 = 模块
expect 400 1,2 = 0
expect 400 2,1 = 排烟风机控制箱
expect 400 3,0 = 3
expect 400 3,1 = 防火阀
expect 400 3,3 = 0
grid 400 edit 1,2 = 4
grid 400 edit 1,3 = 4
grid 400 edit 2,2 = 2
grid 400 edit 2,3 = 1
grid 400 edit 3,2 = 1.5
press ok
[message] press ok
press cancel
[end]
""", app, drawing=drawing)
        ok(self, first)
        self.assertEqual(message_boxes(first.err), ["请输入非负整数！"])
        self.assertEqual(port.read_bytes().decode("gbk"),
                         "[FasMkDeviceDiDo]\r\n防火阀=2,1\r\n模块=4,4,0\r\n排烟风机控制箱=2,1,0\r\n")
        second = run_main("""FasMkDeviceDiDoConfig
[dialog 261]
expect 400 1,3 = 4
expect 400 2,2 = 2
grid 400 edit 3,2 = 1
grid 400 edit 3,3 = 1
grid 400 edit 3,4 = 1
press ok
[end]
""", app, drawing=drawing)
        ok(self, second)
        self.assertEqual(message_boxes(second.err), [])
        self.assertEqual(port.read_bytes().decode("gbk"),
                         "[FasMkDeviceDiDo]\r\n防火阀=1,1,1\r\n模块=4,4,0\r\n排烟风机控制箱=2,1,0\r\n")
        self.assertEqual(sorted(p.name for p in drawing.parent.iterdir()), ["FAS模块端口配置.dat", "plan.dxf"],
                         "no temporary file is left beside the drawing")

    def test_another_users_sparse_port_file_is_refused_unread_and_left_as_it_is(self):
        """A sparse port file of 256 MiB claims no disk space. Before, it was
        read whole and split into lines at about 17 bytes a byte, and the
        session was killed for memory. Now it is refused past 8 MiB, named,
        in a session whose address space stays within 3 GiB: the dialog
        shows zeros and writes nothing over it."""
        app = scratch_app()
        drawing = saved_drawing(plain(1, "防火阀", "A1", 0))
        port = others_sparse_file(drawing.parent / "FAS模块端口配置.dat", "[FasMkDeviceDiDo]\r\n".encode("gbk"),
                                  256 << 20)
        with address_space_limit(3 << 30):
            done = run_main("""[refused] FasMkDeviceDiDoConfig
[dialog 261]
expect 400 1,1 = 模块
expect 400 1,2 = 0
expect 400 2,1 = 防火阀
expect 400 2,2 = 0
grid 400 edit 1,2 = 4
[refused] press ok
[end]
""", app, drawing=drawing)
        # Refused as it is read for the dialog and again before OK writes.
        self.assertEqual(done.code, 0, done.err[-3000:])
        self.assertEqual(done.err.count("cadhost: refused as expected: Cannot read"), 2, done.err)
        self.assertNotIn("ui: error", done.err)
        self.assertIn(f"Cannot read {port}: it holds 268435456 bytes, more than the 8 MiB such a file may hold\n",
                      done.out)
        self.assertEqual(port.stat().st_size, 256 << 20, "the file stays as it was")
        with open(port, "rb") as file:
            self.assertEqual(file.read(32), "[FasMkDeviceDiDo]\r\n".encode("gbk") + bytes(13))


if __name__ == "__main__":
    unittest.main()
