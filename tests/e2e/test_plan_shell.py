"""The floor-plan module's shell in cadhost, on the sample plan: loading
after the entity modules, its commands and their local names, the side
panel, the main window's title, unloading and loading again; the layer
manager, the view switch, single colours, linetype scales and curve
statistics from scripts."""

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
PLAN_MODULE = "OstrelWeakCurrentPlane_x64"
MODULE_ORDER = ["VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64", PLAN_MODULE]
BOUND = ["ChangeView", "LayerManage", "BRIDGEPARTUPDOWN", "SetEntitySingleColor", "SetEntLinetypeScale",
         "WcStatCurvesLength"]
# Runs in scratch folders find the modules' dialogs in the staged resources.
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))


def scratch_app(files=None):
    """An application folder of the test's own: the staged modules linked
    into its Sys18, and the given files (name: bytes) beside it."""
    app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-plan-app-"))
    release = app / "Sys18"
    release.mkdir()
    for module in RELEASE.glob("*.so"):
        (release / module.name).symlink_to(module)
    # The shared library's names as shipped: its SetEntitySingleColor goes
    # by STDS, leaving the global name to this module.
    (app / "CommandAliasCD.ini").symlink_to(APP / "CommandAliasCD.ini")
    for name, data in (files or {}).items():
        (app / name).write_bytes(data)
    return app


def run_plan(script, app, drawing=SAMPLE, save=None):
    release = app / "Sys18"
    return run(script, modules=[str(release / (m + ".so")) for m in MODULE_ORDER], drawing=str(drawing),
               save=save)


def plan_commands(out):
    """The shell's rows of each COMMANDS listing: global name -> local name
    (the rows other folders bind are their tests' concern)."""
    listings = []
    for block in out.split("Group / global name / local name")[1:]:
        rows = re.findall(r"^OSTRELPLANE  (\S+)  (\S*)$", block.split("Command:")[0], re.M)
        listings.append({name: local for name, local in rows if name in BOUND})
    return listings


class PlanShellTest(unittest.TestCase):
    def test_staged_module_loads_after_the_entity_modules_and_names_its_commands(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-plan-"))
        (work / "run.scr").write_text("COMMANDS\nARX\n?\nBRGPRTUD\n", encoding="utf-8")
        done = run_staged("--script", work / "run.scr", own_path(SAMPLE))
        out, err = done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")
        self.assertEqual(done.returncode, 0, err)
        staged = (RELEASE / "acad.rx").read_text(encoding="utf-8").split()
        self.assertLess(staged.index("OstrelWeakCurrentDB_x64.so"), staged.index(PLAN_MODULE + ".so"))
        self.assertEqual(out.split("Loaded modules:")[1].split("Command:")[0].split(), staged)

        aliases = dict(re.findall(r"^(\w+)=(.*?)\r?$", (APP / "CommandAlias.ini").read_bytes().decode("gbk"), re.M))
        [listed] = plan_commands(out)
        self.assertLessEqual(set(BOUND), set(listed))
        for name, local in listed.items():
            self.assertEqual(local, "BRGPRTUD" if name == "BRIDGEPARTUPDOWN" else aliases.get(name, name), name)
        self.assertEqual(listed["LayerManage"], "TCSZ")  # the staged file names it
        self.assertNotIn("Unknown command", out)
        # The application's icon file is there: the frame takes the title.
        self.assertIn("ui: frame title: 澜图工坊2015", err)

    def test_without_alias_file_or_icon_every_command_keeps_its_global_name(self):
        app = scratch_app()
        done = run_plan("COMMANDS\n", app)
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual((app / "CommandAlias.ini").read_bytes(), b"")
        [listed] = plan_commands(done.out)
        self.assertLessEqual(set(BOUND), set(listed))
        for name, local in listed.items():
            self.assertEqual(local, "BRGPRTUD" if name == "BRIDGEPARTUPDOWN" else name)
        self.assertNotIn("frame title", done.err)

    def test_alias_rules(self):
        ini = ("[OstrelWeakCurrent]\r\nChangeView=ST\r\nLayerManage=ST\r\nWcStatCurvesLength=NotExist\r\n"
               "SetEntLinetypeScale=\r\nBRIDGEPARTUPDOWN=QQ\r\nSetEntitySingleColor=DYS\r\n")
        app = scratch_app({"CommandAlias.ini": ini.encode("gbk")})
        done = run_plan("COMMANDS\nST\n[dialog 214]\n[end]\nDYS\n*cancel*\n", app)
        self.assertEqual(done.code, 0, done.err)
        [listed] = plan_commands(done.out)
        self.assertEqual({name: listed.get(name) for name in BOUND}, {
            "ChangeView": "ST",
            "LayerManage": None,                     # the later of two equal aliases is refused
            "WcStatCurvesLength": "WcStatCurvesLength",  # "NotExist" counts as missing
            "BRIDGEPARTUPDOWN": "BRGPRTUD",          # fixed local names ignore the file
            "SetEntitySingleColor": "DYS",
            "SetEntLinetypeScale": "SetEntLinetypeScale",  # an empty value: the host takes the global name
        })
        self.assertIn("dialog 214 (CChangeViewDlg)", done.err)
        self.assertIn("选择实体, 以获得所要修改颜色的图层:", done.out)

    def test_unloading_leaves_nothing_and_loading_again_brings_it_all_back(self):
        app = scratch_app()
        module = app / "Sys18" / (PLAN_MODULE + ".so")
        block = ezdxf.readfile(str(SAMPLE)).modelspace().query("INSERT")[0].dxf.handle
        script = ("ChangeView\n[panel 系统关系] hide\ndblclick #%s\n"
                  "ARX\nU\n%s\nCOMMANDS\n[refused] BRGPRTUD\n[refused] [panel 系统关系] show\ndblclick #%s\nNEW\n\n"
                  "[refused] [panel 系统关系] show\n"
                  "ARX\nL\n%s\nCOMMANDS\n[panel 系统关系] hide\nNEW\n\n[panel 系统关系] hide\nChangeView\n"
                  % (block, PLAN_MODULE, block, module))
        done = run_plan(script, app)
        self.assertEqual(done.code, 0, done.err)
        self.assertIn(PLAN_MODULE + " unloaded.", done.out)
        self.assertIn('Unknown command "BRGPRTUD"', done.out)
        before, after = plan_commands(done.out)
        self.assertEqual(before, {})
        self.assertLessEqual(set(BOUND), set(after))
        # Neither the panel nor the reactor that would bring it back with a
        # new drawing is left; both come back with the module.
        self.assertEqual(done.err.count("show: no panel 系统关系"), 2, done.err)
        self.assertEqual(done.err.count("ui: refused as expected"), 2, done.err)
        self.assertNotIn("ui: error", done.err)
        # Block references answer a double click only while the module is there.
        self.assertEqual(done.err.count("ui: message box: 未实现"), 1, done.err)
        # The view switch went with the module and is made anew.
        self.assertEqual(done.err.count("dialog 214 (CChangeViewDlg) \"视图切换\" opened (modeless)"), 2, done.err)

    def test_closing_the_last_drawing_takes_the_windows_and_a_new_one_shows_the_panel_again(self):
        app = scratch_app()
        script = ("ChangeView\nNEW\n\nCLOSE\n[panel 系统关系] hide\n[dialog 214]\n[end]\n"
                  "CLOSE\n[refused] [panel 系统关系] hide\n[refused] [dialog 214]\n[end]\n"
                  "NEW\n\n[panel 系统关系] hide\nChangeView\n")
        done = run_plan(script, app)
        self.assertEqual(done.code, 0, done.err)
        errors = re.findall(r"ui: refused as expected: (.*)", done.err)
        self.assertEqual(errors, ["line 9: [panel 系统关系] hide: no panel 系统关系", "no open dialog 214; block skipped"])
        self.assertNotIn("ui: error", done.err)
        self.assertEqual(done.err.count("opened (modeless)"), 2, done.err)

    def test_side_panel_switched_off_in_the_application_configuration(self):
        app = scratch_app({"AppConfig.ini": b"[AppConfig]\r\nShowLeftControlBar=0\r\n"})
        done = run_plan("[refused] [panel 系统关系] show\nNEW\n\nBRGPRTUD\n", app)
        self.assertEqual(done.code, 0, done.err)
        # At load and for the new drawing.
        self.assertEqual(done.out.count("****应用程序配置选项:不显示左侧系统树控件.****"), 2, done.out)
        self.assertIn("no panel 系统关系", done.err)

    def test_view_switch_is_made_once_and_sends_the_views(self):
        app = scratch_app()
        script = ("ChangeView\n[dialog 214]\nexpect caption = 视图切换\npress 200\n[end]\n"
                  "ChangeView\n[dialog 214]\npress 202\n[end]\n")
        done = run_plan(script, app)
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(done.err.count("opened (modeless)"), 1, done.err)
        self.assertNotIn("ui: error", done.err)
        self.assertNotIn("Unknown command", done.out)
        sent = done.out.replace("\r", "\n")
        for text in ("-view", "swiso", "ShadeMode", "plan"):
            self.assertIn(text, sent)

    def test_layer_manager(self):
        app = scratch_app()
        script = """LayerManage
[dialog 220]
expect caption = 图层管理
expect 247 0,1 = 图层名称
expect 247 1,0 = 桥架
expect 247 1,2 = 54
expect 247 4,2 = 7
grid 247 edit 1,2 = 256
[message] press ok
expect 247 1,2 = 1
grid 247 edit 2,2 = -3
[message] press ok
grid 247 edit 3,2 = 颜色
[message] press ok
grid 247 edit 4,2 = 0
grid 247 dblclick 2,1
grid 247 dblclick 2,2
[color] 3
grid 247 edit 4,1 =
press ok
[message] press ok
grid 247 edit 4,1 = 标,注
press ok
[message] press ok
grid 247 edit 4,1 = 标注2
press ok
[end]
LayerManage
[dialog 220]
expect 247 2,2 = 3
grid 247 edit 1,1 = 不要
press cancel
[end]
"""
        done = run_plan(script, app)
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("ui: error", done.err)
        messages = re.findall(r"ui: message box: (.*)", done.err)
        self.assertEqual(messages, ["第1行的颜色值无效, 颜色值为0-255的整数", "第2行的颜色值无效, 颜色值为0-255的整数",
                                    "第3行的颜色值无效, 颜色值为0-255的整数", "单元格(4, 1)的内容无效，不能为空字符串!",
                                    "单元格(4, 1)的内容无效，图层名称含有非法字符!"])
        self.assertEqual(done.err.count("colour dialog"), 1, done.err)
        self.assertEqual((app / "LayerConfig.dat").read_bytes(),
                         "桥架,桥架,1\r\n引线符号,引线符号,3\r\n设备,设备,1\r\n标注,标注2,0\r\n".encode("gbk"))

    def test_single_colour_goes_through_layers_and_nested_blocks(self):
        app = scratch_app()
        doc = ezdxf.new()
        for name in ("甲", "乙", "丙", "丁", "戊"):
            doc.layers.add(name, color=7)
        inner = doc.blocks.new("INNER")
        inner.add_line((0, 0), (5, 0), dxfattribs={"layer": "乙", "color": 1})
        outer = doc.blocks.new("OUTER")
        outer.add_circle((0, 0), 3, dxfattribs={"layer": "丙", "color": 2})
        outer.add_blockref("INNER", (1, 1), dxfattribs={"layer": "丁", "color": 4})
        outer.add_attdef("TAG", (0, -5))
        ref = doc.modelspace().add_blockref("OUTER", (100, 100), dxfattribs={"layer": "甲", "color": 5})
        ref.add_auto_attribs({"TAG": "值"})
        plain = doc.modelspace().add_line((0, 0), (10, 0), dxfattribs={"layer": "乙", "color": 6})
        dimension = doc.modelspace().add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0),
                                                    dxfattribs={"layer": "戊", "color": 2})
        dimension.render()
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-plan-colour-"))
        doc.saveas(work / "blocks.dxf")
        script = ("SetEntitySingleColor\n#%s\n\n0\nSetEntitySingleColor\n#%s\n\n\n"
                  "SetEntitySingleColor\n#%s #%s #%s\n\n3\n" % (plain.dxf.handle, plain.dxf.handle, ref.dxf.handle,
                                                               plain.dxf.handle, dimension.dimension.dxf.handle))
        done = run_plan(script, app, drawing=work / "blocks.dxf", save="coloured.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(done.out.count("输入的颜色必须介于1和255之间."), 1)
        after = read_dxf(done.path("coloured.dxf"))
        self.assertEqual({name: after.layers.get(name).color for name in ("甲", "乙", "丙", "丁", "戊")},
                         {name: 3 for name in ("甲", "乙", "丙", "丁", "戊")})
        shown = after.blocks.get(after.modelspace().query("DIMENSION")[0].dxf.geometry)
        self.assertEqual({(e.dxf.layer, e.dxf.color) for e in shown if e.dxftype() != "INSERT"}, {("0", 256)})
        line = after.blocks.get("INNER").query("LINE")[0]
        circle = after.blocks.get("OUTER").query("CIRCLE")[0]
        nested = after.blocks.get("OUTER").query("INSERT")[0]
        self.assertEqual((line.dxf.layer, line.dxf.color), ("0", 256))
        self.assertEqual((circle.dxf.layer, circle.dxf.color), ("0", 256))
        self.assertEqual((nested.dxf.layer, nested.dxf.color), ("丁", 4))
        top = after.modelspace().query("INSERT")[0]
        self.assertEqual((top.dxf.layer, top.dxf.color), ("甲", 256))
        self.assertEqual([a.dxf.color for a in top.attribs], [3])
        self.assertEqual(after.modelspace().query("LINE")[0].dxf.color, 256)

    def test_linetype_scale_and_curve_statistics(self):
        app = scratch_app()
        # Far from the plan's own entities, and far enough apart that the
        # pick box of the plan's whole view finds only the first line.
        script = """LINE
-1000,-1000
-990,-1000

LINE
-1000,-2000
-995,-2000

ARC
-1000,-3000
-995,-2995
-990,-3000
SetEntLinetypeScale
-995,-1000
2.5
SetEntLinetypeScale
-995,-1000

WcStatCurvesLength
w -1100,-3100 -900,-900

WcStatCurvesLength
*cancel*
"""
        done = run_plan(script, app, save="curves.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("当前线型比例:1.0000", done.out)
        self.assertIn("当前线型比例:2.5000", done.out)
        arc = 5 * 3.141592653589793
        self.assertIn("\n直线, 数量:2, 长度:15.0000\n圆弧, 数量:1, 长度:%.4f\n合计, 数量:3, 长度:%.4f" % (arc, 15 + arc),
                      done.out)
        self.assertIn("\n, 数量:0, 长度:0.0000", done.out)
        lines = read_dxf(done.path("curves.dxf")).modelspace().query("LINE")
        scales = sorted(round(l.dxf.ltscale, 6) for l in lines if l.dxf.start[0] <= -990 and l.dxf.start[1] <= -1000)
        self.assertEqual(scales, [1.0, 2.5])


if __name__ == "__main__":
    unittest.main()
