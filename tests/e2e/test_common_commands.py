"""The shared library's own commands in cadhost: registration under the
names of CommandAliasCD.ini, unloading and loading the module again, and
each group of commands driven from a script on a drawing made with ezdxf
(read back with ezdxf's plain reader; the statistics file and workbook read
as another program would). Pictures for a person to look at stay in the
build folder's pictures/."""

import os
import pathlib
import re
import shutil
import sys
import tempfile
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import CADHOST, png_colours, read_dxf, run

RELEASE = pathlib.Path(CADHOST).parent
APP = RELEASE.parent
LIBRARY = "VrelCommonLib_x64.so"
LEADER = "VrelCommonDB_x64.so"
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))

COMMANDS = ["LAYERONALL", "LayerOffEnts", "LayerOffOther", "SaveLayerStatus", "LoadLayerStatus", "Test",
            "Overlap", "ExTrim", "ListQuantities", "StatCurvesLength", "FiterSelect", "JointSelect",
            "OffsetCurves", "PrintPointCoordinate", "LinetypeLibrary", "ttt", "GroupEnts", "UnGroupEnts",
            "SetEntitySingleColor", "ConvertToPolyline", "JoinCurve", "BreakAtIntPoint", "RevPolyline",
            "LocateEntByHandle", "TestDbConnection", "ArxDbg", "GetModelSpaceEntCount", "DeleteXData",
            "ClearDictionary", "tct"]


def private_release(alias=None, linetypes=True):
    """A scratch application folder with a release folder of its own (the
    program, the host library, the shared library and the leader module,
    which links it), so that what the commands write beside the module or
    in the application folder stays the test's. alias: the text of
    CommandAliasCD.ini, None for no file."""
    work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-common-"))
    release = work / "app" / "Sys18"
    release.mkdir(parents=True)
    for name in ("cadhost", "libcadhost.so", LIBRARY, LEADER):
        shutil.copy2(RELEASE / name, release)
    if alias is not None:
        (work / "app" / "CommandAliasCD.ini").write_bytes(alias.replace("\n", "\r\n").encode("gbk"))
    if linetypes:
        shutil.copy2(APP / "LinetypeLib.ltb", work / "app")
    (work / "drawings").mkdir()
    return work, release


def run_private(release, script, **kwargs):
    return run(script, modules=[str(release / LIBRARY), str(release / LEADER)], program=release / "cadhost",
               workdir=release.parent.parent / "drawings", **kwargs)


def registered(out):
    """Group, global name and local name of every command COMMANDS listed
    in the group VRELCOMMON."""
    return re.findall(r"^VRELCOMMON  (\S+)  (\S*)$", out, re.M)


class RegistrationTest(unittest.TestCase):
    def test_a_missing_alias_file_is_created_and_global_names_serve(self):
        work, release = private_release(alias=None)
        done = run_private(release, "COMMANDS\n")
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(registered(done.out), [(name, name) for name in COMMANDS])
        alias_file = work / "app" / "CommandAliasCD.ini"
        self.assertTrue(alias_file.exists())
        self.assertEqual(alias_file.read_bytes(), b"")

    def test_alias_values_as_read_and_unload_and_load_again(self):
        """OV names Overlap; an empty value leaves the host the global name.
        After ARX Unload none answers and a table becomes a proxy; loaded
        again everything is back, and a layer state saved before loads."""
        work, release = private_release(alias="[VrelCommonLib]\nOverlap=OV\nExTrim=\n")
        library = str(release / LIBRARY)
        script = ("COMMANDS\n-LAYER\nn\nA\noff\nA\n\nSaveLayerStatus\nkept\nttt\n"
                  "arx\nu\nVrelCommonLib_x64\nCOMMANDS\n[refused] LAYERONALL\n[refused] OV\n*cancel*\nlist\nall\n\n"
                  "arx\nl\n%s\nCOMMANDS\nLAYERONALL\nLoadLayerStatus\nkept\nlist\nall\n\n" % library)
        done = run_private(release, script, save="reloaded.dxf")
        self.assertEqual(done.code, 0, done.err)
        before, unloaded, reloaded = done.out.split("Group / global name / local name")[1:4]
        names = dict(registered(before))
        self.assertEqual(names["Overlap"], "OV")
        self.assertEqual(names["ExTrim"], "ExTrim")
        self.assertEqual(names["Test"], "Test")
        self.assertEqual(registered(unloaded), [])
        self.assertIn('Unknown command "LAYERONALL"', unloaded)
        self.assertIn('Unknown command "OV"', unloaded)
        self.assertRegex(unloaded, r"ProxyEntity")
        self.assertEqual(len(registered(reloaded)), 30)
        self.assertRegex(reloaded, r"OstrelDwgTable")
        self.assertNotIn("未找到所要加载的图层状态", done.out)
        self.assertNotIn("Class mismatch", done.out + done.err)
        doc = read_dxf(done.path("reloaded.dxf"))
        self.assertTrue(doc.layers.get("A").is_off())
        self.assertTrue(doc.layers.get("0").is_on())
        self.assertEqual(len(doc.modelspace().query("OSTRELDWGTABLE")), 1)


def run_standard(script, drawing, **kwargs):
    return run(script, modules=[str(RELEASE / LIBRARY)], drawing=str(drawing), **kwargs)


def new_drawing(folder, name, fill):
    """A drawing made with ezdxf: fill(doc, msp) adds the entities and gives
    back what the test needs (handles)."""
    doc = ezdxf.new("R2000")
    found = fill(doc, doc.modelspace())
    path = pathlib.Path(folder) / name
    doc.saveas(path)
    return path, found


def keep_picture(path, name):
    PICTURES.mkdir(parents=True, exist_ok=True)
    shutil.copy2(path, PICTURES / name)


def texts(doc, kind):
    return [e for e in doc.modelspace() if e.dxftype() == kind]


class SelectionAndCurveToolsTest(unittest.TestCase):
    def test_selection_curve_and_inspection_commands_from_a_script(self):
        folder = tempfile.mkdtemp(prefix="cadhost-common-tools-")

        def fill(doc, msp):
            doc.layers.add("Walls")
            h = {}
            h["a"] = msp.add_line((0, 0), (10, 0)).dxf.handle
            h["b"] = msp.add_line((2, 0), (5, 0)).dxf.handle  # lies on a
            h["arc"] = msp.add_arc((10, 5), 5, -90, 90).dxf.handle
            h["p1"] = msp.add_lwpolyline([(0, 50), (10, 50)]).dxf.handle
            h["p2"] = msp.add_lwpolyline([(30, 60), (20, 55), (10, 50)]).dxf.handle  # ends on p1's end
            h["circle"] = msp.add_circle((100, 0), 5, dxfattribs={"layer": "Walls", "color": 3}).dxf.handle
            h["x1"] = msp.add_line((200, 0), (210, 10)).dxf.handle
            h["x2"] = msp.add_line((200, 10), (210, 0)).dxf.handle
            h["rev"] = msp.add_lwpolyline([(0, 100), (5, 100), (5, 105)]).dxf.handle
            return h

        path, h = new_drawing(folder, "tools.dxf", fill)
        script = (
            "GetModelSpaceEntCount\n"
            "PrintPointCoordinate\n1,2,3\n\n"
            "GroupEnts\n#%(a)s #%(b)s #%(x1)s\n\nUnGroupEnts\n#%(b)s\n\n"
            "Overlap\nall\n\nN\n"
            "LocateEntByHandle\n[refused] FFFFF\nLocateEntByHandle\n%(a)s\n"
            "JointSelect\n\n#%(a)s\n"
            "FiterSelect\n#%(circle)s\nL\nall\n\n"
            "StatCurvesLength\n#%(a)s #%(b)s\n\n"
            "OffsetCurves\n#%(a)s #%(arc)s\n\n1\n5,-3\n5,3\n\n"
            "JoinCurve\n#%(p1)s\n#%(p2)s\n\n\n"
            "ConvertToPolyline\n#%(circle)s\n\n"
            "BreakAtIntPoint\n#%(x1)s #%(x2)s\n\n"
            "RevPolyline\n#%(rev)s\nRevPolyline\n#%(rev)s\n") % h
        done = run_standard(script, path, save="after.dxf")
        self.assertEqual(done.code, 0, done.err)
        out = done.out
        for text in ("当前图形模型空间实体数量:9", "1.000000, 2.000000, 3.000000", "成功将3个实体成组.",
                     "找到1条被覆盖的曲线", "当前图形中未找到输入句柄对应的实体.", "图元类型:LINE",
                     "所选择的曲线的总长度为: 13.000000"):
            self.assertIn(text, out)
        doc = read_dxf(done.path("after.dxf"))
        self.assertEqual(len(doc.groups), 0)
        db = doc.entitydb
        # Two offsets of the line-and-arc chain, below at 1 and above at 2.
        chains = [e for e in texts(doc, "LWPOLYLINE") if e.dxf.handle not in h.values()]
        offsets = [e for e in chains if len(e) > 2]
        self.assertEqual(len(offsets), 2)
        self.assertEqual(sorted(round(e.get_points()[0][1], 6) for e in offsets), [-1.0, 2.0])
        # p2 was reversed and appended to p1 from its second vertex.
        self.assertNotIn(h["p2"], db)
        self.assertEqual([tuple(p[:2]) for p in db[h["p1"]].get_points()], [(0, 50), (10, 50), (20, 55), (30, 60)])
        # The circle became a closed polyline of two arcs on its layer, in its colour.
        self.assertNotIn(h["circle"], db)
        rings = [e for e in chains if e.closed and len(e) == 2]
        self.assertEqual(len(rings), 1)
        self.assertEqual((decode_dxf_unicode(rings[0].dxf.layer), rings[0].dxf.color), ("Walls", 3))
        for point in rings[0].get_points():
            self.assertAlmostEqual(abs(point[4]), 1.0, places=9)
        # The crossing lines were broken into four pieces.
        self.assertNotIn(h["x1"], db)
        self.assertNotIn(h["x2"], db)
        self.assertEqual(len([e for e in texts(doc, "LINE") if e.dxf.start.x >= 200]), 4)
        # Reversed twice: the vertex order is back.
        self.assertEqual([tuple(p[:2]) for p in db[h["rev"]].get_points()], [(0, 100), (5, 100), (5, 105)])


class ExTrimTest(unittest.TestCase):
    def test_keep_inside_drawn_before_and_after(self):
        folder = tempfile.mkdtemp(prefix="cadhost-common-extrim-")

        def fill(doc, msp):
            doc.layers.add("Locked", color=1).lock()
            square = msp.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True,
                                        dxfattribs={"color": 5})
            for y in range(10, 100, 10):
                msp.add_line((-50, y), (150, y + 20), dxfattribs={"color": 1})
            msp.add_line((20, 20), (80, 30), dxfattribs={"color": 3})
            msp.add_line((-40, -40), (-10, -30), dxfattribs={"color": 3})
            msp.add_line((50, -50), (50, 150), dxfattribs={"layer": "Locked"})
            msp.add_text("文字", dxfattribs={"insert": (-40, 50), "height": 5})
            return square.dxf.handle

        path, square = new_drawing(folder, "extrim.dxf", fill)
        before = run_standard("", path, render="before.png")
        self.assertEqual(before.code, 0, before.err)
        done = run_standard("ExTrim\n#%s\nI\n" % square, path, save="after.dxf", render="after.png")
        self.assertEqual(done.code, 0, done.err)
        keep_picture(before.path("before.png"), "extrim-before.png")
        keep_picture(done.path("after.png"), "extrim-after.png")
        doc = read_dxf(done.path("after.dxf"))
        lines = texts(doc, "LINE")
        red = [e for e in lines if e.dxf.color == 1]
        # Every red line crossed the square: only its inside piece is left.
        self.assertEqual(len(red), 9)
        for line in red:
            for end in (line.dxf.start, line.dxf.end):
                self.assertTrue(-1e-6 <= end.x <= 100 + 1e-6 and -1e-6 <= end.y <= 100 + 1e-6, end)
        self.assertEqual(len([e for e in lines if e.dxf.color == 3]), 1)  # the outside one went
        self.assertEqual(len([e for e in lines if e.dxf.layer == "Locked"]), 1)
        self.assertEqual(len(texts(doc, "TEXT")), 1)
        self.assertIn(0x0000FF, png_colours(done.path("after.png")))


def quantities_fixture(doc, msp):
    """An L-shaped boundary at elevation 5 and what ListQuantities counts
    in and around it; gives the boundary's handle."""
    for name in ("H1", "H2", "H3", "L1", "BV"):
        doc.layers.add(name)
    doc.layers.add("BOFF").off()
    doc.layers.add("BFRZ").freeze()
    doc.layers.add("LOCK").lock()
    boundary = msp.add_lwpolyline([(0, 0), (100, 0), (100, 50), (50, 50), (50, 100), (0, 100)], close=True,
                                  dxfattribs={"elevation": 5})

    def hatch(layer, *loops):
        h = msp.add_hatch(dxfattribs={"layer": layer})
        for loop in loops:
            h.paths.add_polyline_path(loop, is_closed=True)

    square = lambda x0, y0, x1, y1: [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    hatch("H1", square(10, 10, 30, 30), square(15, 15, 25, 25), square(18, 18, 22, 22))  # 400 - 100 - 16
    hatch("H2", square(90, 10, 110, 30))  # half inside: 200
    hatch("H3", square(60, 60, 90, 90))  # inside the extents, outside the L: 0
    hatch("LOCK", square(5, 60, 15, 70))
    msp.add_line((0, 0), (40, 0), dxfattribs={"layer": "L1"})  # along an edge: 40, noted
    msp.add_line((40, 20), (140, 20), dxfattribs={"layer": "L1"})  # crossing: 60 inside
    msp.add_line((70, 70), (80, 80), dxfattribs={"layer": "L1"})  # outside
    msp.add_line((10, 40), (40, 40), dxfattribs={"layer": "LOCK"})
    block = doc.blocks.new("DEV")
    block.add_circle((0, 0), 1)
    for x, y, layer in ((10, 80, "BV"), (20, 80, "BOFF"), (30, 80, "BFRZ"), (0, 50, "BV"), (60, 80, "BV"),
                        (40, 80, "LOCK")):
        msp.add_blockref("DEV", (x, y), dxfattribs={"layer": layer})
    return boundary.dxf.handle


QUANTITIES = ["面积统计结果:", "H1 : 284", "H2 : 200", "H3 : 0", "", "长度统计结果:", "L1 : 100",
              "请注意, 下面的线与多段线(部分)重叠, 其长度也被统计到结果中:",
              "(1)图层: L1, 起点: (0.0000,0.0000,0.0000), 终点: (40.0000,0.0000,0.0000)", "",
              "块参照统计结果:", "DEV : 显示2个 隐藏2个 合计4个"]


class ListQuantitiesTest(unittest.TestCase):
    def test_text_file_beside_the_module_and_the_workbook(self):
        work, release = private_release(alias="")
        path, boundary = new_drawing(work / "drawings", "quantities.dxf", quantities_fixture)
        output = work / "output"
        env = dict(os.environ, CADHOST_OUTPUT=str(output))
        script = ("ListQuantities\n\n#%s\nListQuantities\nE\n#%s\n"
                  "StatCurvesLength\nw 35,15 150,25\n\nStatCurvesLength\n\n" % (boundary, boundary))
        done = run_private(release, script, drawing=str(path), save="after.dxf", env=env)
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("指定输出方式[文本文件(T)/Excel文件(E)]<文本文件(T)>:", done.out)
        self.assertIn("(2)如果您的图形中包含了二维多段线(多段线拟合之后的结果), 统计时将对其按长度为1进行采样统计长度.",
                      done.out)
        self.assertIn("所选择的曲线的总长度为: 100.000000", done.out)
        self.assertIn("所选择的曲线的总长度为: 0.000000", done.out)
        raw = (release / "ListResult.txt").read_bytes()
        self.assertEqual(raw.decode("gbk"), "\r\n".join(QUANTITIES) + "\r\n")

        import openpyxl

        books = sorted(output.glob("*.xlsx"))
        self.assertEqual(len(books), 1)
        sheet = openpyxl.load_workbook(books[0]).active
        rows = [[c if c is not None else "" for c in row] for row in sheet.iter_rows(values_only=True)]
        as_lines = [" : ".join(str(c) for c in row if c != "") for row in rows]
        # The sheet has an empty row after every section.
        self.assertEqual(as_lines, QUANTITIES[:7] + [""] + QUANTITIES[7:])
        self.assertEqual(rows[1][:2], ["H1", 284])  # the sheet takes a number's text as a number
        doc = read_dxf(done.path("after.dxf"))
        self.assertEqual(doc.entitydb[boundary].dxf.elevation, 5)

    def test_an_open_boundary_and_a_cancel_write_nothing(self):
        work, release = private_release(alias="")

        def fill(doc, msp):
            return msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)]).dxf.handle

        path, open_line = new_drawing(work / "drawings", "open.dxf", fill)
        done = run_private(release, "ListQuantities\nT\n[refused] #%s\nListQuantities\n*cancel*\n" % open_line,
                           drawing=str(path))
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("多段线必须闭合!", done.out)
        self.assertFalse((release / "ListResult.txt").exists())

    def test_a_result_file_that_cannot_be_written_is_named_with_one_separator(self):
        work, release = private_release(alias="")
        path, boundary = new_drawing(work / "drawings", "quantities.dxf", quantities_fixture)
        # A folder in the file's place: no program can write it.
        (release / "ListResult.txt").mkdir()
        done = run_private(release, "ListQuantities\nT\n[refused] #%s\n" % boundary, drawing=str(path))
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(re.findall(r"文件(.*?)已经被打开，必须关闭它之后才能继续执行!", done.out),
                         ["%s/ListResult.txt" % release.resolve()])


class CleanUpAndLinetypeDialogsTest(unittest.TestCase):
    def test_delete_xdata_clear_dictionary_and_linetype_library(self):
        work, release = private_release(alias="")

        def fill(doc, msp):
            for app in ("APP_A", "APP_B"):
                doc.appids.new(app)
            line = msp.add_line((0, 0), (10, 0))
            line.set_xdata("APP_B", [(1000, "b")])
            line.set_xdata("APP_A", [(1000, "a")])
            bare = msp.add_line((0, 10), (10, 10))
            outer = doc.rootdict.add_new_dict("OUTER")
            outer.add_new_dict("INNER")
            doc.rootdict.add_new_dict("KEEP")
            return line.dxf.handle, bare.dxf.handle

        path, (line, bare) = new_drawing(work / "drawings", "clean.dxf", fill)
        library = work / "app" / "LinetypeLib.ltb"
        library_before = library.read_bytes().decode("gbk").splitlines()
        script = ("DeleteXData\n#%s\n[dialog 210]\nexpect 250 = APP_A\npress ok\n[end]\n"
                  "DeleteXData\n#%s\n[dialog 210]\npress ok\n[message] press ok\npress cancel\n[end]\n"
                  "ClearDictionary\n[dialog 211]\ntree 252 select <Root Dictionary>/OUTER\npress 239\n"
                  "[message] press ok\npress cancel\n[end]\n"
                  "LinetypeLibrary\n[dialog 203]\ngrid 219 select 1,0\npress 227\ngrid 225 select 1,0\n"
                  "press 226\npress cancel\n[end]\n"
                  "LinetypeLibrary\n[dialog 203]\ngrid 219 select 1,0\npress 227\ngrid 225 select 1,0\n"
                  "press 226\npress ok\n[end]\n" % (line, bare))
        done = run_private(release, script, drawing=str(path), save="after.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("message box: 实体上没有扩展数据.", done.err)
        self.assertIn("确定要删除该项？", done.err)
        doc = read_dxf(done.path("after.dxf"))
        self.assertFalse(doc.entitydb[line].has_xdata("APP_A"))
        self.assertEqual(doc.entitydb[line].get_xdata("APP_B"), [(1000, "b")])
        self.assertNotIn("OUTER", doc.rootdict)
        self.assertIn("KEEP", doc.rootdict)
        first_library_name = library_before[0].split(";")[0]
        self.assertIn(first_library_name.upper(), [lt.dxf.name.upper() for lt in doc.linetypes])
        raw = library.read_bytes()
        self.assertTrue(raw.endswith(b"\r\n"))
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))
        library_after = raw.decode("gbk").splitlines()
        # The drawing's first linetype went last into the library; the
        # rest stays in its order. The first pass, closed, wrote nothing.
        self.assertEqual(library_after[:-1], library_before)
        self.assertNotIn(library_after[-1].split(";")[0].upper(), [l.split(";")[0].upper() for l in library_before])


class SingleColorAndDeveloperCommandsTest(unittest.TestCase):
    def test_single_colour_reaches_nested_blocks_once(self):
        folder = tempfile.mkdtemp(prefix="cadhost-common-colour-")

        def fill(doc, msp):
            for name in ("A", "B", "INNER", "PARTS"):
                doc.layers.add(name, color=7)
            inner = doc.blocks.new("INNERBLK")
            inner.add_line((0, 0), (1, 1), dxfattribs={"layer": "INNER", "color": 2})
            outer = doc.blocks.new("OUTERBLK")
            outer.add_circle((0, 0), 2, dxfattribs={"layer": "PARTS", "color": 4})
            outer.add_blockref("INNERBLK", (0, 0))
            outer.add_blockref("INNERBLK", (3, 0))
            ref = msp.add_blockref("OUTERBLK", (50, 50), dxfattribs={"layer": "B", "color": 1})
            line = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "A", "color": 5})
            return ref.dxf.handle, line.dxf.handle

        path, (ref, line) = new_drawing(folder, "colour.dxf", fill)
        done = run_standard("SetEntitySingleColor\n#%s\n\n256\nSetEntitySingleColor\n#%s\n\n2\n"
                            "SetEntitySingleColor\n#%s #%s\n\n3\n" % (line, line, ref, line), path,
                            save="after.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("输入的颜色必须介于1和255之间.", done.out)
        # Only the run that handled blocks regenerates the drawing.
        self.assertEqual(done.out.count("Command: Regen"), 1)
        doc = read_dxf(done.path("after.dxf"))
        # Layer 0 is involved too: the nested references lie on it.
        for name in ("A", "B", "INNER", "PARTS", "0"):
            self.assertEqual(doc.layers.get(name).color, 3, name)
        self.assertEqual(doc.entitydb[ref].dxf.color, 256)
        self.assertEqual(doc.entitydb[line].dxf.color, 256)
        for block in ("INNERBLK", "OUTERBLK"):
            for e in doc.blocks.get(block):
                if e.dxftype() != "INSERT":
                    self.assertEqual((e.dxf.layer, e.dxf.color), ("0", 256), block)

    def test_developer_commands_from_a_script(self):
        folder = tempfile.mkdtemp(prefix="cadhost-common-dev-")

        def fill(doc, msp):
            return msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)]).dxf.handle

        path, pl = new_drawing(folder, "dev.dxf", fill)
        script = ("Test\n*cancel*\nTest\n#%s\ntct\n#%s\n*cancel*\n[refused] ArxDbg\n"
                  "TestDbConnection\n[dialog 207]\npress 243\n[refused] [message] press ok\npress cancel\n[end]\n"
                  "ttt\n" % (pl, pl))
        done = run_standard(script, path, save="after.dxf", render="table.png")
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(done.out.count("注意本命令一般提供临时使用的功能，可能会随着不同版本发生变化."), 2)
        self.assertIn('未找到文件"D:\\Autodesk\\ObjectARX 2010\\samples\\database\\ARXDBG\\Release\\ArxDbg.arx".',
                      done.out)
        self.assertIn("message box", done.err)
        self.assertNotIn("数据库连接成功.", done.err)
        keep_picture(done.path("table.png"), "common-ttt-table.png")
        doc = read_dxf(done.path("after.dxf"))
        self.assertEqual([tuple(p[:2]) for p in doc.entitydb[pl].get_points()], [(10, 10), (10, 0), (0, 0)])
        self.assertIn("测试文字样式", [decode_dxf_unicode(s.dxf.name) for s in doc.styles])
        from test_table_entity import tables_of

        [table] = tables_of(done.path("after.dxf"))
        self.assertEqual((table["rows"], table["columns"], table["title_rows"], table["parts"]), (12, 5, 2, 2))
        self.assertEqual(table["border"], 0.5)
        cells = table["cells"]
        self.assertEqual((cells[3][0]["row_span"], cells[3][0]["column_span"]), (3, 1))
        self.assertEqual((cells[6][0]["row_span"], cells[6][0]["column_span"]), (3, 3))
        self.assertEqual((cells[0][4]["text"], cells[11][4]["text"]), ("表头单元格1-5", "内容单元格12-5"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
