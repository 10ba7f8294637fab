"""The screen menu module from scripts on scratch copies of the application
folder: the side panel shown at load and with every drawing, Alt+Insert
closing and reopening it (one toggle per press), its close box only hiding
it, SHOWSCREENMENU keeping the chosen kind in VrelScreenMenu.ini, ARX
unloading and loading the module, and a missing menu file told at every
attempt; the pull-down menu bar, whose popups run commands and switch as
the pointer moves over the bar; the toolbars of VrelToolbar.mnu, added once."""

import configparser
import pathlib
import re
import unittest

import os

from e2e_support import CADHOST, copy_app, read_dxf, run

RELEASE = pathlib.Path(CADHOST).parent
MODULE = "VrelScreenMenu"
STAGED = (RELEASE / (MODULE + ".so")).exists()
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
CLOSED = "屏幕菜单被关闭, 执行ShowScreenMenu命令重新显示屏幕菜单."
NO_MENU_FILE = "未找到菜单文件VrelMenu.menu, 不能显示程序菜单."

# Each line that closes the panel is marked; the others must not print the
# close message.
TOGGLES = """key Alt+Insert
key Alt+Insert
key Alt+Insert
key Insert
ytcd
X
key Alt+Insert
SHOWSCREENMENU

[panel 屏幕菜单] close
key Alt+Insert
ARX
U
{module}
[refused] ytcd
ARX
L
{module}
COMMANDS
key Alt+Insert
SHOWSCREENMENU
x
"""


# Three groups, the first with a line, a separator and a circle, the last
# with more entries than the panel's 470 pixels show.
TEST_MENU = """**[绘图,,绘图命令,]
[直线,LINE,画直线,]
[--]
[圆,CIRCLE,画圆,]
**[修改,,,]
[删除,ERASE,删除图元,]
**[标注,,,]
""" + "".join("[标注%d,,,]\n" % i for i in range(1, 31))

# The first group opened, the line row hovered (its help in MODEMACRO) and
# pressed: LINE runs after the block. Then the first group closed, the last
# opened and scrolled by the wheel and the scroll bar.
PANEL = """[dialog 200]
click 2024
hover 2025
render {picture}
click 2025
[end]
0,0
100,0

SETVAR
MODEMACRO

[dialog 200]
click 2024
click 2026
wheel 2024 -120
scroll 2074 down
render {scrolled}
[end]
"""


# The menu bar shown by the setting: the first popup runs LINE; the second,
# left for the first as the pointer moves over the bar, runs CIRCLE. Then
# pictures of the bar and of a toolbar of the toolbar file.
MENU_BAR = """[toolbar] 屏幕菜单>绘图
[menu] 直线
0,0
100,0

[toolbar] 屏幕菜单>修改
[menu] hover 屏幕菜单>修改
[menu] hover 屏幕菜单>绘图
[menu] 圆
50,50
10
[toolbar] 屏幕菜单 render {bar}
[toolbar] 弱电桥架 render {toolbar}
"""

# The shipped toolbars, before and after the module is loaded again: a
# separator line puts the separator right after the button that follows it.
SHIPPED_TOOLBARS = {
    "弱电桥架": "绘制桥架 编辑桥架 打断桥架 合并桥架 垂直连接 标注桥架 |",
    "弱电设备": "插入设备 矩形布置 沿线布置 编辑设备 | 设备编号",
    "弱电布线": "平面布线 串联设备 智能连接 插入引线符号 | 标注线路信息",
    "弱电系统图": "设置绘图比例 插入系统图模版 平面生成系统图 FAS系统图 设备图例表 | 工程量表",
}

RELOAD = "".join("[toolbar] %s render {picture}\n" % name for name in SHIPPED_TOOLBARS) + """ARX
U
{module}
ARX
L
{module}
""" + "".join("[toolbar] %s render {picture}\n" % name for name in SHIPPED_TOOLBARS)


def setting(app):
    ini = configparser.ConfigParser()
    ini.read(app / "VrelScreenMenu.ini", encoding="gbk")
    return ini.get("ScreenMenu", "MenuShowType", fallback=None)


def start(app, script, save=None):
    module = app / "Sys18" / (MODULE + ".so")
    return run(script.replace("{module}", str(module)),
               modules=[str(app / "Sys18" / "VrelCommonLib_x64.so"), str(module)], workdir=app / "Sys18", save=save)


@unittest.skipUnless(STAGED, "the screen menu is not staged in the release folder")
class ScreenMenuModuleTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-screenmenu-")
        (cls.app / "VrelScreenMenu.ini").unlink(missing_ok=True)
        cls.result = start(cls.app, TOGGLES)
        cls.bare = copy_app("cadhost-screenmenu-bare-")
        (cls.bare / "VrelMenu.mnu").unlink()
        cls.missing = start(cls.bare, "key Alt+Insert\nSHOWSCREENMENU\n\n")

    def test_the_script_runs_through(self):
        self.assertEqual(self.result.code, 0, self.result.err[-3000:])
        self.assertNotIn("ui: error", self.result.err)

    def test_each_close_prints_once(self):
        # Shown at load: the first press closes, the second shows, the third
        # closes; X shows the menu bar, which the next press closes; Enter
        # shows the panel again, whose close box and the press after it
        # close twice; the module loaded again shows it, and the last press
        # closes it.
        self.assertEqual(self.result.out.count(CLOSED), 6, self.result.out[-3000:])

    def test_the_kind_is_kept_in_the_setting(self):
        self.assertEqual(setting(self.app), "1")

    def test_unloading_and_loading_again(self):
        out = self.result.out
        self.assertIn(MODULE + ".so unloaded.", out)
        self.assertIn('Unknown command "ytcd"', out)
        self.assertEqual(re.findall(r"^VRELSM  (\S+)  (\S*)$", out, re.M), [("SHOWSCREENMENU", "ytcd")])

    def test_a_missing_menu_file_is_told_at_every_attempt(self):
        # Each attempt is a menu that did not load: a refusal, and the run fails.
        self.assertEqual(self.missing.code, 1, self.missing.err[-3000:])
        # At load, at the drawing opened, at the press and at the command.
        self.assertGreaterEqual(self.missing.out.count(NO_MENU_FILE), 3, self.missing.out)
        self.assertEqual(self.missing.err.count("cadhost: VrelScreenMenu: " + NO_MENU_FILE),
                         self.missing.out.count(NO_MENU_FILE), self.missing.err[-3000:])
        self.assertNotIn(CLOSED, self.missing.out)


@unittest.skipUnless(STAGED, "the screen menu is not staged in the release folder")
class SidePanelTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-screenmenu-panel-")
        (cls.app / "VrelMenu.mnu").write_bytes(TEST_MENU.encode("gbk"))
        PICTURES.mkdir(parents=True, exist_ok=True)
        cls.picture = PICTURES / "screenmenu_panel.png"
        cls.scrolled = PICTURES / "screenmenu_scrolled.png"
        script = PANEL.replace("{picture}", str(cls.picture)).replace("{scrolled}", str(cls.scrolled))
        cls.result = start(cls.app, script, save="lines.dxf")

    def test_the_script_runs_through(self):
        self.assertEqual(self.result.code, 0, self.result.err[-3000:])
        self.assertNotIn("ui: error", self.result.err)

    def test_a_row_sends_its_command(self):
        doc = read_dxf(self.result.path("lines.dxf"))
        lines = [tuple(e.dxf.start)[:2] + tuple(e.dxf.end)[:2] for e in doc.modelspace().query("LINE")]
        self.assertEqual(lines, [(0, 0, 100, 0)])

    def test_the_hovered_row_helps_in_the_status_bar(self):
        self.assertIn("画直线", self.result.out)

    def test_the_pictures_are_kept(self):
        self.assertTrue(self.picture.exists())
        self.assertTrue(self.scrolled.exists())


@unittest.skipUnless(STAGED, "the screen menu is not staged in the release folder")
class MenuBarTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-screenmenu-bar-")
        (cls.app / "VrelMenu.mnu").write_bytes(TEST_MENU.encode("gbk"))
        (cls.app / "VrelScreenMenu.ini").write_bytes(b"[ScreenMenu]\r\nMenuShowType=7\r\n")
        PICTURES.mkdir(parents=True, exist_ok=True)
        cls.bar = PICTURES / "screenmenu_menubar.png"
        cls.toolbar = PICTURES / "screenmenu_toolbar.png"
        script = MENU_BAR.replace("{bar}", str(cls.bar)).replace("{toolbar}", str(cls.toolbar))
        cls.result = start(cls.app, script, save="bar.dxf")

    def test_the_script_runs_through(self):
        self.assertEqual(self.result.code, 0, self.result.err[-3000:])
        self.assertNotIn("ui: error", self.result.err)

    def test_the_popups_run_their_commands(self):
        doc = read_dxf(self.result.path("bar.dxf"))
        self.assertEqual(len(doc.modelspace().query("LINE")), 1)
        circles = doc.modelspace().query("CIRCLE")
        self.assertEqual([tuple(c.dxf.center)[:2] + (c.dxf.radius,) for c in circles], [(50, 50, 10)])

    def test_the_pointer_switches_popups(self):
        self.assertIn("ui: menu: closed", self.result.err)

    def test_the_bar_holds_the_top_level_entries(self):
        self.assertIn("ui: toolbar 屏幕菜单 [绘图 修改 标注] rendered", self.result.err)
        self.assertTrue(self.bar.exists())
        self.assertTrue(self.toolbar.exists())


@unittest.skipUnless(STAGED, "the screen menu is not staged in the release folder")
class ToolbarFileTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = copy_app("cadhost-screenmenu-toolbars-")
        picture = cls.app / "toolbar.png"
        cls.result = start(cls.app, RELOAD.replace("{picture}", str(picture)))

    def test_the_script_runs_through(self):
        self.assertEqual(self.result.code, 0, self.result.err[-3000:])
        self.assertNotIn("ui: error", self.result.err)

    def test_each_toolbar_is_there_once_with_its_buttons_and_separators(self):
        shapes = re.findall(r"^ui: toolbar (\S+) \[(.*)\] rendered", self.result.err, re.M)
        expected = list(SHIPPED_TOOLBARS.items())
        self.assertEqual(shapes, expected + expected)


if __name__ == "__main__":
    unittest.main()
