"""FASSystemDrawing end to end on a copy of the sample plan furnished with
fire-alarm device entities: a FACP with two loops (detectors merged by
number, a module box), the 24 V supply feeding a sounder, two linkage power
boxes, and a telephone host whose telephone module has two HK loops. The
drawing is saved, read with ezdxf's plain reader and rendered to PNG and
PDF with only the layer "FAS系统图"; a second run with a loop beyond its
capacity draws nothing."""

import os
import pathlib
import sys
import tempfile
import unittest

import ezdxf
from ezdxf import bbox

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from e2e_support import on_paper, png_colours, read_dxf, run  # noqa: E402
from test_device_entities import CLASSES, block_device, device  # noqa: E402
from test_main_shell import MODULE_ORDER, SAMPLE, message_boxes, ok, scratch_app  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "host" / "dxf"))
from dxf_check import add_custom_entities  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
LAYER = "FAS系统图"


def fas(handle, name, type_, prefix, number, x, loops=(), links=(), layer="0"):
    """A device entity below the plan; loops (name, kind), links (parent
    handle, loop, sequence)."""
    record = device(1, name=name, type=type_, prefix=prefix, number=number, digits=0, handle=handle,
                    loops=[(handle + "-1", n, k) for n, k in loops],
                    links=[(handle + "-1", p + "-1", lp, s, "", "") for p, lp, s in links], props=[])
    return block_device(handle, "BLOCK", [record], position=(x, -20000, 0), layer=layer)


def furnished(records, base=SAMPLE):
    """A copy of the sample plan (or a new drawing without one) with the
    symbol block "烟感" and the records."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-fas-sys-"))
    path = folder / "1F.dxf"
    doc = ezdxf.readfile(base) if base else ezdxf.new("R2000")
    if "FAS设备" not in doc.layers:
        doc.layers.add("FAS设备", color=3)
    symbol = doc.blocks.new("烟感")
    symbol.add_circle((0, 0), 300)
    doc.saveas(path)
    owner = doc.modelspace().block_record.dxf.handle
    block = symbol.block_record.dxf.handle
    records = [[(c, owner if c == 330 else block if v == "BLOCK" else v) for c, v in r] for r in records]
    add_custom_entities(path, CLASSES, records)
    return path


FACP, SUPPLY, HOST, PHONE = "FA001", "FA002", "FA003", "FA004"
PLAN = [
    fas(FACP, "火灾报警控制器(联动型)", 1, "FACP", 1, 0, loops=[("L1", "总线"), ("L2", "总线")]),
    fas("FA010", "感烟探测器", 2, "YG", 1, 1000, links=[(FACP, "L1", 1)]),
    fas("FA011", "感烟探测器", 2, "YG", 2, 2000, links=[(FACP, "L1", 2)]),
    fas("FA012", "感烟探测器", 2, "YG", 3, 3000, links=[(FACP, "L1", 3)]),
    fas("FA013", "FAS模块箱", 3, "MX", 1, 4000, links=[(FACP, "L1", 4), ("FA020", "", 1)]),
    fas("FA014", "手动报警按钮", 2, "SB", 1, 5000, links=[(FACP, "L2", 1)]),
    fas("FA015", "声光报警器", 2, "SG", 1, 6000, links=[(FACP, "L2", 2), (SUPPLY, "", 1)]),
    fas(SUPPLY, "消防设备电源", 5, "P", 1, 7000),
    fas("FA020", "消防联动电源箱", 8, "LD", 1, 8000),
    fas("FA021", "消防联动电源箱", 8, "LD", 2, 9000),
    fas(HOST, "消防电话总机", 6, "DH", 1, 10000),
    fas(PHONE, "消防电话模块", 7, "DM", 1, 11000, loops=[("HK1", "HK"), ("HK2", "HK")], links=[(HOST, "", 1)]),
    fas("FA030", "消防电话分机", 2, "DF", 1, 12000, links=[(PHONE, "HK1", 1)]),
    fas("FA031", "消防电话分机", 2, "DF", 2, 13000, links=[(PHONE, "HK1", 2)]),
    fas("FA032", "消防电话插孔", 2, "CK", 1, 14000, links=[(PHONE, "HK2", 1)]),
]


def run_fas(script, app, drawing, save=None, render=None, layer=LAYER):
    """cadhost with the application's modules on the drawing; a picture
    shows the layer alone."""
    release = app / "Sys18"
    return run(script, modules=[str(release / (m + ".so")) for m in MODULE_ORDER], drawing=str(drawing), save=save,
               render=render, extra_args=["--render-layer", layer] if render else [], workdir=release)


def layer_and_colour(entity):
    """The layer and colour of any entity, also of the custom ones ezdxf
    keeps as tags."""
    if entity.dxf.is_supported("layer"):
        return entity.dxf.layer, entity.dxf.color
    values = {tag.code: tag.value for tag in entity.xtags.get_subclass("AcDbEntity")}
    return values.get(8), int(values.get(62, 256))


def on_layer(doc, kind=None):
    """The model space's entities on the layer of the FAS system drawing."""
    return [e for e in doc.modelspace() if (kind is None or e.dxftype() == kind) and layer_and_colour(e)[0] == LAYER]


def pixels_near(picture, colour, tolerance=48):
    """How many pixels of the PNG lie within the tolerance of the colour as
    drawn on paper, in every channel (thin lines are smoothed)."""
    target = on_paper(colour)
    near = 0
    for found, count in png_colours(picture).items():
        if all(abs(((found >> s) & 0xFF) - ((target >> s) & 0xFF)) <= tolerance for s in (0, 8, 16)):
            near += count
    return near


def layer_texts(doc):
    """Texts on the layer, and those of the boxes (anonymous blocks) inserted on it."""
    texts = [e.dxf.text for e in doc.modelspace() if e.dxftype() == "TEXT" and e.dxf.layer == LAYER]
    for insert in doc.modelspace().query("INSERT"):
        if insert.dxf.layer == LAYER and insert.dxf.name.startswith("*"):
            texts += [e.dxf.text for e in doc.blocks[insert.dxf.name] if e.dxftype() == "TEXT"]
    return texts


class FasSystemDrawingTest(unittest.TestCase):
    def test_the_sample_plan_gets_its_fas_system_drawing(self):
        app = scratch_app(folders=("Database", "Block"))
        drawing = furnished(PLAN)
        done = run_fas("FASSystemDrawing\nY\n0,30000\n", app, drawing, save="fas.dxf")
        ok(self, done)
        out = done.out
        for line in ("合并设备结果:YG1~3", "合并设备结果:MX1", "合并设备结果:DF1~2", "合并设备结果:CK1",
                     "FACP(火灾报警控制器(联动型))中的回路(L1)点数为3",
                     "FACP(火灾报警控制器(联动型))中的回路(L1)IO数为0",
                     "FACP(火灾报警控制器(联动型))中的回路(L2)点数为2", "FACP(火灾报警控制器(联动型))点数为5",
                     "打印m_xfdhDevices的内容(共6个元素).", "(3)Level:2, Number:HK1,"):
            self.assertIn(line, out)
        self.assertNotIn("已经超限!", out)
        self.assertEqual(message_boxes(done.err), [])

        doc = read_dxf(done.path("fas.dxf"))
        self.assertIn(LAYER, doc.layers)
        texts = layer_texts(doc)
        for text in ("24V", "FACP1", "H", "IBP盘（ISCS提供）", "双电源切换箱", "LD1", "LD2", "YG1~3", "MX1", "SB1",
                     "SG1", "DM1", "HK1", "HK2", "DF1~2", "CK1"):
            self.assertIn(text, texts)
        cables = on_layer(doc, "OSTRELCABLE")
        self.assertGreater(len(cables), 30)
        # The probe reference of the telephone module is gone again.
        self.assertFalse([e for e in doc.modelspace().query("INSERT") if e.dxf.layer == "0"
                          and e.dxf.name.startswith("消防电话模块")])
        self.check_telephone_loops(doc)

        PICTURES.mkdir(parents=True, exist_ok=True)
        picture = PICTURES / "fas-system-drawing.png"
        rendered = run_fas("", app, done.path("fas.dxf"), render=str(picture))
        ok(self, rendered)
        self.assertGreater(pixels_near(picture, 0x00FFFF), 300, "loop cables in colour 4")
        self.assertGreater(pixels_near(picture, 0xFFFF00), 300, "feeds and supply lines in colour 2")
        printed = PICTURES / "fas-system-drawing.pdf"
        ok(self, run_fas("", app, done.path("fas.dxf"), render=str(printed)))
        self.assertTrue(printed.read_bytes().startswith(b"%PDF"))

    def check_telephone_loops(self, doc):
        """Each HK loop of the telephone module shows the catalogue's
        telephone module block (消防电话模块, device 114), centred one loop
        pitch (1128) below the other under the module DM1, its label below it."""
        modules = [e for e in on_layer(doc, "INSERT") if e.dxf.name == "消防电话模块_114"]
        self.assertEqual(len(modules), 2, "one telephone module block per HK loop")
        centres = sorted((box.center.x, box.center.y) for box in (bbox.extents([m]) for m in modules))
        (x1, y1), (x2, y2) = centres
        self.assertAlmostEqual(x1, x2, delta=1e-6)
        self.assertAlmostEqual(abs(y1 - y2), 1128, delta=1e-6)
        labels = {e.dxf.text: e for e in on_layer(doc, "TEXT") if e.dxf.text in ("HK1", "HK2")}
        self.assertEqual(sorted(labels), ["HK1", "HK2"])
        # HK1 is the upper loop; each label stands below its block, across its middle.
        for (x, y), name in zip(sorted(centres, key=lambda c: -c[1]), ("HK1", "HK2")):
            text = bbox.extents([labels[name]])
            self.assertLess(text.center.y, y, name)
            self.assertAlmostEqual(text.center.x, x, delta=text.size.x, msg=name)

    def test_a_loop_beyond_its_capacity_draws_nothing(self):
        app = scratch_app(folders=("Database", "Block"))
        plan = [fas(FACP, "火灾报警控制器(联动型)", 1, "FACP", 1, 0, loops=[("L1", "总线")])]
        plan += [fas("FB%03X" % i, "感烟探测器", 2, "YG", i * 2 + 1, 0, links=[(FACP, "L1", i + 1)])
                 for i in range(182)]
        done = run_fas("FASSystemDrawing\nN\n0,0\n", app, furnished(plan), save="over.dxf")
        ok(self, done)
        self.assertIn("FACP(火灾报警控制器(联动型))中的回路(L1)点数为182", done.out)
        self.assertIn("已经超限!", done.out)
        self.assertNotIn("FACP(火灾报警控制器(联动型))点数为", done.out, "the check stops at the loop")
        doc = read_dxf(done.path("over.dxf"))
        self.assertFalse(on_layer(doc))


if __name__ == "__main__":
    unittest.main()
