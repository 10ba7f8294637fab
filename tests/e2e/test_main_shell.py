"""The main module in cadhost: loading after the floor-plan module, its
command table and the alias rules, unloading and loading again; the drawing
scale of every drawing (at load, for new drawings, the dialog and the status
bar pane); the about box; the BXF export of the sample plan with what the
floor-plan module draws on it; the developer commands; engineering
quantities on entities; the pieces that only a test module reaches (the
feeder-line jig, the menu switch, dialog 336)."""

import os
import pathlib
import re
import shutil
import tempfile
import unittest

import ezdxf

from e2e_support import CADHOST, own_path, read_dxf, run, run_staged

RELEASE = pathlib.Path(CADHOST).parent
APP = RELEASE.parent
SAMPLE = APP / "Samples" / "office" / "1F.dxf"
MAIN_MODULE = "OstrelWeakCurrent_x64"
PLAN_MODULE = "OstrelWeakCurrentPlane_x64"
MODULE_ORDER = ["VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64", PLAN_MODULE, MAIN_MODULE]
PROBE = os.environ.get("MAIN_SHELL_PROBE", "")
ALIAS_ROWS = ["SetDwgScale", "WeakCurrentOption", "CalculateLinkCable", "ListWcQuantities", "FASJKSBFPB", "AboutWeakCurrent", "ExportToBxf", "WemTest"]
ALIAS_ROWS += ["ListDeviceTypes", "UpdateGCSLB", "DeviceLegendTable", "UpdateDeviceLegendTable", "Sbclb", "DingEList"]
ALIAS_ROWS += ["ImportTable", "ExportTable", "ExtractTextTable"]
ALIAS_ROWS += ["MergeTable", "MultiDwgMergeTable", "SplitTable", "UnitTransform"]
FIXED = {"TEST": "TEST", "QonTest": "qnt", "ShowPavrixInfo": "show"}
# The topology commands.
ALIAS_ROWS += ["LabelCables", "CheckIntPoint", "DefineUserNode", "CheckCapacity"]
FIXED.update({"2dTopologyMap": "2dtmap", "3dTopologyMap": "tmap"})
# Projects, BIM and the plain copy.
ALIAS_ROWS += ["ViewProject", "SaveAsCommonDwg", "BIMOutput"]
FIXED.update({"NewProject": "newp", "LoadProject": "loadp"})
# System-drawing templates.
ALIAS_ROWS += ["SysDwgTemplateManage", "InsertSysDwgTemplate"]
# Clock drawings.
ALIAS_ROWS += ["DiTieShiZhongSystemDrawing", "GuoTieShiZhongSystemDrawing"]
# The rail-transit system drawings.
ALIAS_ROWS += ["SubwayAFCWLSystemDrawing"]
# Going between plan devices and system drawings.
ALIAS_ROWS += ["PosDevBetweenPlaneSystemGraph"]
# The railway enquiry, help-point, integrated-display and AFC power drawings.
ALIAS_ROWS += ["GuoTieChaXunSystemDrawing", "GuoTieQiuZhuSystemDrawing", "ZongHeXianShiSystemDrawing",
               "SubwayAFCGDSystemDrawing"]
# The building-automation commands.
ALIAS_ROWS += ["BasMkxPeiZhi", "CheckBasDeviceLink", "BASSystemDrawing", "BASDeviceInterfaceSTAT", "BasExportToExcel"]
ALIAS_ROWS += ["BASMkxConfigTable", "BasMkxJHPXB", "BasMkxPXJHB", "BasMkxJhpxt"]
# The fire-alarm commands.
ALIAS_ROWS += ["DZMKConfig", "FasMkDeviceDiDoConfig", "FASSystemDrawing", "FASMKXPXJHT", "FasMkxPXJHB"]
# Broadcast drawings.
ALIAS_ROWS += ["SubwayGuangBoSystemDrawing", "RailwayGuangBoSystemDrawing"]
# Structured-cabling and service-telephone drawings.
ALIAS_ROWS += ["SubwayPDSSystemDrawing", "GongWuZhuanYongDiangHuaSystemDrawing", "RailwayPDSSystemDrawing"]
# Access-control drawings.
ALIAS_ROWS += ["SubwayMenJinSystemDrawing", "RailwayMenJinSystemDrawing"]
# The railway intrusion-alarm drawing.
ALIAS_ROWS += ["RailwayRuQinBaoJingSystemDrawing"]
# The standard system drawing.
ALIAS_ROWS += ["StandardSystemDrawing"]
# The plane-to-system drawing.
FIXED.update({"PlaneToSystem": "aaa"})
# The metro video, ticketing and railway video drawings.
ALIAS_ROWS += ["SPJKSubwaySystemDrawing", "PiaoWuSystemDrawing", "ShiPinJianKongSystemDrawing"]
ALIAS_ROWS += ["SPJKSubwaySystemDrawing"]
# The screen-merge dialog of the integrated display drawing.
ALIAS_ROWS += ["wcttt", "ZHXSSubwaySystemDrawing"]
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))


def scratch_app(files=None, folders=()):
    """An application folder of the test's own: the staged modules linked
    into its Sys18, the staged folders named beside it (linked, the database
    and the samples copied), and the given files (name: bytes)."""
    app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-main-app-"))
    release = app / "Sys18"
    release.mkdir()
    for module in RELEASE.glob("*.so"):
        (release / module.name).symlink_to(module)
    for folder in folders:
        # The project database is written to (devices placed, links cleaned up), and a drawing
        # opened gets a lock note beside it: copies of their own.
        if folder in ("Database", "Samples"):
            shutil.copytree(APP / folder, app / folder)
        else:
            (app / folder).symlink_to(APP / folder)
    (app / "Output").mkdir()
    # The shared library's names as shipped: its Test goes by CLTEST, leaving TEST to this module.
    shutil.copy2(APP / "CommandAliasCD.ini", app)
    for name, data in (files or {}).items():
        (app / name).write_bytes(data)
    return app


def run_main(script, app, drawing=SAMPLE, save=None, extra=()):
    release = app / "Sys18"
    return run(script, modules=[str(release / (m + ".so")) for m in MODULE_ORDER] + list(extra),
               drawing=str(drawing) if drawing else None, save=save, workdir=release)


def main_commands(out):
    """Each COMMANDS listing's rows of the main module: global -> local."""
    return [dict(re.findall(r"^OstrelWeakCurrent  (\S+)  (\S*)$", block.split("Command:")[0], re.M))
            for block in out.split("Group / global name / local name")[1:]]


def drawing_scale(path):
    """The drawing-scale record (information, label) of a saved drawing, or
    None; read with ezdxf's plain reader."""
    doc = read_dxf(path)
    if "DWG_SCALE" not in doc.rootdict:
        return None
    return tuple(tag.value for tag in doc.rootdict["DWG_SCALE"]["DwgScale"].tags if tag.code == 90)


def ini_text(app):
    path = app / "OstrelWeakCurrent.ini"
    return path.read_bytes().decode("gbk") if path.exists() else ""


def message_boxes(err):
    """The texts of the message boxes shown ("message box: text", or with
    a style and a title "message box (warning) "title": text")."""
    return re.findall(r'^ui: message box(?: \([^)]*\))?(?: "[^"]*")?: (.*)$', err, re.M)


def ok(test, result):
    test.assertEqual(result.code, 0, result.err[-3000:])
    test.assertNotIn("ui: error", result.err)
    test.assertNotIn("Unknown command", result.out)


class LoadingTest(unittest.TestCase):
    def test_staged_module_loads_after_the_floor_plan_module_and_lists_its_bound_commands(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-main-"))
        (work / "run.scr").write_text("COMMANDS\nARX\n?\n", encoding="utf-8")
        done = run_staged("--script", work / "run.scr")
        out = done.stdout.decode("utf-8")
        self.assertEqual(done.returncode, 0, done.stderr.decode("utf-8", "replace"))
        staged = (RELEASE / "acad.rx").read_text(encoding="utf-8").split()
        self.assertLess(staged.index(PLAN_MODULE + ".so"), staged.index(MAIN_MODULE + ".so"))
        self.assertEqual(out.split("Loaded modules:")[1].split("Command:")[0].split(), staged)
        aliases = dict(re.findall(r"^(\w+)=(.*?)\r?$", (APP / "CommandAlias.ini").read_bytes().decode("gbk"), re.M))
        [listed] = main_commands(out)
        expected = dict(FIXED, **{name: aliases.get(name, name) for name in ALIAS_ROWS})
        self.assertEqual(listed, expected)
        self.assertEqual(listed["SetDwgScale"], "HTBL")  # the staged file names it

    def test_alias_rules(self):
        # Without the file every row keeps its global name, and it is made empty.
        app = scratch_app()
        done = run_main("COMMANDS\n", app)
        ok(self, done)
        self.assertEqual((app / "CommandAlias.ini").read_bytes(), b"")
        self.assertEqual(main_commands(done.out), [dict(FIXED, **{n: n for n in ALIAS_ROWS})])

        ini = ("[OstrelWeakCurrent]\r\nSetDwgScale=BL\r\nWeakCurrentOption=BL\r\nExportToBxf=ChangeView\r\n"
               "QonTest=QQ\r\nShowPavrixInfo=SPI\r\nWemTest=wt\r\nAboutWeakCurrent=NotExist\r\n")
        app = scratch_app({"CommandAlias.ini": ini.encode("gbk")})
        done = run_main("COMMANDS\nBL\n[dialog 201]\npress cancel\n[end]\nwt\n[refused] zz\nshow\nshow\n", app)
        ok(self, done)
        [listed] = main_commands(done.out)
        self.assertEqual(listed, dict(FIXED, **{n: n for n in ALIAS_ROWS}) | {
            "TEST": "TEST", "QonTest": "qnt", "ShowPavrixInfo": "show",  # fixed names ignore the file
            "SetDwgScale": "BL",
            "WeakCurrentOption": "WeakCurrentOption",  # BL was taken: the global name
            "ExportToBxf": "ExportToBxf",              # the floor-plan module's ChangeView holds that name
            "CalculateLinkCable": "CalculateLinkCable",
            "ListWcQuantities": "ListWcQuantities",
            **{n: n for n in ["ListDeviceTypes", "UpdateGCSLB", "DeviceLegendTable", "UpdateDeviceLegendTable",
                              "Sbclb", "DingEList"]},
            "FASJKSBFPB": "FASJKSBFPB", "AboutWeakCurrent": "AboutWeakCurrent", "WemTest": "wt",
            "NewProject": "newp", "LoadProject": "loadp", "ViewProject": "ViewProject",
            "SaveAsCommonDwg": "SaveAsCommonDwg", "BIMOutput": "BIMOutput",
            "ImportTable": "ImportTable", "ExportTable": "ExportTable", "ExtractTextTable": "ExtractTextTable",
            **{n: n for n in ("MergeTable", "MultiDwgMergeTable", "SplitTable", "UnitTransform")}})
        self.assertIn("未找到句柄为zz的实体.", done.out)
        shown = done.out.index("打开自动敷设过程信息的显示.")
        self.assertGreater(done.out.index("关闭自动敷设过程信息的显示."), shown)

    def test_unloading_leaves_nothing_and_loading_again_brings_it_all_back(self):
        app = scratch_app()
        module = app / "Sys18" / (MAIN_MODULE + ".so")
        script = ("ARX\nU\n%s\nCOMMANDS\n[refused] [pane] 0 click\nNEW\n\nSAVEAS\nafter-unload.dxf\n[refused] qnt\n"
                  "ARX\nL\n%s\nCOMMANDS\n[pane] 0 click\n[menu] 1:500\nSAVEAS\nreloaded.dxf\n"
                  "NEW\n\nSAVEAS\nnew-after-reload.dxf\n" % (MAIN_MODULE, module))
        done = run_main(script, app, drawing=None)
        self.assertEqual(done.code, 0, done.err)
        self.assertIn(MAIN_MODULE + " unloaded.", done.out)
        self.assertIn('Unknown command "qnt"', done.out)
        before, after = main_commands(done.out)
        self.assertEqual(before, {})
        self.assertEqual(after, dict(FIXED, **{n: n for n in ALIAS_ROWS}))
        # No pane and no reactor were left: the new drawing got no scale and
        # the click found nothing; after loading again every drawing has its pane.
        self.assertEqual(re.findall(r"ui: refused as expected: (.*)", done.err),
                         ["line 5: [pane] 0 click: no pane action 0 click"])
        self.assertNotIn("ui: error", done.err)
        self.assertIsNone(drawing_scale(done.path("after-unload.dxf")))
        self.assertEqual(drawing_scale(done.path("reloaded.dxf")), (500, 100))
        self.assertEqual(drawing_scale(done.path("new-after-reload.dxf")), (1, 100))


class DrawingScaleTest(unittest.TestCase):
    def test_the_drawing_at_load_gets_1_100_and_new_drawings_the_settings(self):
        app = scratch_app({"OstrelWeakCurrent.ini": b"[SetDwgScaleDlg]\r\nInfoDwgScale=5\r\nLabelDwgScale=200\r\n"})
        script = ("SAVEAS\nfirst.dxf\nNEW\n\nSAVEAS\nsecond.dxf\n"
                  "SetDwgScale\n[dialog 201]\nexpect 241 = 5\nexpect 217 = 200\n"
                  "set 241 = 0\npress ok\n[message] press ok\nset 241 = 100001\npress ok\n[message] press ok\n"
                  "set 241 = 1\nset 217 = 0\npress ok\n[message] press ok\nset 217 = 100001\npress ok\n"
                  "[message] press ok\nset 217 = 100000\npress ok\n[end]\nSAVEAS\nsecond-set.dxf\n"
                  "NEW\n\nSAVEAS\nthird.dxf\n"
                  "[pane] 0 click\n[menu] 1:200\n"
                  "[pane] 0 click\n[menu] 输入比例\n[dialog 201]\nexpect 241 = 1\nexpect 217 = 100\n"
                  "set 241 = 250\npress ok\n[end]\nSAVEAS\nthird-pane.dxf\n"
                  "SetDwgScale\n[dialog 201]\nexpect 241 = 250\nexpect 217 = 100000\npress cancel\n[end]\n")
        done = run_main(script, app, drawing=None)
        ok(self, done)
        self.assertEqual(drawing_scale(done.path("first.dxf")), (1, 100), "at load, whatever the settings say")
        self.assertEqual(drawing_scale(done.path("second.dxf")), (5, 200))
        self.assertEqual(drawing_scale(done.path("second-set.dxf")), (1, 100000))
        self.assertEqual(drawing_scale(done.path("third.dxf")), (1, 100000), "the dialog's values for new drawings")
        self.assertEqual(drawing_scale(done.path("third-pane.dxf")), (250, 100000))
        self.assertIn("InfoDwgScale=1\r\nLabelDwgScale=100000", ini_text(app), "the pane's dialog keeps the settings")
        refusals = message_boxes(done.err)
        self.assertEqual(refusals, ["请输入一个介于 1 和 100000 之间的整数。"] * 4)

    def test_a_drawing_opened_with_a_record_keeps_it(self):
        app = scratch_app({"OstrelWeakCurrent.ini": b"[SetDwgScaleDlg]\r\nInfoDwgScale=5\r\nLabelDwgScale=200\r\n"})
        doc = ezdxf.new()
        doc.saveas(app / "plain.dxf")
        done = run_main("OPEN\n%s\nSAVEAS\nopened.dxf\nOPEN\n%s\nSAVEAS\nsample.dxf\n"
                        % (app / "plain.dxf", own_path(SAMPLE)), app, drawing=None)
        ok(self, done)
        self.assertEqual(drawing_scale(done.path("opened.dxf")), (5, 200))
        self.assertEqual(drawing_scale(done.path("sample.dxf")), (1, 100))


class AboutTest(unittest.TestCase):
    def test_the_about_box_shows_the_version_file(self):
        app = scratch_app({"version.ini": "[Version]\r\nDateVersion=2026-12-14 测试版\r\n".encode("gbk")})
        done = run_main("AboutWeakCurrent\n[dialog 248]\nexpect caption = 关于弱电辅助设计系统\n"
                        "expect 429 = 2026-12-14 测试版\npress ok\n[end]\n", app)
        ok(self, done)
        app = scratch_app()
        done = run_main("AboutWeakCurrent\n[dialog 248]\nexpect 429 = 无法找到版本定义信息\npress ok\n[end]\n", app)
        ok(self, done)
        self.assertEqual((app / "version.ini").read_bytes(), b"", "made empty at load")


class SampleDrawingTest(unittest.TestCase):
    """The sample plan with trays, fittings, a conduit and devices drawn by the
    floor-plan module, exported to BXF; the developer commands on it."""

    @classmethod
    def setUpClass(cls):
        cls.app = scratch_app(folders=("Database", "Block", "Template", "Config"))
        (cls.app / "OstrelWeakCurrent.ini").write_bytes(
            "[BridgeDlg]\r\nBridgeCount=1\r\nAutoAddLink=1\r\nHorAlignment=1\r\nVerAlignment=0\r\n"
            "BridgeInfo1=槽式桥架200*100,200*100,3.0,无,0.4\r\n".encode("gbk"))
        y = 8400
        draw = lambda points: "DrawBridge\n" + "".join("%d,%d\n" % p for p in points) + "\n"
        script = (draw([(1000, y), (5000, y), (5000, 11000)])
                  + draw([(20000, 6000), (20000, 11000)]) + draw([(16000, y), (20000, y)])
                  + draw([(26000, 6000), (26000, 11000)]) + draw([(24000, y), (28000, y)])
                  + "FreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\n[end]\n1500,1000\n5500,1000\n5500,3000\n\n"
                  "InsertDevice\n[dialog 242]\ntree 472 select 所有分类/火灾自动报警系统/火灾探测器/感烟探测器\n"
                  "click 1024\npress ok\n[end]\n3600,4000\n10800,4000\n\n")
        cls.drawn = run_main(script, cls.app, save="drawn.dxf")
        cls.plan = cls.drawn.path("drawn.dxf")

    def test_the_plan_was_drawn(self):
        ok(self, self.drawn)

    def test_bxf_of_the_sample_plan_holds_every_kind_with_its_field_count(self):
        bxf = self.app / "Output" / "1F.bxf"
        done = run_main("ExportToBxf\nall\n\n0,0\n一层\n[file] %s\n" % bxf, self.app, drawing=self.plan)
        ok(self, done)
        raw = bxf.read_bytes()
        self.assertTrue(raw.endswith(b"\r\n"))
        lines = raw.decode("gbk").split("\r\n")[:-1]
        self.assertEqual(lines[0], "BasePoint,一层,0.0000,0.0000,0.0000")
        counts = {"Bridge": 13, "Elbow": 14, "Tee": 18, "Cross": 22, "CablePipe": 9, "Device": 7}
        seen = {}
        for line in lines[1:]:
            fields = line.split(",")
            self.assertEqual(len(fields), counts[fields[0]], line)
            seen[fields[0]] = seen.get(fields[0], 0) + 1
        self.assertEqual(set(seen), set(counts))
        self.assertEqual(seen["CablePipe"], 2)
        self.assertEqual(seen["Device"], 2)
        self.assertEqual(done.out.count("当前防护管没有管径!"), 1)
        # The sample plan's scale record has the information scale 1: positions stay in drawing units.
        self.assertTrue(any(l.startswith("Device,") and ",3600.0000,4000.0000,0.0000" in l for l in lines), lines)

    def test_qontest_outlines_a_cross_but_refuses_a_tee(self):
        plan = read_dxf(self.plan)
        tee = plan.modelspace().query("OSTRELTEE")[0].dxf.handle
        cross = plan.modelspace().query("OSTRELCROSS")[0].dxf.handle
        before = len(plan.modelspace().query("LWPOLYLINE"))
        done = run_main("qnt\n#%s\n#%s\nqnt\n*cancel*\n" % (tee, cross), self.app, drawing=self.plan,
                        save="outlined.dxf")
        ok(self, done)
        self.assertIn("选择的实体类型不合要求, 请再次选择", done.out)
        polylines = read_dxf(done.path("outlined.dxf")).modelspace().query("LWPOLYLINE")
        self.assertEqual(len(polylines), before + 1)
        self.assertTrue(polylines[-1].closed)

    def test_wemtest_centres_the_view_on_a_model_space_entity_found_by_its_handle(self):
        plan = read_dxf(self.plan)
        line = plan.modelspace().query("LINE")[0]
        inside_block = next(e for b in plan.blocks if b.name == "_AXISO" for e in b)
        # A handle of nothing, or none at all, is refused.
        script = ("WemTest\n%s\nWemTest\n[refused] %s\nWemTest\n[refused]\n"
                  % (line.dxf.handle.lower(), inside_block.dxf.handle))
        done = run_main(script, self.app, drawing=self.plan, save="found.dxf")
        ok(self, done)
        self.assertEqual(re.findall(r"未找到句柄为(.*?)的实体\.", done.out), [inside_block.dxf.handle, ""])
        centre = read_dxf(done.path("found.dxf")).viewports.get("*Active")[0].dxf.center
        middle = (line.dxf.start + line.dxf.end) / 2
        self.assertAlmostEqual(centre[0], middle.x, places=6)
        self.assertAlmostEqual(centre[1], middle.y, places=6)


class EngineeringQuantityTest(unittest.TestCase):
    def test_set_entity_gcsl_on_a_block_reference_and_a_polyline(self):
        app = scratch_app()
        plan = read_dxf(SAMPLE)
        bubble = plan.modelspace().query("INSERT")[0]
        room = "12D"
        script = ("SetEntityGcsl\n#%s\n[dialog 337]\nexpect caption = 图块工程数量\nexpect 247 1,1 = %s\n"
                  "expect 247 1,3 = 个\nexpect 247 1,4 = 1\nexpect 247 1,6 = PDS\nexpect 247 1,7 = 设备\npress ok\n"
                  "[end]\n"
                  "SetEntityGcsl\n#%s\n[dialog 337]\nexpect 247 1,1 = 设备名称\ngrid 247 edit 1,4 = 0.5\n"
                  "grid 247 edit 1,2 = RVS-2*1.5\npress 372\ngrid 247 edit 2,1 = 线缆\ngrid 247 edit 2,3 = 米\n"
                  "grid 247 edit 2,6 = 广播\ngrid 247 edit 2,7 = 线缆\npress ok\n[end]\n"
                  "SetEntityGcsl\n#%s\n[dialog 337]\nexpect 247 1,4 = 0.5\nexpect 247 2,1 = 线缆\npress cancel\n"
                  "[end]\n" % (bubble.dxf.handle, bubble.dxf.name, room, room))
        done = run_main(script, app, save="quantities.dxf")
        ok(self, done)
        saved = read_dxf(done.path("quantities.dxf"))
        groups = lambda handle: [(code, value) for code, value in saved.entitydb[handle].get_xdata("Gcsl_App")]
        self.assertEqual(groups(bubble.dxf.handle), [
            (1070, 2), (1071, 1), (1000, bubble.dxf.name), (1000, ""), (1000, "个"), (1000, ""), (1040, 1.0),
            (1000, "PDS"), (1000, "设备")])
        self.assertEqual(groups(room), [
            (1070, 2), (1071, 2), (1000, "设备名称"), (1000, "RVS-2*1.5"), (1000, "个"), (1000, ""), (1040, 0.5),
            (1000, "PDS"), (1000, "设备"), (1000, "线缆"), (1000, "RVS-2*1.5"), (1000, "米"), (1000, ""),
            (1040, 0.5), (1000, "广播"), (1000, "线缆")])

        # Every line deleted: a record of none, which opens as an empty grid.
        done = run_main("SetEntityGcsl\n#%s\n[dialog 337]\ngrid 247 select 1,1\npress 373\n[message] press yes\n"
                        "press ok\n[end]\nSetEntityGcsl\n#%s\n[dialog 337]\nexpect 247 0,1 = 工程名称\n"
                        "press 372\nexpect 247 1,1 = %s\npress cancel\n[end]\n"
                        % (bubble.dxf.handle, bubble.dxf.handle, bubble.dxf.name), app,
                        drawing=done.path("quantities.dxf"), save="emptied.dxf")
        ok(self, done)
        emptied = read_dxf(done.path("emptied.dxf"))
        self.assertEqual(list(emptied.entitydb[bubble.dxf.handle].get_xdata("Gcsl_App")), [(1070, 2), (1071, 0)])


class SampleScriptTest(unittest.TestCase):
    def test_the_sample_script_runs_on_the_sample_plan(self):
        from e2e_support import SOURCE_DIR
        app = scratch_app(folders=("Database", "Block", "Template", "Config", "Samples"))
        done = run_main((SOURCE_DIR / "samples" / "main-module.scr").read_text(encoding="utf-8"), app,
                        drawing=None, save="main-module.dxf")
        ok(self, done)
        self.assertEqual(drawing_scale(done.path("main-module.dxf")), (100, 100))
        settings = ini_text(app)
        self.assertIn("dimensionTextHeight=3.00", settings)
        self.assertIn("SubSystemSequence=广播;监控;通信", settings)
        lines = (app / "Output" / "1F.bxf").read_bytes().decode("gbk").split("\r\n")[:-1]
        self.assertEqual(lines[0], "BasePoint,一层,0.0000,0.0000,0.0000")
        self.assertEqual({line.split(",")[0] for line in lines[1:]},
                         {"Bridge", "Elbow", "Tee", "CablePipe", "Device"})
        room = read_dxf(done.path("main-module.dxf")).entitydb["12D"]
        self.assertEqual([value for code, value in room.get_xdata("Gcsl_App") if code == 1000][0], "信息插座")


@unittest.skipUnless(PROBE, "the main shell probe module is not built")
class TestModulePiecesTest(unittest.TestCase):
    """The feeder-line jig, the menu switch, the loaded-module test and dialog 336 through the probe,
    loaded from a folder of the test's own (its switch file lies beside it)."""

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-main-probe-"))
        self.probe = self.folder / "MainShellProbe.so"
        self.probe.symlink_to(PROBE)
        self.app = scratch_app()

    def probe_run(self, script, save=None):
        return run_main(script, self.app, drawing=None, save=save, extra=[str(self.probe)])

    def test_the_crossing_segment_follows_the_cursor_between_the_ends(self):
        cases = [  # start, end, direction, cursor moves, pick -> corners
            ("0,0", "100,50", 1, ["30,20", "30,80"], "30,25", "0,25 100,25"),
            ("0,0", "100,50", 1, ["30,20"], "30,80", "0,50 100,50"),     # past the end: an L
            ("0,0", "100,50", 1, [], "30,-10", "0,0 100,0"),             # before the start
            ("0,50", "100,0", 1, ["10,60"], "10,60", "0,50 100,50"),     # ends the other way round
            ("0,0", "100,0", 1, ["50,-30"], "50,-30", "0,-30 100,-30"),  # level ends: a U
            ("0,0", "100,50", 0, ["40,90"], "40,90", "40,0 40,50"),      # a vertical crossing segment
            ("0,0", "100,50", 0, [], "140,10", "100,0 100,50"),
        ]
        script = "".join("FEEDERLINE\n%s\n%s\n%d\n%s%s\n" % (s, e, d, "".join("hover %s\n" % h for h in hovers), p)
                         for s, e, d, hovers, p, _ in cases)
        script += "FEEDERLINE\n0,0\n100,50\n1\nhover 30,20\n*cancel*\n"
        done = self.probe_run(script, save="feeder.dxf")
        ok(self, done)
        found = re.findall(r"\[mainshell\] feeder (.*)", done.out)
        self.assertEqual(found, ["%s" % c[5] for c in cases] + ["cancelled, corners -1,-1 -1,-1"])
        self.assertEqual(len(read_dxf(done.path("feeder.dxf")).modelspace().query("LWPOLYLINE")), 0)

    def test_the_menu_switch_beside_the_module(self):
        done = self.probe_run("ADDMENUCONFIG\n")
        ok(self, done)
        self.assertIn("[mainshell] add menu 0 before load, 0 after", done.out)
        self.assertEqual((self.folder / "Tessivor.dat").read_bytes(), b"")
        (self.folder / "Tessivor.dat").write_bytes(b"[Tessivor]\r\nTessivor=1\r\n")
        done = self.probe_run("ADDMENUCONFIG\n")
        self.assertIn("[mainshell] add menu 0 before load, 1 after", done.out)

    def test_the_loaded_module_test_ignores_letter_case(self):
        done = self.probe_run("ISLOADED\nostrelweakcurrentplane_X64.so\nISLOADED\nOstrelWeakCurrentPlane_x64\n"
                              "ISLOADED\nMainShellProbe.so\n")
        ok(self, done)
        self.assertEqual(re.findall(r"\[mainshell\] loaded (.*)", done.out),
                         ["ostrelweakcurrentplane_X64.so 1", "OstrelWeakCurrentPlane_x64 0", "MainShellProbe.so 1"])

    def test_dialog_336_takes_the_rows_back_and_stops_at_a_row_without_quantity(self):
        done = self.probe_run("MENJINGCSL\n[dialog 336]\nexpect caption = 地铁门禁工程数量\nexpect 247 0,4 = 数量\n"
                              "expect 247 1,4 = 2\nexpect 247 2,4 = 12.5\ngrid 247 edit 1,1 = 读卡器A\n"
                              "grid 247 edit 1,5 = 门口\ngrid 247 edit 2,1 = 线缆B\ngrid 247 edit 2,4 = abc\n"
                              "press ok\n[message] press ok\npress cancel\n[end]\n"
                              "MENJINGCSL\n[dialog 336]\ngrid 247 edit 2,4 = 3\ngrid 247 edit 2,2 = RVV\npress ok\n"
                              "[end]\n")
        ok(self, done)
        self.assertIn("请输入有效的数量.", message_boxes(done.err))
        runs = done.out.split("[mainshell] menjin ")[1:]
        self.assertEqual(re.findall(r"\[mainshell\] line (.*)", runs[0]),
                         ["读卡器A||个|2|门口|门禁|设备", "线缆B||米|12.5|||"])
        self.assertTrue(runs[0].startswith("cancel"))
        self.assertTrue(runs[1].startswith("ok"))
        self.assertEqual(re.findall(r"\[mainshell\] line (.*)", runs[1]),
                         ["读卡器||个|2||门禁|设备", "门禁线缆|RVV|米|3|||"])


if __name__ == "__main__":
    unittest.main()
