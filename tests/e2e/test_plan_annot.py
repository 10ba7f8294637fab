"""The floor-plan module's annotation tools in cadhost on the sample plan:
the axis grid read from its "_AXISO" bubbles, drawing frames, a group label,
the drawing index and batch plots to PDF and PNG, one file per frame; the
drawing and its picture are left in the build folder's pictures/."""

import json
import os
import pathlib
import shutil
import sys
import tempfile
import unittest

from e2e_support import CADHOST, png_colours, read_dxf, run

RELEASE = pathlib.Path(CADHOST).parent
APP = RELEASE.parent
SAMPLE = APP / "Samples" / "office" / "1F.dxf"
PLAN_JSON = APP / "Samples" / "office" / "plan.json"
MODULE_ORDER = ["VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64", "OstrelWeakCurrentPlane_x64"]
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
WHITE = 0xFFFFFF
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))


def scratch_app():
    """An application folder of the test's own: the staged modules and the
    staged content linked in, its settings file its own."""
    app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-annot-app-"))
    (app / "Sys18").mkdir()
    for module in RELEASE.glob("*.so"):
        (app / "Sys18" / module.name).symlink_to(module)
    for entry in APP.iterdir():
        if entry.name not in ("Sys18", "OstrelWeakCurrent.ini"):
            (app / entry.name).symlink_to(entry)
    return app


def run_plan(script, app, drawing, save=None, render=None):
    return run(script, modules=[str(app / "Sys18" / (m + ".so")) for m in MODULE_ORDER], drawing=str(drawing),
               save=save, render=render, workdir=pathlib.Path(drawing).parent)


def dxf_groups(path, dxf_name):
    """The group lists (code, text) of the entities of a DXF name, in order (the
    drawing files are written in the ANSI code page, GBK)."""
    lines = pathlib.Path(path).read_bytes().decode("gbk", "replace").splitlines()
    pairs = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    found, current = [], None
    for code, value in pairs:
        if code == "0":
            current = [] if value == dxf_name else None
            if current is not None:
                found.append(current)
        elif current is not None:
            current.append((code, value))
    return found


def axis_lists(groups):
    """The two axis lists of an axis grid's filed fields: (name, value) pairs
    after the grid's name."""
    fields = groups[[v for _, v in groups].index("CadHostFields") + 1:]
    position = 2  # version, name
    lists = []
    for _ in range(2):
        count = int(fields[position][1])
        axes = [(fields[position + 1 + 2 * i][1], float(fields[position + 2 + 2 * i][1])) for i in range(count)]
        lists.append(axes)
        position += 1 + 2 * count + 1  # the list, then its bubble location
    return lists


FRAME_SCRIPT = """ExtractAxisGrid
all

1F轴网
SetEntsDrawingFrame
all

2
InsertDrawingFrame
2
0,-50000
InsertDrawingFrame
3
100000,-50000
CreateWcDimension
[dialog 203]
click 233
[dialog 2257]
check 234 on
set 434 = 见系统图
click ok
[end]
check 217 on
select 466 = FAS
click ok
[end]
3600,3600
9000,9000
*cancel*
ExtractDrawingIndex
all

FAS
-40000,40000
"""


class PlanAnnotationTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = scratch_app()
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-annot-"))
        shutil.copy(SAMPLE, cls.work / "1F.dxf")
        PICTURES.mkdir(parents=True, exist_ok=True)
        cls.done = run_plan(FRAME_SCRIPT, cls.app, cls.work / "1F.dxf", save="framed.dxf",
                            render=str(PICTURES / "plan_annotation.png"))
        shutil.copy(cls.work / "framed.dxf", PICTURES / "plan_annotation.dxf")

    def test_axis_grid_holds_the_axes_of_the_plan_sorted(self):
        self.assertEqual(self.done.code, 0, self.done.err)
        grids = dxf_groups(self.work / "framed.dxf", "OSTRELOSTRELRDAXISGRID")
        self.assertEqual(len(grids), 1)
        along_x, along_y = axis_lists(grids[0])
        axes = json.loads(PLAN_JSON.read_text(encoding="utf-8"))["axes"]
        self.assertEqual(along_x, [(n, v) for n, v in axes["vertical"]])
        self.assertEqual(along_y, [(n, v) for n, v in axes["horizontal"]])
        self.assertIn(("8", "坐标轴网"), grids[0])

    def test_frames_are_numbered_in_reading_order_and_indexed(self):
        self.assertEqual(self.done.code, 0, self.done.err)
        doc = read_dxf(self.work / "framed.dxf")
        frames = {}
        for insert in doc.modelspace().query("INSERT"):
            tags = {a.dxf.tag: a.dxf.text for a in insert.attribs}
            if "DRAWINGNUM" in tags:
                frames[insert.dxf.name, tuple(insert.dxf.insert)[:2]] = tags
        names = sorted(name for name, _ in frames)
        self.assertEqual(names, ["A2-Sign2~2", "A2-Sign3~2", "A3-Sign2~2"])
        numbers = {name: tags["DRAWINGNUM"] for (name, _), tags in frames.items()}
        # The lengthened frame around the plan is the top row; the two sheets
        # below it, left to right.
        self.assertEqual(numbers, {"A2-Sign3~2": "FAS-1", "A2-Sign2~2": "FAS-2", "A3-Sign2~2": "FAS-3"})
        tables = dxf_groups(self.work / "framed.dxf", "OSTRELDWGREGIONTABLE")
        self.assertEqual(len(tables), 1)
        texts = [v for c, v in tables[0] if c == "1"]
        for text in ["序号", "图纸名称", "封面", "FAS-1", "FAS-3", "图纸名称"]:
            self.assertIn(text, texts)
        labels = dxf_groups(self.work / "framed.dxf", "OSTRELWCDIMENSION")
        self.assertEqual(len(labels), 1)

    def test_picture_shows_the_framed_sheets(self):
        self.assertEqual(self.done.code, 0, self.done.err)
        colours = png_colours(PICTURES / "plan_annotation.png")
        self.assertGreater(sum(colours.values()) - colours[WHITE], 5000)

    def test_index_table_renders_after_reading(self):
        """The index alone (everything else taken out by ezdxf) read back
        and drawn by the host: its ruling lines and texts ink the picture."""
        self.assertEqual(self.done.code, 0, self.done.err)
        doc = read_dxf(self.work / "framed.dxf")
        for entity in list(doc.modelspace()):
            if entity.dxftype() != "OSTRELDWGREGIONTABLE":
                doc.modelspace().delete_entity(entity)
        doc.saveas(self.work / "index.dxf")
        done = run_plan("\n", self.app, self.work / "index.dxf", render=str(PICTURES / "plan_index.png"))
        self.assertEqual(done.code, 0, done.err)
        colours = png_colours(PICTURES / "plan_index.png")
        self.assertGreater(sum(colours.values()) - colours[WHITE], 3000)

    def test_double_clicks_edit_labels_and_refuse_blocks(self):
        self.assertEqual(self.done.code, 0, self.done.err)
        label = dict(dxf_groups(self.work / "framed.dxf", "OSTRELWCDIMENSION")[0])["5"]
        frame = next(i.dxf.handle for i in read_dxf(self.work / "framed.dxf").modelspace().query("INSERT")
                     if i.dxf.name == "A3-Sign2~2")
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-annot-click-"))
        shutil.copy(self.work / "framed.dxf", work / "Plan.dxf")
        script = (f"dblclick #{label}\n[dialog 203]\nexpect caption = 编辑智能标注\nexpect 386 = 3.5\n"
                  f"set 386 = 5\nclick ok\n[end]\ndblclick #{frame}\n[message] press ok\n")
        done = run_plan(script, self.app, work / "Plan.dxf", save="clicked.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("ui: error", done.err)
        self.assertIn("未实现", done.err)
        fields = dxf_groups(work / "clicked.dxf", "OSTRELWCDIMENSION")[0]
        self.assertIn(("40", "500.0"), fields)

    def test_batch_plot_writes_one_file_per_frame(self):
        """Three frames, two plotted on each device; the lengthened A2 fits
        no sheet of either, which each batch says and counts (the script
        expects it)."""
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-annot-plot-"))
        shutil.copy(self.work / "framed.dxf", work / "Plan.dxf")
        script = ("BatchPrint\nall\n\n[dialog 314]\nselect 629 = DWG To PDF.pc3\nset 639 = 100\nclick ok\n[refused] [end]\n"
                  "BatchPrint\nall\n\n[dialog 314]\nselect 629 = PublishToWeb PNG.pc3\nclick ok\n[refused] [end]\n")
        done = run_plan(script, self.app, work / "Plan.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(done.err.count("cadhost: refused as expected: BatchPrint: 1个图框未打印."), 2, done.err)
        self.assertEqual(done.out.count("1个图框未打印."), 2)
        pdfs = sorted(p.name for p in work.glob("*.pdf"))
        pngs = sorted(p.name for p in work.glob("*.png"))
        self.assertEqual(pdfs, ["Plan-2.pdf", "Plan.pdf"])
        self.assertEqual(len(pngs), 2)
        for name in pdfs + pngs:
            self.assertIn(str(work / name), done.out)
        self.assertIn("打印设备DWG To PDF.pc3下未找到合适的纸张打印该尺寸(891.0000, 420.0000),请先设置", done.out)
        self.assertTrue((work / "Plan.pdf").read_bytes().startswith(b"%PDF-"))



class RefusedPlotTest(unittest.TestCase):
    """A plot that did not happen is no success, and a box that leaves the
    dialog open for a correction is no failure: an A2 frame inserted on the
    sample plan, then BatchPrint with a plot scale. Scale 0 shows its box and
    the dialog stays: corrected to 100 and confirmed, the PDF is written and
    the run succeeds; the person's own Cancel plots nothing and is no
    refusal; a script that ends with the dialog open plots nothing and fails
    by the host's count of the unanswered dialog. A scale no paper fits
    (1e99) plots nothing and fails the run."""

    def test_only_a_plot_not_made_fails_the_run(self):
        app = scratch_app()
        frame = "InsertDrawingFrame\n2\n57700,-15000\n"
        zero = "set 639 = 0\nclick ok\n[message 出图比例需大于0] press ok\n"
        # the dialog's lines after the device, the exit status, whether the
        # PDF is written, what standard error says of the failure
        cases = [("0, then 100", zero + "set 639 = 100\nclick ok\n", 0, True, None),
                 ("0, then Cancel", zero + "press cancel\n", 0, False, None),
                 ("0, the script ends", zero, 1, False, "ui: error: dialog 314 unanswered (the script ended)"),
                 ("1e99", "set 639 = 1e99\nclick ok\n", 1, False, "cadhost: BatchPrint: 1个图框未打印.")]
        for what, lines, code, written, failure in cases:
            with self.subTest(what):
                work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-annot-refused-"))
                shutil.copy(SAMPLE, work / "Plan.dxf")
                script = frame + "BatchPrint\nall\n\n[dialog 314]\nselect 629 = DWG To PDF.pc3\n" + lines + "[end]\n"
                done = run_plan(script, app, work / "Plan.dxf")
                self.assertEqual(done.code, code, done.err[-3000:])
                self.assertEqual([p.name for p in work.glob("*.pdf")], ["Plan.pdf"] if written else [])
                self.assertEqual(str(work / "Plan.pdf") in done.out, written)
                if failure:
                    self.assertIn(failure, done.err)
                self.assertNotIn("cadhost: BatchPrint: 出图比例", done.err)
                shutil.rmtree(work)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
