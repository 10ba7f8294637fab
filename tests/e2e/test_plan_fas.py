"""Controlled devices linked to a FAS module box on the sample plan: devices
placed from the library, FASMkDeviceLink adding them in dialog 268 (the
pick handed to the drawing and back), a telephone group renamed, the module
counts proposed and confirmed; the drawing saved, read by ezdxf's plain
reader (the links in the device records, the "Mk_App" XData on the box),
reopened, listed and the dialog opened again on what was stored."""

import os
import pathlib
import re
import sys
import unittest

import openpyxl
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import copy_app as scratch_app_copy
from e2e_support import read_dxf

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_device_entities import read_entities  # noqa: E402
from test_plan_devices import run  # noqa: E402

APP = pathlib.Path(os.environ.get("WCS_APP_DIR", "app"))
PLAN_MODULE = "OstrelWeakCurrentPlane_x64.so"
STAGED = (APP / "Sys18" / "acad.rx").exists() and PLAN_MODULE in (APP / "Sys18" / "acad.rx").read_text(encoding="utf-8")

# The box from a list (the picker offers terminal devices only) at
# 30000,9000, its outline's top edge 200 above; three controlled devices
# below the corridor and two telephone modules beside the box from the picker.
FURNISH = """AddDeviceByExcel
[dialog 325]
press 655
[file] ../Samples/office/fas-boxes.xlsx
select 656 = 设备清单
set 657 = 2
grid 247 edit 1,1 = A
grid 247 edit 1,2 = B
press ok
[end]
30000,9000
""" + "".join(f"""InsertDevice
[dialog 242]
tree 472 select 所有分类/火灾自动报警系统/{catalog}
click {cell}
expect 368 = {name}
press ok
[end]
{points}

""" for catalog, cell, name, points in (
    ("受控设备", 1028, "防火阀(70℃)", "25000,12000"),
    ("受控设备", 1027, "防火卷帘控制器", "27000,12000"),
    ("受控设备", 1025, "排烟风机控制箱", "29000,12000"),
    ("模块及模块箱", 1024, "消防电话模块", "33000,9000\n35000,9000")))
PLACE = "open\n../Samples/office/1F.dxf\n" + FURNISH

# The controlled devices by a crossing window, the telephone modules by
# their outlines; the second one joins its own group HK2.
LINK = """FASMkDeviceLink
30000,9200
[dialog 268]
expect caption = 受控设备一模块连接关系
press 550
c 24000,11500 30000,12500
33000,9225
35000,9225

[resume]
expect 420 = DI:5,DO:3,HK:1
expect 571 1,3 = HK
expect 571 3,1 = 防火阀(70℃)
grid 571 edit 2,3 = HK2
expect 420 = DI:5,DO:3,HK:2
press 419
expect 416 1,1 = 5
expect 416 2,1 = 3
expect 416 5,1 = 2
grid 416 edit 6,1 = 1
press ok
[end]
"""

# A tray along the corridor between the devices and the box, every linked
# device piped to it, the box by a pipe of its own.
NETWORK = ("DrawBridge\n[dialog 236]\ncheck 380 off\n[end]\n23000,10500\n37000,10500\n\n"
           "JoinDeviceToBridgeAndCurve\nw 24000,8000 36000,12500\n\n30000,10500\n\n"
           "FreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\n[end]\n30000,9000\n30000,10500\n\n")

REOPEN_LIST = """FASMkDeviceLink
30000,9200
[dialog 268]
expect 420 = DI:5,DO:3,HK:2
expect 571 2,3 = HK2
expect 416 1,1 = 5
expect 416 6,1 = 1
press cancel
[end]
LIST
all

"""


def copy_app():
    """A scratch application folder with the list of the module box."""
    app = scratch_app_copy("cadhost-fas-")
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "设备清单"
    sheet.append(["设备名称", "编号"])
    sheet.append(["FAS模块箱", "MKX1"])
    book.save(app / "Samples" / "office" / "fas-boxes.xlsx")
    return app


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class FasModuleLinkTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app()
        cls.saved = cls.app.parent / "fas.dxf"
        cls.code, cls.out, cls.err = run(cls.app, PLACE + LINK, "--save", cls.saved)
        cls.again_code, cls.again_out, cls.again_err = run(cls.app, f"open\n{cls.saved}\n" + REOPEN_LIST)

    def test_the_script_runs_through(self):
        self.assertEqual(self.code, 0, self.err)
        self.assertNotIn("ui: error", self.err)
        self.assertIn("添加成功!", self.out)

    def test_ezdxf_reads_the_links_and_the_module_entries(self):
        doc = read_dxf(self.saved)
        found, _ = read_entities(self.saved)
        devices = {h: f["devices"][0] for h, f in found.items() if f["kind"] == "OSTRELRDDEVICE"}
        names = {h: d["name"] for h, d in devices.items()}
        box = next(h for h, n in names.items() if n == "FAS模块箱")
        links = sorted((names[h], l[2], l[3]) for h, d in devices.items() for l in d["links"] if l[1] == box + "-1")
        self.assertEqual(links, sorted([("防火阀(70℃)", "MK", 1), ("防火卷帘控制器", "MK", 1),
                                        ("排烟风机控制箱", "MK", 1), ("消防电话模块", "HK", 1),
                                        ("消防电话模块", "HK2", 1)]))
        entity = doc.entitydb[box]
        xdata = [(tag.code, decode_dxf_unicode(tag.value) if tag.code == 1000 else tag.value)
                 for tag in entity.get_xdata("Mk_App")]
        kinds = [(1000, ""), (1071, 2), (1071, 1), (1071, 0), (1071, 5), (1000, ""), (1071, 2), (1071, 0),
                 (1071, 1), (1071, 3), (1000, ""), (1071, 2), (1071, 1), (1071, 1), (1071, 0), (1000, ""),
                 (1071, 2), (1071, 2), (1071, 2), (1071, 0)]
        named = [(1000, "电话地址模块"), (1071, 0), (1071, 2), (1000, "隔离模块"), (1071, 0), (1071, 1),
                 (1000, "继电器"), (1071, 0), (1071, 0)]
        self.assertEqual(xdata, [(1070, 1), (1071, 7)] + kinds + named)
        self.assertIn("Mk_App", doc.appids)

    def test_reopened_drawing_gives_back_links_and_counts(self):
        self.assertEqual(self.again_code, 0, self.again_err)
        self.assertNotIn("ui: error", self.again_err)
        listed = re.findall(r"parentDeviceIdentity:(\w+-1), parentSubDeviceName:(\w+), sequence:(\d+)", self.again_out)
        self.assertEqual(sorted(name for _, name, _ in listed), ["HK", "HK2", "MK", "MK", "MK"])
        self.assertEqual({seq for *_, seq in listed}, {"1"})


if __name__ == "__main__":
    unittest.main()
