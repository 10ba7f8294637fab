"""Device numbering on the sample plan (Samples/office/1F.dxf) from a copy of
the application folder: detectors, cameras and speakers are placed, a FAS
controller with a loop is added to the saved drawing, then NumberDevice
numbers the cameras by coordinates and the speakers along a drawn route,
StartNumberDevice picks detectors into the controller's loop,
ManualNumberDevice, InsertDeviceNumber and DeviceNumberRearrangement change
numbers; the drawing is saved, rendered, reopened and listed, and
ContinueNumberDevice in a new host run goes on from [NumberDeviceParam]."""

import os
import pathlib
import re
import shutil
import sys
import unittest

from e2e_support import SOURCE_DIR, png_colours, read_dxf

sys.path.insert(0, str(SOURCE_DIR / "tests" / "host" / "dxf"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dxf_check import add_custom_entities  # noqa: E402
from test_device_entities import CLASSES, block_device, device  # noqa: E402
from test_plan_devices import LIST_ALL, STAGED, copy_app, run  # noqa: E402

CONTROLLER = "FFFF0"

PLACE = """open
../Samples/office/1F.dxf
InsertByLine
[dialog 242]
tree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器
click 1024
press ok
[end]
[dialog 276]
check 528 on
set 430 = 6
select 517 = 1/2间距
check 530 off
press ok
[end]
1200,12000
hover 13200,12000
13200,12000
InsertDevice
[dialog 242]
tree 472 select 所有分类/视频监控系统/前端设备
click 1025
press ok
[end]
3000,5000
10000,5000
3000,8400
10000,8400
17000,8400

InsertByArc
[dialog 242]
tree 472 select 所有分类/广播系统/扬声器
click 1024
press ok
[end]
[dialog 276]
set 430 = 3
select 517 = 0间距
check 530 off
press ok
[end]
15000,11000
20000,11000
hover 17500,13500
17500,13500
"""


def listed(listing):
    """handle -> (x, y, the listed block) of every device entity."""
    devices = {}
    for block in listing.split("OstrelRDDevice  Layer")[1:]:
        handle = re.search(r"Handle = (\w+)", block).group(1)
        place = re.search(r"位置([-\d.]+),([-\d.]+)", block)
        devices[handle] = (round(float(place.group(1))), round(float(place.group(2))), block)
    return devices


def at(devices, x, y):
    return next(h for h, (dx, dy, _) in devices.items() if abs(dx - x) < 2 and abs(dy - y) < 2)


def number(block):
    return re.search(r"编号:(.*)", block).group(1).strip()


def add_controller(path, symbol_block):
    """A FAS controller holding the loop 回路1, numbered C1, in the fire
    control room."""
    import ezdxf

    doc = ezdxf.readfile(path)
    owner = doc.modelspace().block_record.dxf.handle
    block = doc.blocks.get(symbol_block).block_record.dxf.handle
    identity = CONTROLLER + "-1"
    record = device(1, type=1, name="火灾报警控制器", prefix="C", number=1, digits=1, handle=CONTROLLER,
                    loops=[(identity, "回路1", "Loop")], links=[(identity, "", "", 0, "", "")], props=[])
    entity = block_device(CONTROLLER, block, [record], position=(10800, 3600, 0))
    add_custom_entities(path, CLASSES, [[(c, owner if c == 330 else v) for c, v in entity]])


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class NumberingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        out = cls.app.parent
        placed = out / "placed.dxf"
        code, listing, err = run(cls.app, PLACE + LIST_ALL, "--save", placed)
        assert code == 0, err
        devices = listed(listing)
        symbols = [b.dxf.name for b in read_dxf(placed).blocks if "感烟" in b.dxf.name]
        add_controller(placed, symbols[0])
        cls.detectors = [at(devices, x, 12000) for x in (2200, 4200, 6200, 8200, 10200, 12200)]
        cls.cameras = [at(devices, x, y) for x, y in ((3000, 5000), (10000, 5000), (3000, 8400), (10000, 8400),
                                                       (17000, 8400))]
        cls.speakers = sorted((h for h, (x, y, b) in devices.items() if "扬声器" in b), key=lambda h: devices[h][0])
        d, c, s = cls.detectors, cls.cameras, cls.speakers
        script = f"""open
{placed}
NumberDevice
#{c[2]}
[dialog 261]
set 460 = SX
check 470 on
press ok
[end]
R
w 2000,4000 18000,9000

NumberDevice
#{s[0]}
[dialog 261]
set 460 = GB
check 471 on
press ok
[end]
R
w 14000,10000 21000,14500

D
14000,11000
21000,11000

StartNumberDevice
#{d[0]}
[dialog 261]
set 460 = Y
check 472 on
set 386 = 300
select 581 = C1,回路1
press ok
[end]
#{d[0]}
#{d[1]}
#{d[2]}
key Return
ManualNumberDevice
#{d[3]}
I
FAS-M1
InsertDeviceNumber
#{d[4]}

#{d[1]}
H
ERASE
#{c[1]}

DeviceNumberRearrangement
"""
        cls.numbered = out / "numbered.dxf"
        cls.picture = out / "numbered.png"
        cls.code, cls.out, cls.err = run(cls.app, script, "--save", cls.numbered, "--render", cls.picture)
        cls.ini_after_numbering = (cls.app / "OstrelWeakCurrent.ini").read_bytes().decode("gbk")
        cls.list_code, cls.listing, _ = run(cls.app, f"open\n{cls.numbered}\n" + LIST_ALL)
        cls.devices = listed(cls.listing)
        continued = out / "continued.dxf"
        cls.cont_code, cls.cont_out, cls.cont_err = run(
            cls.app, f"open\n{cls.numbered}\nContinueNumberDevice\n#{d[5]}\nkey Return\n" + LIST_ALL, "--save", continued)
        cls.continued = listed(cls.cont_out.split("ContinueNumberDevice", 1)[1])

    def numbers(self, handles, devices=None):
        devices = devices or self.devices
        return [number(devices[h][2]) for h in handles]

    def test_the_commands_run_through(self):
        self.assertEqual(self.code, 0, self.err)
        self.assertNotIn("ui: error", self.err)
        self.assertNotIn("Unknown command", self.out)
        for text in ("选择了5个实体(0个不是设备的实体), 成功对5个设备进行编号.", "最后一个设备的编号是:SX0005.",
                     "选择了3个实体(0个不是设备的实体), 成功对3个设备进行编号.", "成功指定设备编号.", "设备编号重排完成!"):
            self.assertIn(text, self.out)
        # The series all start at 1: the rearrangement asks nothing.
        self.assertNotIn("当前编号不是从1开始的", self.out)

    def test_numbers_survive_saving_and_reopening(self):
        self.assertEqual(self.list_code, 0)
        d, c, s = self.detectors, self.cameras, self.speakers
        # Cameras by rows, the bottom row first; the second camera erased
        # and the gap closed.
        self.assertEqual(self.numbers([c[0], c[2], c[3], c[4]]), ["SX0001", "SX0002", "SX0003", "SX0004"])
        self.assertNotIn(c[1], self.devices)
        # Speakers along the route from left to right.
        self.assertEqual(self.numbers(s), ["GB0001", "GB0002", "GB0003"])
        # Picked detectors, the fifth inserted after the second, the fourth
        # numbered by hand.
        self.assertEqual(self.numbers([d[0], d[1], d[4], d[2], d[3]]), ["Y0001", "Y0002", "Y0003", "Y0004", "FAS-M1"])
        self.assertIn("显示编号文字:True", self.devices[d[0]][2])

    def test_loop_and_links_survive_with_orders_by_number(self):
        d = self.detectors
        controller = self.devices[CONTROLLER][2]
        self.assertIn(f"name:回路1, type:Loop", controller)
        for handle, sequence in ((d[0], 1), (d[1], 2), (d[2], 3)):
            self.assertIn(f"parentDeviceIdentity:{CONTROLLER}-1, parentSubDeviceName:回路1, sequence:{sequence},",
                          self.devices[handle][2])
        self.assertIn("deviceLinks个数:0", self.devices[d[4]][2])

    def test_parameters_round_trip_and_continue_goes_on_in_a_new_run(self):
        ini = self.ini_after_numbering
        self.assertIn("[NumberDeviceParam]", ini)
        self.assertIn(f"parentDeviceIdentity={CONTROLLER}-1", ini)
        self.assertIn("loopName=C1,回路1", ini)
        self.assertIn("sortMode=2", ini)
        self.assertRegex(ini, r"deviceNumberOptions=点型光电感烟火灾探测器[^,]*,Y,,4,")
        self.assertEqual(self.cont_code, 0, self.cont_err)
        self.assertIn("父设备Handle:%s,索引:1" % CONTROLLER, self.cont_out)
        self.assertIn("排序类型:点选", self.cont_out)
        block = self.continued[self.detectors[5]][2]
        self.assertEqual(number(block), "Y0004")
        self.assertIn(f"parentSubDeviceName:回路1, sequence:4,", block)

    def test_commands_are_listed_under_the_plan_group(self):
        code, out, _ = run(self.app, "COMMANDS\n")
        listed = {line.split()[1] for line in out.splitlines() if line.startswith("OSTRELPLANE ")}
        self.assertTrue({"NumberDevice", "StartNumberDevice", "ContinueNumberDevice", "ManualNumberDevice",
                         "InsertDeviceNumber", "DeviceNumberRearrangement"} <= listed, listed)

    def test_the_picture_shows_the_number_texts(self):
        self.assertTrue(self.picture.exists())
        pictures = pathlib.Path(os.environ.get("WCS_BINARY_DIR", self.app.parent)) / "pictures"
        pictures.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.picture, pictures / "plan_numbering.png")
        msp = read_dxf(self.numbered).modelspace()
        self.assertEqual(sum(1 for e in msp if e.dxftype() == "OSTRELRDDEVICE"), 14)
        self.assertGreater(len(png_colours(self.picture)), 2)


if __name__ == "__main__":
    unittest.main()
