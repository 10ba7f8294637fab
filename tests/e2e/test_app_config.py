"""The application common library's configuration records through cadhost,
with the leader and entity modules loaded before the test module as the
system's modules are: user nodes marked and listed by number, a module list
and a BAS configuration written on a module box (a block reference), the
tray layer and the option text style made; the drawing saved, its XData
read by ezdxf's plain reader item by item, reopened by cadhost with the
same values and saved again unchanged."""

import os
import pathlib
import shutil
import sys
import tempfile
import unittest

import ezdxf

from e2e_support import CADHOST, read_dxf, run

MODULE = os.environ.get("APP_CONFIG_PROBE", "")
RELEASE = pathlib.Path(CADHOST).parent
MODULES = [str(RELEASE / name) for name in ("VrelCommonLib_x64.so", "VrelCommonDB_x64.so",
                                            "OstrelWeakCurrentDB_x64.so")] + [MODULE]

MODULE_LIST = [(1070, 1), (1071, 3),
               (1000, ""), (1071, 2), (1071, 4), (1071, 2), (1071, 3),
               (1000, "输入模块"), (1071, 0), (1071, 1),
               (1000, "IO"), (1071, 3), (1071, 8), (1071, 8), (1071, 2), (1071, 40000)]
BAS_CONFIG = [(1070, 1), (1070, 3), (1000, "IB16"), (1070, 2), (1000, "OB16"), (1070, 1), (1000, "ib16"), (1070, 5)]

READ_BACK = ["[appconfig] modules yes, configuration yes",
             "[appconfig] module '' ports 4 2 x3",
             "[appconfig] module '输入模块' ports x1",
             "[appconfig] module 'IO' ports 8 8 2 x40000",
             "[appconfig] bas IB16=2", "[appconfig] bas OB16=1", "[appconfig] bas ib16=5"]
NODES = ["[appconfig] node 12 at 200.0,50.0", "[appconfig] node 3 at 100.0,0.0", "[appconfig] 2 nodes"]


def make_drawing(path):
    """Node blocks numbered 3, 12, 3 and 5, a block without the number, a
    line, and a module box; the handles of each."""
    doc = ezdxf.new("R2000")
    node = doc.blocks.new("USERNODE")
    node.add_circle((0, 0), 50)
    node.add_attdef("NODE_NUMBER", (0, 60), dxfattribs={"height": 40})
    doc.blocks.new("PLAIN").add_line((0, 0), (10, 0))
    doc.blocks.new("MKX").add_lwpolyline([(0, 0), (300, 0), (300, 200), (0, 200)], close=True)
    msp = doc.modelspace()
    handles = {}
    for key, number, x, y in (("first3", "3", 100, 0), ("n12", "12", 200, 50), ("second3", "3", 300, 0),
                              ("n5", "5", 400, 0)):
        insert = msp.add_blockref("USERNODE", (x, y))
        insert.add_attrib("NODE_NUMBER", number, (x, y + 60))
        handles[key] = insert.dxf.handle
    handles["plain"] = msp.add_blockref("PLAIN", (500, 0)).dxf.handle
    handles["line"] = msp.add_line((0, 0), (1, 1)).dxf.handle
    handles["box"] = msp.add_blockref("MKX", (1000, 0)).dxf.handle
    doc.saveas(path)
    return handles


def xdata(entity, app):
    return [tuple(tag) for tag in entity.get_xdata(app)] if entity.has_xdata(app) else None


@unittest.skipUnless(MODULE, "the configuration test module is not built")
class AppConfigTest(unittest.TestCase):
    def assertLines(self, out, lines):
        for line in lines:
            self.assertIn(line, out)

    def check_drawing(self, path, handles):
        doc = read_dxf(path)
        entity = doc.entitydb.get
        # The mark on every picked entity, the unnumbered ones included.
        for key in ("first3", "n12", "second3", "plain", "line"):
            self.assertEqual(xdata(entity(handles[key]), "UserNodeXData"), [(1070, 1)], key)
        self.assertIsNone(xdata(entity(handles["n5"]), "UserNodeXData"))
        box = entity(handles["box"])
        self.assertEqual(xdata(box, "Mk_App"), MODULE_LIST)
        self.assertEqual(xdata(box, "BAS_MKXPZ_App"), BAS_CONFIG)
        for app in ("UserNodeXData", "Mk_App", "BAS_MKXPZ_App"):
            self.assertIn(app, doc.appids)

        self.assertEqual(doc.layers.get("桥架").dxf.color, 54)
        style = doc.styles.get("弱电文字")
        self.assertEqual(style.dxf.font, "txt.shx")
        self.assertEqual(style.dxf.bigfont, "hzdx.shx")
        self.assertAlmostEqual(style.dxf.width, 1.0)

    def test_records_survive_save_and_reopen(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-appconfig-"))
        handles = make_drawing(work / "plan.dxf")
        picks = "".join("#%s\n" % handles[k] for k in ("first3", "n12", "second3", "plain", "line"))
        first = run("ACNODEMARK\n" + picks + "\nACNODELIST\nACBOXWRITE\n#%s\nACBOXREAD\n#%s\nACLAYER\n"
                    % (handles["box"], handles["box"]), modules=MODULES, drawing="plan.dxf", save="written.dxf",
                    workdir=work)
        self.assertEqual(first.code, 0, first.err)
        self.assertLines(first.out, ["[appconfig] marked 5", "[appconfig] box written yes",
                                     "[appconfig] layer 桥架 colour 54, style ok"] + NODES + READ_BACK)
        self.check_drawing(first.path("written.dxf"), handles)

        second = run("ACNODELIST\nACBOXREAD\n#%s\n" % handles["box"], modules=MODULES, drawing="written.dxf",
                     save="again.dxf", workdir=work)
        self.assertEqual(second.code, 0, second.err)
        self.assertLines(second.out, NODES + READ_BACK)
        self.check_drawing(second.path("again.dxf"), handles)

    def test_style_takes_gbcbig_without_hzdx(self):
        """A host whose support folders lack "hzdx.shx" (a copy of the
        release beside a Support folder without it, no source tree and a
        registry of its own) gives the drawings' text style "gbcbig.shx"
        without a message."""
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-appconfig-fonts-"))
        release = work / "app" / "Sys18"
        (release / "Support").mkdir(parents=True)
        for item in RELEASE.iterdir():
            if item.name == "cadhost" or item.suffix == ".so":
                shutil.copy2(item, release)
        for font in (RELEASE / "Support").iterdir():
            if font.name.lower() != "hzdx.shx":
                shutil.copy2(font, release / "Support")
        env = {k: v for k, v in os.environ.items() if k not in ("WCS_SOURCE_DIR", "CADHOST_SUPPORT")}
        env["CADHOST_REGISTRY"] = str(work / "registry")
        modules = [str(release / pathlib.Path(m).name) for m in MODULES[:-1]] + [MODULE]
        done = run("ACLAYER\n", modules=modules, save="styled.dxf", workdir=work / "drawings", env=env,
                   program=release / "cadhost")
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("[appconfig] layer 桥架 colour 54, style ok", done.out)
        self.assertNotIn("message box", done.out + done.err)
        style = read_dxf(done.path("styled.dxf")).styles.get("弱电文字")
        self.assertEqual((style.dxf.font, style.dxf.bigfont), ("txt.shx", "gbcbig.shx"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
