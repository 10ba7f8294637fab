"""Device loops, links and XData of the application common library through
cadhost: a test module that links only the library works on the device
entities of the entity module loaded beside it. It writes device data and
number-text ties on block references; after a parent device is erased the
clean-up leaves the links to it while the erase can be undone, and removes
them (printing how many) once the drawing is opened again. The drawing is
saved, read with ezdxf's plain reader (every XData group, the links left in
the device records) and reopened by cadhost, which reads the same values."""

import os
import pathlib
import re
import sys
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import CADHOST, SOURCE_DIR, read_dxf, run

sys.path.insert(0, str(SOURCE_DIR / "tests" / "host" / "dxf"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from dxf_check import add_custom_entities  # noqa: E402
from test_device_entities import CLASSES, block_device, device, read_entities, scratch  # noqa: E402

PROBE = os.environ.get("DEVICE_LINKS_PROBE", "")
RELEASE = pathlib.Path(CADHOST).parent
MODULES = [str(RELEASE / "VrelCommonLib_x64.so"), str(RELEASE / "OstrelWeakCurrentDB_x64.so"), PROBE]

CLEANED = "系统自动清理了%d条无效连接信息(一般是由于连接关系的设备实体被删除)!"


def link(child, parent, loop, sequence):
    return (child, parent, loop, sequence, "", "")


def root(child):
    return link(child, "", "", 0)


# A FAS host D1 with a loop, a module box D2, and two devices: D3 on the
# host's loop, D4 on the loop and hung on the box directly.
RECORDS = [
    ("D1", dict(type=1, name="火灾报警控制器", loops=[("D1-1", "回路1", "总线")], links=[root("D1-1")])),
    ("D2", dict(type=3, name="模块箱", loops=[], links=[root("D2-1")])),
    ("D3", dict(name="感烟探测器", loops=[], links=[link("D3-1", "D1-1", "回路1", 1)])),
    ("D4", dict(name="手动报警按钮", loops=[],
                links=[link("D4-1", "D2-1", "", 1), link("D4-1", "D1-1", "回路1", 2)])),
]


def make_drawing(path):
    """Two plain block references, two texts, and the device entities."""
    doc = ezdxf.new("R2000")
    symbol = doc.blocks.new("烟感")
    symbol.add_circle((0, 0), 300)
    msp = doc.modelspace()
    for x in (0, 1000):
        msp.add_blockref("烟感", (x, 5000))
        msp.add_text("旧号", dxfattribs={"insert": (x, 4500), "height": 250})
    doc.saveas(path)
    owner = msp.block_record.dxf.handle
    block = symbol.block_record.dxf.handle
    records = [block_device(handle, block, [device(1, handle=handle, **fields)], position=(3000 * i, 0, 0))
               for i, (handle, fields) in enumerate(RECORDS)]
    records = [[(c, owner if c == 330 else v) for c, v in r] for r in records]
    add_custom_entities(path, CLASSES, records)
    return str(path)


def expected_xdata(i):
    return [(1070, 2), (1000, "火灾报警"), (1000, "感烟探测器%d" % (i + 1)), (1000, "点型感烟火灾探测器"),
            (1040, 2.75 + i), (1000, "JTY-GD-G3"), (1000, "只"), (1000, "吸顶"), (1000, "YG"), (1071, 40000 + i),
            (1070, 5), (1000, "a"), (1071, 12), (1071, 1)]


def listed(out):
    """The probe's lines, without their "[devicelinks] " mark."""
    return [m.group(1) for m in re.finditer(r"\[devicelinks\] (.*)", out)]


@unittest.skipUnless(PROBE, "the device links test module is not built")
class DeviceLinksTest(unittest.TestCase):
    def test_xdata_and_links_survive_saving_and_reopening(self):
        path = make_drawing(scratch("links.dxf"))
        done = run("DLXDATA\nERASE\n#D2\n\nDLCLEAN\nDLLIST\n", modules=MODULES, drawing=path, save="linked.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("[devicelinks] xdata on 2 references", done.out)
        # The erase can still be undone: D4 keeps its link to D2, which no
        # tree reaches meanwhile.
        self.assertIn(CLEANED % 0, done.out)
        lines = listed(done.out)
        self.assertEqual(len([l for l in lines if re.match(r"xdata [0-9A-F]+: ", l)]), 2)
        self.assertIn("device D4-1: D4-1<D2-1//1 D4-1<D1-1/回路1/2", lines)
        self.assertIn("tree: D3-1<D1-1/回路1/1 D4-1<D1-1/回路1/2", lines)
        self.assertIn("other: D4-1<D2-1//1", lines)

        # ezdxf's plain reader: every XData group as written, and the links
        # left in the device records.
        doc = read_dxf(done.path("linked.dxf"))
        msp = doc.modelspace()
        texts = list(msp.query("TEXT"))
        self.assertEqual([decode_dxf_unicode(t.dxf.text) for t in texts], ["YG40000a", "YG40001a"])
        for i, reference in enumerate(msp.query("INSERT")):
            xdata = [(tag.code, tag.value) for tag in reference.get_xdata("RD_Device_App")]
            self.assertEqual([(c, decode_dxf_unicode(v) if c == 1000 else v) for c, v in xdata],
                             expected_xdata(i))
            tie = [(tag.code, tag.value) for tag in reference.get_xdata("ZoreRorizuvIzoz")]
            self.assertEqual(tie, [(1071, 1), (1000, texts[i].dxf.handle)])
        self.assertIn("RD_Device_App", doc.appids)
        self.assertIn("ZoreRorizuvIzoz", doc.appids)
        found, _ = read_entities(done.path("linked.dxf"))
        self.assertNotIn("D2", found)
        links = {h: [l[:4] for l in f["devices"][0]["links"]] for h, f in found.items()}
        self.assertEqual(links, {"D1": [("D1-1", "-0", "", 0)], "D3": [("D3-1", "D1-1", "回路1", 1)],
                                 "D4": [("D4-1", "D2-1", "", 1), ("D4-1", "D1-1", "回路1", 2)]})

        # Reopened by cadhost, the library reads the same values; nothing can
        # bring D2 back now, so its link goes.
        again = run("DLCLEAN\nDLLIST\n", modules=MODULES, drawing=str(done.path("linked.dxf")))
        self.assertEqual(again.code, 0, again.err)
        self.assertIn(CLEANED % 1, again.out)
        cleaned = {"device D4-1: D4-1<D2-1//1 D4-1<D1-1/回路1/2": "device D4-1: D4-1<D1-1/回路1/2",
                   "other: D4-1<D2-1//1": "other:"}
        self.assertEqual(listed(again.out), [cleaned.get(l, l) for l in lines if not l.startswith("xdata on")])


if __name__ == "__main__":
    unittest.main()
