"""The switch-tree system drawings of the sample scripts in samples/sysdwg/:
each places devices on a copy of the sample plan, links, pipes and cables
them, computes the routes and runs its drawing command; the saved drawing
is read with ezdxf (the entities on the drawing's layer, their quantities
and source identities) and rendered alone to PNG and PDF (left in the build
folder's pictures/). Then the commands on a plan without their top devices
and on the saved drawing without its topology file: the message, and
nothing drawn."""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import SOURCE_DIR, png_colours
from e2e_support import copy_app as scratch_app_copy

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_plan_devices import STAGED  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
SAMPLES = SOURCE_DIR / "samples" / "sysdwg"
TOPOLOGY_MISSING = "加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."

# Script, command, layer, message without a top device.
DRAWINGS = {
    "help-points": ("GuoTieQiuZhuSystemDrawing", "求助系统图", "没有发现求助配线架!"),
    "enquiry": ("GuoTieChaXunSystemDrawing", "查询系统图", "没有顶级查询交换机!"),
    "integrated-display": ("ZongHeXianShiSystemDrawing", "综合显示系统图", "没有旅服接入交换机!"),
    "afc-power": ("SubwayAFCGDSystemDrawing", "AFC配电系统图", "没有发现配电箱设备!"),
}


def cadhost(release, *args):
    done = subprocess.run([str(release / "cadhost"), *map(str, args)], cwd=release, capture_output=True, timeout=300)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8", "replace")


def text(value):
    return decode_dxf_unicode(value) if isinstance(value, str) else value


def layer_of(entity):
    """The layer of an entity; ezdxf keeps the raw groups of the custom ones."""
    if entity.dxf.is_supported("layer"):
        return entity.dxf.get("layer")
    return next((text(tag.value) for subclass in entity.xtags.subclasses for tag in subclass if tag.code == 8), None)


def on_layer(path, layer):
    """The model space's entities on the layer, by DXF name."""
    found = {}
    for entity in ezdxf.readfile(str(path)).modelspace():
        if layer_of(entity) == layer:
            found.setdefault(entity.dxftype(), []).append(entity)
    return found


def xdata(entity, app):
    try:
        return [(tag.code, text(tag.value)) for tag in entity.get_xdata(app)]
    except ezdxf.DXFValueError:
        return []


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class RailwayDrawingsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.app = scratch_app_copy("cadhost-railsys-")
        cls.release = cls.app / "Sys18"
        PICTURES.mkdir(exist_ok=True)
        cls.runs = {}
        for name, (_, layer, _) in DRAWINGS.items():
            saved = cls.release / (name + ".dxf")
            png = PICTURES / ("sysdwg_" + name + ".png")
            pdf = PICTURES / ("sysdwg_" + name + ".pdf")
            drawn = cadhost(cls.release, "--script", SAMPLES / (name + ".scr"), "--save", saved, "--render", png,
                            "--render-layer", layer)
            rendered = cadhost(cls.release, "--render", pdf, "--render-layer", layer, saved)
            cls.runs[name] = dict(drawn=drawn, rendered=rendered, saved=saved, png=png, pdf=pdf,
                                  entities=on_layer(saved, layer) if saved.exists() else {})

    def check_run(self, name):
        run = self.runs[name]
        code, out, err = run["drawn"]
        self.assertEqual(code, 0, err[-3000:])
        self.assertNotIn("ui: error", err)
        self.assertNotIn(TOPOLOGY_MISSING, out)
        self.assertEqual(run["rendered"][0], 0, run["rendered"][2])
        self.assertEqual(run["pdf"].read_bytes()[:4], b"%PDF")
        self.assertGreater(len(png_colours(run["png"])), 1)
        return run["entities"], out

    def counts(self, entities):
        return {kind: len(found) for kind, found in entities.items()}

    def test_help_points_stand_in_a_row_for_the_stair_hall_and_a_row_of_eight(self):
        entities, _ = self.check_run("help-points")
        self.assertEqual(self.counts(entities), {"OSTRELDEVICERECT": 1, "INSERT": 11, "TEXT": 22, "LINE": 13,
                                                 "OSTRELWCDIMENSION": 11})
        rows = {}
        for symbol in entities["INSERT"]:
            rows.setdefault(round(symbol.dxf.insert.y), []).append(symbol)
        self.assertEqual([len(rows[y]) for y in sorted(rows, reverse=True)], [3, 8])
        # Each button with its number and the axis-grid range of its place.
        texts = [text(t.dxf.text) for t in entities["TEXT"]]
        self.assertEqual(sorted(t for t in texts if t.startswith("QZ")), ["QZ%04d" % n for n in range(1, 12)])
        self.assertEqual(len([t for t in texts if "~" in t or "-" in t]), 11, texts)

    def test_enquiry_switches_nest_with_the_axis_ranges_of_their_terminals(self):
        entities, _ = self.check_run("enquiry")
        self.assertEqual(len(entities["OSTRELDEVICERECT"]), 2)
        self.assertEqual(len(entities["INSERT"]), 5)
        self.assertEqual(len(entities["OSTRELWCDIMENSION"]), 6)
        texts = [text(t.dxf.text) for t in entities["TEXT"]]
        self.assertEqual(len(texts), 10, texts)
        # No source identities in the railway drawings; quantities on each.
        for entity in entities["OSTRELDEVICERECT"] + entities["INSERT"]:
            self.assertEqual(xdata(entity, "SrcIdentity_App"), [])
            self.assertNotEqual(xdata(entity, "Gcsl_App"), [])

    def test_the_optical_switch_stands_behind_its_fibre_terminal_box(self):
        entities, _ = self.check_run("integrated-display")
        self.assertEqual(len(entities["OSTRELDEVICERECT"]), 3)
        self.assertEqual(len(entities["INSERT"]), 4)
        self.assertEqual(len(entities["OSTRELWCDIMENSION"]), 5)
        [box] = [r for r in entities["OSTRELDEVICERECT"] if "光缆终端盒" in [v for _, v in xdata(r, "Gcsl_App")]]
        values = [v for _, v in xdata(box, "Gcsl_App")]
        self.assertIn("个", values)
        self.assertNotIn("todo", values)

    def test_afc_power_rows_carry_source_identities_and_quantities(self):
        entities, _ = self.check_run("afc-power")
        # The box, the earthing terminal and the module fed directly; six
        # terminals; a merged label per loop row and one per direct child.
        self.assertEqual(len(entities["OSTRELDEVICERECT"]), 3)
        self.assertEqual(len(entities["INSERT"]), 6)
        self.assertEqual(len(entities["OSTRELWCDIMENSION"]), 4)
        for entity in entities["OSTRELDEVICERECT"] + entities["INSERT"]:
            identity = xdata(entity, "SrcIdentity_App")
            self.assertEqual(identity[:2], [(1070, 1), (1071, 1)], identity)
            self.assertRegex(identity[2][1], r"^[0-9A-F]+-\d+$")
            self.assertNotEqual(xdata(entity, "Gcsl_App"), [])

    def test_without_top_devices_or_topology_file_nothing_is_drawn(self):
        folder = self.app.parent / "bare"
        folder.mkdir(exist_ok=True)
        # The railway drawings stop before loading the topology; the AFC
        # power drawing loads it first, so it gets a drawing with routes.
        plan = folder / "plan.dxf"
        shutil.copy(self.app / "Samples" / "office" / "1F.dxf", plan)
        routed = folder / "routed.dxf"
        shutil.copy(self.runs["help-points"]["saved"], routed)
        shutil.copy(self.runs["help-points"]["saved"].with_suffix(".tpg"), routed.with_suffix(".tpg"))
        for name, (command, layer, no_root) in DRAWINGS.items():
            with self.subTest(name):
                # Each drawing's runs save files of their own: --save replaces no earlier run's.
                bare = folder / f"{name}-bare.dxf"
                # The AFC power drawing asks for its place before it finds no root.
                script = self.script(folder, command, refused=name != "afc-power")
                code, out, err = cadhost(self.release, "--script", script, "--save",
                                         bare, routed if name == "afc-power" else plan)
                self.assertEqual(code, 0, err)
                self.assertIn(no_root, out)
                self.assertEqual(on_layer(bare, layer), {})

                # The drawn sample without its topology file.
                moved = folder / (name + ".dxf")
                shutil.copy(self.runs[name]["saved"], moved)
                before = self.counts(on_layer(moved, layer))
                again = folder / f"{name}-again.dxf"
                code, out, err = cadhost(self.release, "--script", self.script(folder, command), "--save",
                                         again, moved)
                self.assertEqual(code, 0, err)
                self.assertIn(TOPOLOGY_MISSING, out)
                self.assertEqual(self.counts(on_layer(again, layer)), before)

    @staticmethod
    def script(folder, command, refused=True):
        """The command and its place below the plan: a command that stops
        before asking for it is refused (it did not draw), and so is the
        place, read as a command."""
        path = folder / "run.scr"
        mark = "[refused] " if refused else ""
        path.write_text(f"{mark}{command}\n{mark}0,-8000\n", encoding="utf-8")
        return path


if __name__ == "__main__":
    unittest.main()
