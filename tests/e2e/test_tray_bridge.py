"""The object-database module in cadhost with straight tray runs: the module
staged after the shared library, runs read from drawings as this module
writes them (every version; a newer one stays a proxy), LIST, MOVE, COPY and
EXPLODE on them, unloading and loading the module again (the design modules
unloaded first), and pictures of runs in plan and in 3D for a person to
look at. Drawings are made with ezdxf plus the runs' records and read back
with ezdxf's plain reader."""

import os
import pathlib
import re
import sys
import tempfile
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import CADHOST, SOURCE_DIR, on_paper, png_colours, run

sys.path.insert(0, str(SOURCE_DIR / "tests" / "host" / "dxf"))
from dxf_check import add_custom_entities  # noqa: E402

RELEASE = pathlib.Path(CADHOST).parent
COMMON_MODULE = str(RELEASE / "VrelCommonLib_x64.so")
ENTITY_MODULE = str(RELEASE / "OstrelWeakCurrentDB_x64.so")
MODULES = [COMMON_MODULE, ENTITY_MODULE]
STUBS = [os.environ.get("STUB_OstrelWeakCurrent_x64", ""), os.environ.get("STUB_OstrelWeakCurrentPlane_x64", "")]
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

BRIDGE_CLASS = [(0, "CLASS"), (1, "OSTRELBRIDGE"), (2, "OstrelBridge"), (3, "OstrelWeakCurrentDB"), (90, "1"),
                (280, "0"), (281, "1")]

# The run's fields in filing order: name, item kind, value of a new run.
FIELDS = [("start", "point", (0.0, 0.0, 0.0)), ("end", "point", (0.0, 0.0, 0.0)),
          ("normal", "vector", (0.0, 0.0, 1.0)), ("width", "real", 300.0), ("thickness", "real", 100.0),
          ("line_width", "real", 0.0), ("break_line", "bool", 0), ("seg_length", "real", 2000.0),
          ("centre_line", "bool", 0), ("centre_width", "real", 0.5), ("centre_colour", "int32", 255),
          ("name", "text", ""), ("material", "text", ""), ("spec", "text", ""), ("unit", "text", ""),
          ("formula", "text", ""), ("remark", "text", ""), ("cover", "bool", 0), ("fill_rate", "real", 0.4),
          ("max_cables", "int32", 99999), ("start_cap", "bool", 1), ("end_cap", "bool", 1)]
VERSION_1_FIELDS = 20

FULL = dict(start=(100.0, 200.0, 3000.0), end=(6100.0, 200.0, 3000.0), normal=(0.0, 0.0, 6000.0), width=400.0,
            thickness=150.0, line_width=2.5, break_line=1, seg_length=1800.0, centre_line=1, centre_width=1.5,
            centre_colour=3, name="槽式桥架", material="钢制桥架", spec="400×150", unit="m", formula="L*1.05",
            remark="热镀锌", cover=1, fill_rate=0.5, max_cables=42, start_cap=0, end_cap=1)


def escaped(text):
    return "".join(c if ord(c) < 128 else "\\U+%04X" % ord(c) for c in text)


def typed(kind, value):
    if kind in ("point", "vector"):
        base = 10 if kind == "point" else 12
        return [(base + 10 * i, repr(float(v))) for i, v in enumerate(value)]
    code = {"real": 40, "bool": 290, "int32": 90, "text": 1, "uint16": 71}[kind]
    return [(code, escaped(value) if kind == "text" else repr(float(value)) if kind == "real" else str(value))]


def bridge(handle, *, version=2, number="", layer="0", colour=None, extra=(), **values):
    """The groups of a run as the module writes it: common groups, the DXF
    form (marker and version), then the filed fields as typed groups."""
    groups = [(0, "OSTRELBRIDGE"), (5, handle), (330, "1F"), (100, "AcDbEntity"), (8, escaped(layer))]
    if colour is not None:
        groups.append((62, str(colour)))
    groups += [(100, "OstrelBridge"), (70, str(version)), (100, "CadHostFields")]
    groups += typed("uint16", 1) + typed("text", number) + typed("uint16", version)
    count = 0 if version == 0 else VERSION_1_FIELDS if version == 1 else len(FIELDS)
    for name, kind, default in FIELDS[:count]:
        groups += typed(kind, values.get(name, default))
    return groups + list(extra)


def make_drawing(path, records, layers=()):
    doc = ezdxf.new("R2000")
    for name, colour in layers:
        doc.layers.add(name, color=colour)
    doc.saveas(path)
    owner = doc.modelspace().block_record.dxf.handle
    records = [[(c, owner if c == 330 else v) for c, v in r] for r in records]
    add_custom_entities(path, [BRIDGE_CLASS], records)
    return str(path)


def scratch(name):
    return pathlib.Path(tempfile.mkdtemp(prefix="cadhost-tray-")) / name


def bridges(path):
    """Every run of a drawing by handle: its filed fields, as ezdxf reads them."""
    doc = ezdxf.readfile(str(path))
    found = {}
    for entity in doc.modelspace().query("OSTRELBRIDGE"):
        tags = entity.xtags.get_subclass("CadHostFields")[1:]
        values = iter(tag.value for tag in tags)
        fields = {"component": next(values)}
        fields["number"] = decode_dxf_unicode(next(values))
        fields["version"] = next(values)
        for name, kind, _ in FIELDS:
            value = next(values)
            fields[name] = decode_dxf_unicode(value) if kind == "text" else tuple(value) if kind in (
                "point", "vector") else value
        common = entity.xtags.get_subclass("AcDbEntity")
        fields["layer"] = decode_dxf_unicode(common.get_first_value(8))
        fields["colour"] = common.get_first_value(62, 256)
        found[entity.dxf.handle] = fields
    return found, doc


def expected_fields(**values):
    fields = {name: default for name, _, default in FIELDS}
    fields.update(values)
    return fields


def listing(values):
    cover = "有" if values["cover"] else "无"
    return ("属性信息\n类型: %s\n工程名称:%s\n规格:%s\n单位:%s\n公式:%s\n备注:%s\n\t有无盖板:%s\n\t允许占积率:%.4f"
            "\n\t允许最大缆流:%d\n" % (values["name"], values["material"], values["spec"], values["unit"],
                                  values["formula"], values["remark"], cover, values["fill_rate"],
                                  values["max_cables"]))


def near(colours, colour):
    """How many pixels show the colour, antialiased edges aside."""
    def channels(c):
        return (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF
    return sum(n for c, n in colours.items()
               if all(abs(a - b) < 60 for a, b in zip(channels(c), channels(colour))))


class TrayBridgeTest(unittest.TestCase):
    def assert_fields(self, found, expected):
        for name, _, _ in FIELDS:
            self.assertEqual(found[name], expected[name], name)

    def test_staged_module_list_puts_the_entity_module_after_the_shared_libraries(self):
        staged = (RELEASE / "acad.rx").read_text(encoding="utf-8").split()
        self.assertIn("OstrelWeakCurrentDB_x64.so", staged)
        for before in ("VrelCommonLib_x64.so", "VrelCommonDB_x64.so"):
            if before in staged:
                self.assertLess(staged.index(before), staged.index("OstrelWeakCurrentDB_x64.so"))

    def test_every_version_is_read_and_a_newer_one_stays_a_proxy(self):
        newer = bridge("A3", version=3, extra=typed("real", 7.5), **FULL)
        path = make_drawing(scratch("versions.dxf"), [
            bridge("A1", number="QJ-7", **FULL),
            bridge("A2", version=1, **FULL),
            bridge("A4", version=0, **FULL),
            newer])
        done = run("list\nall\n\n", modules=MODULES, drawing=path, save="saved.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertEqual(done.out.count(listing(FULL) + "OstrelBridge  Layer: \"0\"  Handle = A"), 2)
        self.assertIn(listing(expected_fields()) + "OstrelBridge  Layer: \"0\"  Handle = A4", done.out)
        self.assertRegex(done.out, r"ProxyEntity.*Handle = A3")

        found, _ = bridges(done.path("saved.dxf"))
        self.assertEqual(found["A1"]["number"], "QJ-7")
        self.assert_fields(found["A1"], expected_fields(**FULL))
        # A version 1 record is written back as version 2, its caps drawn.
        self.assertEqual(found["A2"]["version"], 2)
        self.assert_fields(found["A2"], expected_fields(**dict(FULL, start_cap=1, end_cap=1)))
        self.assert_fields(found["A4"], expected_fields())
        self.assertEqual(found["A3"]["version"], 3)
        written = done.path("saved.dxf").read_bytes().decode("gbk")
        record = re.search(r"OSTRELBRIDGE\r\n  5\r\nA3\r\n.*?\r\n  0\r\n", written, re.S).group(0)
        self.assertIn("\r\n 40\r\n7.5\r\n", record)

        # Saved by cadhost and opened again, every field comes back.
        again = run("", modules=MODULES, drawing=str(done.path("saved.dxf")), save="again.dxf")
        self.assertEqual(again.code, 0, again.err)
        self.assertEqual(bridges(again.path("again.dxf"))[0], found)

    def test_move_copy_and_explode(self):
        path = make_drawing(scratch("edit.dxf"), [
            bridge("B1", layer="桥架", colour=5, **FULL),
            bridge("B2", layer="桥架", **dict(FULL, start=(0.0, 0.0, 500.0), end=(0.0, 3000.0, 500.0),
                                               start_cap=1, end_cap=0, line_width=0.0))],
            layers=[("桥架", 3)])
        script = "move\n#B1\n\n0,0,0\n1000,-50,500\ncopy\n#B1\n\n0,0\n0,10000\n\nexplode\n#B2\n\n"
        done = run(script, modules=MODULES, drawing=path, save="edited.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("could not be exploded", done.out)

        found, doc = bridges(done.path("edited.dxf"))
        self.assertEqual(sorted(found), ["B1", sorted(found)[1]])
        moved = found["B1"]
        self.assertEqual(moved["start"], (1100.0, 150.0, 3000.0))  # the z of the move is dropped
        self.assertEqual(moved["end"], (7100.0, 150.0, 3000.0))
        self.assert_fields(moved, expected_fields(**dict(FULL, start=moved["start"], end=moved["end"])))
        copy = [f for h, f in found.items() if h != "B1"][0]
        self.assertEqual(copy["start"], (1100.0, 10150.0, 3000.0))
        self.assert_fields(copy, expected_fields(**dict(FULL, start=copy["start"], end=copy["end"])))
        self.assertEqual((copy["layer"], copy["colour"]), ("桥架", 5))

        # The exploded run: its right side, left side and start cap (the end
        # cap hidden) and its centre line, at its elevation; no section marks.
        plines = doc.modelspace().query("LWPOLYLINE")
        self.assertEqual(len(plines), 4)
        sides = [p for p in plines if p.dxf.const_width == 0.0]
        centre = [p for p in plines if p.dxf.const_width == 1.5]
        self.assertEqual((len(sides), len(centre)), (3, 1))
        for p in plines:
            self.assertEqual(p.dxf.elevation, 500.0)
            self.assertEqual(p.dxf.layer, "桥架")
            self.assertEqual(len(p), 2)
        self.assertEqual(centre[0].dxf.color, 3)
        self.assertEqual([tuple(v)[:2] for v in centre[0].get_points()], [(0.0, 0.0), (0.0, 3000.0)])
        ends = sorted(tuple(round(c, 9) for c in v[:2]) for p in sides for v in p.get_points())
        self.assertEqual(ends, [(-200.0, 0.0), (-200.0, 0.0), (-200.0, 3000.0), (200.0, 0.0), (200.0, 0.0),
                                (200.0, 3000.0)])
        self.assertNotIn("B2", found)

    def test_unloaded_module_leaves_proxies_and_loading_it_again_brings_the_runs_back(self):
        path = make_drawing(scratch("reload.dxf"), [bridge("C1", **FULL)])
        modules = MODULES + [s for s in STUBS if s]
        script = ("arx\nu\nOstrelWeakCurrentDB_x64\narx\n?\nlist\n#C1\n\nmove\n#C1\n\n0,0\n500,0\n"
                  "arx\nl\n%s\nlist\n#C1\n\nmove\n#C1\n\n0,0\n0,700\n" % ENTITY_MODULE)
        done = run(script, modules=modules, drawing=path, save="reloaded.dxf")
        self.assertEqual(done.code, 0, done.err)
        unloaded = done.out.index("OstrelWeakCurrentDB_x64 unloaded.")
        if all(STUBS):
            # The design modules go first, main before floor plan.
            main = done.out.index("[stub] OstrelWeakCurrent_x64.so unloaded")
            plane = done.out.index("[stub] OstrelWeakCurrentPlane_x64.so unloaded")
            self.assertLess(main, plane)
            self.assertLess(plane, unloaded)
        loaded = done.out[unloaded:].split("Loaded modules:")[1].split("Command:")[0].split()
        self.assertEqual(loaded, ["VrelCommonLib_x64.so"])
        self.assertRegex(done.out, r"ProxyEntity.*Handle = C1")
        after_load = done.out.split("successfully loaded.")[1]
        self.assertIn(listing(FULL) + "OstrelBridge  Layer: \"0\"  Handle = C1", after_load)
        self.assertNotIn("Class mismatch", done.out + done.err)
        found, _ = bridges(done.path("reloaded.dxf"))
        # The proxy did not move; the run did once it was one again.
        self.assertEqual(found["C1"]["start"], (100.0, 900.0, 3000.0))
        self.assert_fields(found["C1"], expected_fields(**dict(FULL, start=(100.0, 900.0, 3000.0),
                                                                end=(6100.0, 900.0, 3000.0))))

        # Opened without the module, runs are proxies that may be erased but
        # not moved, copied or recoloured, and are written back unchanged.
        two = make_drawing(scratch("away.dxf"), [bridge("C1", **FULL), bridge("C2", **FULL)])
        away = run("move\n#C1\n\n0,0\n500,0\ncopy\n#C1\n\n0,0\n0,100\n\n-layer\nm\n别的\n\n"
                   "erase\n#C2\n\n", modules=[COMMON_MODULE], drawing=two, save="away.dxf")
        self.assertEqual(away.code, 0, away.err)
        kept, _ = bridges(away.path("away.dxf"))
        self.assertEqual(list(kept), ["C1"])
        self.assertEqual(kept["C1"], bridges(two)[0]["C1"])

    def pictures_drawing(self):
        level = dict(start=(0.0, 0.0, 0.0), end=(8000.0, 0.0, 0.0), break_line=1, centre_line=1,
                     centre_width=0.0, centre_colour=1, cover=1)
        records = [
            bridge("D1", colour=5, **level),
            bridge("D2", colour=5, **dict(level, start=(0.0, 1500.0, 0.0), end=(8000.0, 1500.0, 0.0),
                                          end_cap=0, line_width=20.0, width=500.0, cover=0)),
            bridge("D3", colour=3, **dict(level, start=(0.0, 3500.0, 0.0), end=(6000.0, 3500.0, 2000.0),
                                          normal=(-2000.0, 0.0, 6000.0), centre_line=0)),
            bridge("D4", colour=3, **dict(level, start=(6000.0, 3500.0, 2000.0), end=(6000.0, 3500.0, 5000.0),
                                          normal=(1.0, 0.0, 0.0), centre_line=0, cover=0)),
            bridge("D5", colour=6, **dict(level, start=(8000.0, 0.0, 0.0), end=(8000.0, 5000.0, 0.0),
                                          start_cap=0, seg_length=1000.0)),
        ]
        return make_drawing(scratch("runs.dxf"), records)

    def test_pictures_of_runs_in_plan_and_in_3d(self):
        PICTURES.mkdir(parents=True, exist_ok=True)
        path = self.pictures_drawing()
        plan = run("", modules=MODULES, drawing=path, render=str(PICTURES / "tray_runs_plan.png"))
        self.assertEqual(plan.code, 0, plan.err)
        colours = png_colours(PICTURES / "tray_runs_plan.png")
        for colour in (0x0000FF, 0x00FF00, 0xFF00FF, 0xFF0000):  # runs 5, 3, 6 and the centre lines 1
            self.assertGreater(near(colours, on_paper(colour)), 100, hex(colour))
        self.assertEqual(near(colours, 0x000000), 0)  # wide lines too take their run's colour

        for mode, name in (("gOuraud+edges", "tray_runs_3d.png"), ("Hidden", "tray_runs_3d_hidden.png")):
            done = run("-view\nSEiso\nshademode\n%s\n" % mode, modules=MODULES, drawing=path,
                       render=str(PICTURES / name))
            self.assertEqual(done.code, 0, done.err)
        shaded = png_colours(PICTURES / "tray_runs_3d.png")
        # Faces lit from the viewer: shades of blue, green and magenta that
        # are not the plain colours.
        blues = sum(n for c, n in shaded.items() if c & 0xFFFF00 == 0 and 0 < c < 0xFF)
        greens = sum(n for c, n in shaded.items() if c & 0xFF00FF == 0 and 0 < c >> 8 < 0xFF)
        self.assertGreater(blues, 500)
        self.assertGreater(greens, 500)
        hidden = png_colours(PICTURES / "tray_runs_3d_hidden.png")
        self.assertGreater(near(hidden, 0x0000FF), 100)
        self.assertEqual(sum(n for c, n in hidden.items() if c & 0xFFFF00 == 0 and 0 < c < 0xFF), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
