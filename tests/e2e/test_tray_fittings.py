"""Elbows, tees and crosses of the object-database module in cadhost:
drawings made with ezdxf plus the records as the module writes them, LIST,
MOVE, COPY and EXPLODE on handles, older and newer records, the saved
drawing read back with ezdxf's plain reader, and pictures of the fittings
for a person to look at (plan in the four corner styles, 3D with covers)."""

import math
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
MODULE = str(RELEASE / "OstrelWeakCurrentDB_x64.so")
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

DXF_NAMES = {"OstrelElbow": "OSTRELELBOW", "OstrelTee": "OSTRELTEE", "OstrelCross": "OSTRELCROSS"}
# The fitting base's filed fields, then each fitting's own, as (name, kind)
# in filing order; caps come from version 2 on.
BASE = [("center", "point"), ("start_angle", "real"), ("length", "real"), ("length1", "real"), ("width", "real"),
        ("show_width", "real"), ("thickness", "real"), ("line_width", "real"), ("center_line", "bool"),
        ("center_line_width", "real"), ("spec", "text"), ("style", "int16"), ("cover", "bool")]
OWN = {"OstrelElbow": [("kind", "int16"), ("angle_again", "real"), ("sweep", "real")],
       "OstrelTee": [("kind", "int16"), ("angle_again", "real")],
       "OstrelCross": [("angle_again", "real")]}
CAPS = {"OstrelElbow": 2, "OstrelTee": 3, "OstrelCross": 4}
CODES = {"text": [1], "real": [40], "int16": [70], "bool": [290], "point": [10, 20, 30]}


def text_value(value):
    """A text as an ASCII group holds it, every other character escaped."""
    return "".join(c if ord(c) < 128 else "\\U+%04X" % ord(c) for c in value)


def typed(kind, value):
    values = value if isinstance(value, (tuple, list)) else [value]
    return [(code, text_value(v) if kind == "text" else repr(float(v)) if kind in ("real", "point") else str(int(v)))
            for code, v in zip(CODES[kind], values)]


def record(cls, handle, layer, fields, number="", version=2, own_version=2, dropped=None):
    """The groups of one fitting record: common groups, the fitting base's
    form (marker and version), then the filed fields as typed groups. A
    version-1 base carries the dropped 16-bit value after the centre-line
    width."""
    groups = [(0, DXF_NAMES[cls]), (5, handle), (330, "{MSP}"), (100, "AcDbEntity"), (8, text_value(layer)),
              (100, "OstrelLink"), (70, "2"), (100, "CadHostFields"), (71, "1"), (1, text_value(number)),
              (71, str(version))]
    if version in (1, 2):
        for name, kind in BASE:
            groups += typed(kind, fields[name])
            if name == "center_line_width" and version == 1:
                groups.append((70, str(dropped)))
    groups.append((71, str(own_version)))
    if own_version >= 1:
        for name, kind in OWN[cls]:
            groups += typed(kind, fields["start_angle"] if name == "angle_again" else fields[name])
    if own_version >= 2:
        groups += [(290, str(int(cap))) for cap in fields["caps"]]
    return groups


def drawing(folder, records, layers=()):
    """A drawing ezdxf makes, with the layers (name and colour) and the
    fitting records."""
    doc = ezdxf.new("R2000", setup=True)
    doc.encoding = "gbk"
    for name, colour in layers:
        doc.layers.add(name, color=colour)
    path = pathlib.Path(folder) / "fittings.dxf"
    doc.saveas(path)
    msp = doc.modelspace().block_record.dxf.handle
    entities = [[(c, msp if v == "{MSP}" else v) for c, v in r] for r in records]
    classes = sorted({r[0][1] for r in records})
    names = {v: k for k, v in DXF_NAMES.items()}
    add_custom_entities(str(path), [[(0, "CLASS"), (1, c), (2, names[c]), (3, "OstrelWeakCurrentDB"), (90, "1"),
                                     (280, "0"), (281, "1")] for c in classes], entities)
    return path


def layer_of(entity):
    if hasattr(entity, "xtags"):
        return decode_dxf_unicode(entity.xtags.get_subclass("AcDbEntity").get_first_value(8))
    return entity.dxf.layer


def fittings(path):
    """Every fitting of a saved drawing by handle: class, layer, number and
    filed fields (as far as its versions hold them)."""
    doc = ezdxf.readfile(str(path))
    found = {}
    for cls, dxf_name in DXF_NAMES.items():
        for entity in doc.modelspace().query(dxf_name):
            tags = iter([t.value for t in entity.xtags.get_subclass("CadHostFields")[1:]])
            fields = {"class": cls, "layer": layer_of(entity), "component_version": next(tags),
                      "number": decode_dxf_unicode(next(tags)), "version": next(tags)}
            if fields["version"] in (1, 2):
                for name, kind in BASE:
                    value = next(tags)
                    fields[name] = decode_dxf_unicode(value) if kind == "text" else tuple(value) if kind == "point" \
                        else value
                    if name == "center_line_width" and fields["version"] == 1:
                        fields["dropped"] = next(tags)
            fields["own_version"] = next(tags)
            if fields["own_version"] >= 1:
                for name, _ in OWN[cls]:
                    fields[name] = next(tags)
            if fields["own_version"] >= 2:
                fields["caps"] = tuple(next(tags) for _ in range(CAPS[cls]))
            found[entity.dxf.handle] = fields
    return found, doc


def fields_written(path, dxf_name, handle):
    """The marker groups and typed groups of one record as a drawing file
    holds them (the lines after its layer), texts decoded."""
    text = path.read_bytes().decode("gbk").replace("\r\n", "\n")
    start = re.search(r"\n%s\n  5\n%s\n" % (dxf_name, handle), text).end()
    lines = text[start:].split("\n")
    pairs = list(zip(lines[0::2], lines[1::2]))
    body = [(int(code), decode_dxf_unicode(value)) for code, value in pairs[pairs.index(("100", "OstrelLink")):]]
    return body[:[code for code, _ in body].index(0)]


def rounded(fields):
    return {k: tuple(round(x, 9) for x in v) if isinstance(v, tuple) else round(v, 9) if isinstance(v, float) else v
            for k, v in fields.items()}


def moved(fields, dx, dy):
    shifted = dict(fields)
    x, y, z = fields["center"]
    shifted["center"] = (x + dx, y + dy, z)
    return shifted


def fitting(cls, center, length, width, thickness, start_angle, style=0, **more):
    fields = {"center": center, "start_angle": start_angle, "length": length, "length1": 0.0, "width": width,
              "show_width": -1.0, "thickness": thickness, "line_width": 0.0, "center_line": 0,
              "center_line_width": 0.5, "spec": "", "style": style, "cover": 0, "caps": (1,) * CAPS[cls],
              "kind": 0, "sweep": math.pi / 2}
    fields.update(more)
    return fields


def pick(*handles):
    return "".join("#%s\n" % h for h in handles) + "\n"


ELBOW = fitting("OstrelElbow", (0.0, 0.0, 3000.0), 200.0, 100.0, 50.0, math.pi / 2, style=3, line_width=2.0,
                spec="XQJ-C-1A 弯通", cover=1, show_width=150.0, caps=(1, 0))
TEE = fitting("OstrelTee", (2000.0, 0.0, 3000.0), 300.0, 100.0, 50.0, 0.0, length1=200.0, center_line=1,
              center_line_width=0.75, spec="三通", line_width=1.0)
CROSS = fitting("OstrelCross", (4000.0, 0.0, 2500.0), 200.0, 100.0, 50.0, math.pi / 4, line_width=0.5)
RISER_ELBOW = fitting("OstrelElbow", (6000.0, 0.0, 1000.0), 200.0, 100.0, 50.0, 0.0, kind=1)
RISER_TEE = fitting("OstrelTee", (8000.0, 0.0, 1000.0), 300.0, 100.0, 50.0, 0.0, kind=2, length1=200.0)


class TrayFittingsTest(unittest.TestCase):
    def test_list_move_copy_and_explode_on_handles(self):
        folder = tempfile.mkdtemp(prefix="cadhost-fittings-")
        records = [record("OstrelElbow", "A01", "桥架", ELBOW, number="QJ-1"),
                   record("OstrelTee", "A02", "桥架", TEE),
                   record("OstrelCross", "A03", "桥架", CROSS),
                   record("OstrelElbow", "A04", "弯通", ELBOW),
                   record("OstrelTee", "A05", "三通", TEE),
                   record("OstrelCross", "A06", "四通", CROSS),
                   record("OstrelElbow", "A07", "弯通", RISER_ELBOW),
                   record("OstrelTee", "A08", "三通", RISER_TEE)]
        path = drawing(folder, records, layers=[("桥架", 4), ("弯通", 1), ("三通", 2), ("四通", 3)])
        before, _ = fittings(path)
        script = ("list\n" + pick("A01", "A02", "A03")
                  + "move\n" + pick("A01", "A02", "A03") + "0,0\n1000,500\n"
                  + "copy\n" + pick("A01", "A02", "A03") + "0,0\n0,20000\n\n"
                  + "explode\n" + pick("A04", "A05", "A06", "A07", "A08"))
        done = run(script, modules=[MODULE], drawing=str(path), save="after.dxf")
        self.assertEqual(done.code, 0, done.err)

        # The elbow and the tee list their start angle in degrees first.
        listing = done.out.replace("\r", "")
        self.assertIn('\n起始角度:90.000000\nOstrelElbow  Layer: "桥架"  Handle = A01\n', listing)
        self.assertIn('\n起始角度:0.000000\nOstrelTee  Layer: "桥架"  Handle = A02\n', listing)
        self.assertRegex(listing, r'\nOstrelCross  Layer: "桥架"  Handle = A03\n')
        self.assertEqual(listing.count("起始角度"), 2)

        after, doc = fittings(done.path("after.dxf"))
        for handle in ("A01", "A02", "A03"):
            cls = before[handle]["class"]
            # Moving changes the centre in plan only; every other field stays.
            self.assertEqual(rounded(after[handle]), rounded(moved(before[handle], 1000, 500)), handle)
            copies = [f for h, f in after.items() if h not in before and f["class"] == cls]
            self.assertEqual(len(copies), 1, cls)
            self.assertEqual(rounded(copies[0]), rounded(moved(before[handle], 1000, 20500)), cls)
        for handle in ("A04", "A05", "A06", "A07", "A08"):
            self.assertNotIn(handle, after)

        by_layer = {}
        for entity in doc.modelspace():
            by_layer.setdefault(layer_of(entity), []).append(entity)
        # A level fitting explodes into one polyline per piece of its plan,
        # at its elevation with its line width, on its layer. The elbow:
        # line, fillet, line for each edge and the cap at branch 0; the
        # tee: two centre lines, three caps, two corners and the back line;
        # the cross: four corners and four caps.
        pieces = {layer: [e for e in by_layer[layer] if e.dxftype() == "LWPOLYLINE" and e.dxf.elevation == elevation]
                  for layer, elevation in (("弯通", 3000.0), ("三通", 3000.0), ("四通", 2500.0))}
        self.assertEqual(len(pieces["弯通"]), 7)
        self.assertEqual({p.dxf.const_width for p in pieces["弯通"]}, {2.0})
        bulged = [p for p in pieces["弯通"] if any(abs(b) > 0 for *_, b in p.get_points("xyseb"))]
        self.assertEqual(len(bulged), 2)
        self.assertAlmostEqual(bulged[0].get_points("xyseb")[0][4], math.tan(math.pi / 8), places=12)
        self.assertEqual(len(pieces["三通"]), 8)
        self.assertEqual(sorted(p.dxf.const_width for p in pieces["三通"]), [0.75, 0.75] + [1.0] * 6)
        self.assertEqual(len(pieces["四通"]), 8)
        # Riser fittings give what their plan symbol draws, at their level.
        riser_pieces = [e for e in by_layer["弯通"] + by_layer["三通"] if e not in pieces["弯通"] + pieces["三通"]]
        self.assertEqual(sorted(e.dxftype() for e in riser_pieces),
                         ["LINE"] * 5 + ["LWPOLYLINE"] * 4)

    def test_older_records_read_and_newer_ones_stay_proxies(self):
        folder = tempfile.mkdtemp(prefix="cadhost-fittings-versions-")
        older = fitting("OstrelElbow", (10.0, 20.0, 30.0), 400.0, 200.0, 100.0, 0.5, kind=5, sweep=1.0,
                        spec="旧弯通", style=2, cover=1)
        records = [record("OstrelElbow", "B01", "0", older, version=1, dropped=-3, own_version=1),
                   record("OstrelTee", "B02", "0", TEE, own_version=1),
                   record("OstrelCross", "B03", "0", CROSS, own_version=0),
                   record("OstrelElbow", "B04", "0", ELBOW, own_version=3),
                   record("OstrelTee", "B05", "0", TEE, version=3),
                   record("OstrelCross", "B06", "0", CROSS)]
        path = drawing(folder, records)
        newer = {h: fields_written(path, n, h) for h, n in (("B04", "OSTRELELBOW"), ("B05", "OSTRELTEE"))}
        done = run("list\nall\n\n", modules=[MODULE], drawing=str(path), save="again.dxf")
        self.assertEqual(done.code, 0, done.err)
        for handle in ("B04", "B05"):
            self.assertRegex(done.out, r"ProxyEntity.*Handle = %s" % handle)
        for handle, cls in (("B01", "OstrelElbow"), ("B02", "OstrelTee"), ("B03", "OstrelCross")):
            self.assertRegex(done.out, r"%s.*Handle = %s" % (cls, handle))

        for handle, name in (("B04", "OSTRELELBOW"), ("B05", "OSTRELTEE")):
            self.assertEqual(fields_written(done.path("again.dxf"), name, handle), newer[handle], handle)
        after, _ = fittings(done.path("again.dxf"))
        # Older records are written back in the current form, their fields
        # in place and what they lacked at its default.
        expected = dict(older, caps=(1, 1))
        self.assertEqual((after["B01"]["version"], after["B01"]["own_version"]), (2, 2))
        for name in ("center", "start_angle", "length", "width", "thickness", "spec", "style", "cover", "kind",
                     "sweep", "caps"):
            self.assertEqual(after["B01"][name], expected[name], name)
        self.assertEqual(after["B02"]["caps"], (1, 1, 1))
        self.assertEqual(after["B02"]["kind"], 0)
        # A version-0 cross record reads nothing of the cross: its start
        # angle comes from the base, its caps are on.
        self.assertEqual(after["B03"]["caps"], (1, 1, 1, 1))
        self.assertAlmostEqual(after["B03"]["angle_again"], CROSS["start_angle"], places=15)
        self.assertEqual(rounded(after["B06"]), rounded(fittings(path)[0]["B06"]))

    def test_saved_drawing_reopened_gives_every_field_back(self):
        folder = tempfile.mkdtemp(prefix="cadhost-fittings-again-")
        records = [record("OstrelElbow", "C01", "桥架", ELBOW, number="编号-1"),
                   record("OstrelTee", "C02", "桥架", RISER_TEE, number="T-2"),
                   record("OstrelCross", "C03", "桥架", dict(CROSS, caps=(0, 1, 0, 1), spec="四通 CT"))]
        path = drawing(folder, records, layers=[("桥架", 4)])
        first = run("", modules=[MODULE], drawing=str(path), save="first.dxf")
        self.assertEqual(first.code, 0, first.err)
        second = run("", modules=[MODULE], drawing=str(first.path("first.dxf")), save="second.dxf")
        self.assertEqual(second.code, 0, second.err)
        made, _ = fittings(path)
        once, _ = fittings(first.path("first.dxf"))
        twice, _ = fittings(second.path("second.dxf"))
        self.assertEqual(once, made)
        self.assertEqual(twice, made)

    def test_pictures_of_the_four_corner_styles_and_the_3d_bodies(self):
        PICTURES.mkdir(parents=True, exist_ok=True)
        folder = tempfile.mkdtemp(prefix="cadhost-fittings-pictures-")
        records, n = [], 0
        for style in range(4):
            y = -1200.0 * style
            row = [("OstrelElbow", fitting("OstrelElbow", (0.0, y, 0.0), 400.0, 200.0, 50.0, 0.0, style=style,
                                           center_line=1, line_width=8.0, center_line_width=0.0)),
                   ("OstrelElbow", fitting("OstrelElbow", (900.0, y, 0.0), 400.0, 200.0, 50.0, math.pi / 4,
                                           style=style, sweep=3 * math.pi / 4, line_width=8.0)),
                   ("OstrelTee", fitting("OstrelTee", (2000.0, y, 0.0), 600.0, 200.0, 50.0, 0.0, style=style,
                                         length1=400.0, center_line=1, line_width=8.0, center_line_width=0.0)),
                   ("OstrelCross", fitting("OstrelCross", (3200.0, y, 0.0), 600.0, 200.0, 50.0, 0.0, style=style,
                                           center_line=1, line_width=8.0, center_line_width=0.0))]
            for cls, fields in row:
                n += 1
                records.append(record(cls, "%X" % (0x100 + n), "弯通", fields))
        plan = drawing(folder, records, layers=[("弯通", 4)])
        done = run("zoom\ne\n", modules=[MODULE], drawing=str(plan), render=str(PICTURES / "tray_fittings_plan.png"))
        self.assertEqual(done.code, 0, done.err)
        colours = png_colours(PICTURES / "tray_fittings_plan.png")
        self.assertGreater(colours.get(on_paper(0x00FFFF), 0), 1500)  # the cyan outlines of colour 4

        solids = []
        for i, (cls, fields) in enumerate([
                ("OstrelElbow", fitting("OstrelElbow", (0.0, 0.0, 0.0), 600.0, 300.0, 100.0, 0.0, style=3, cover=1)),
                ("OstrelTee", fitting("OstrelTee", (1400.0, 0.0, 0.0), 900.0, 300.0, 100.0, 0.0, style=1,
                                      length1=600.0, cover=1)),
                ("OstrelCross", fitting("OstrelCross", (2800.0, 0.0, 0.0), 900.0, 300.0, 100.0, 0.0, style=3,
                                        cover=1)),
                ("OstrelElbow", fitting("OstrelElbow", (0.0, -1500.0, 0.0), 600.0, 300.0, 100.0, 0.0, style=0)),
                ("OstrelElbow", fitting("OstrelElbow", (1400.0, -1500.0, 0.0), 600.0, 300.0, 100.0, 0.0, kind=1)),
                ("OstrelElbow", fitting("OstrelElbow", (2400.0, -1500.0, 0.0), 600.0, 300.0, 100.0, 0.0, kind=5)),
                ("OstrelTee", fitting("OstrelTee", (3400.0, -1500.0, 0.0), 900.0, 300.0, 100.0, 0.0, kind=1,
                                      length1=600.0))]):
            solids.append(record(cls, "%X" % (0x200 + i), "三维", fields))
        body = drawing(tempfile.mkdtemp(prefix="cadhost-fittings-3d-"), solids, layers=[("三维", 3)])
        done = run("-view\nSEiso\nshademode\ngOuraud+edges\n", modules=[MODULE], drawing=str(body),
                   render=str(PICTURES / "tray_fittings_3d.png"))
        self.assertEqual(done.code, 0, done.err)
        colours = png_colours(PICTURES / "tray_fittings_3d.png")
        greens = sum(count for colour, count in colours.items()
                     if (colour >> 8) & 0xFF > 2 * ((colour >> 16) & 0xFF) and (colour >> 8) & 0xFF > 60)
        self.assertGreater(greens, 20000)  # shaded faces of colour 3


if __name__ == "__main__":
    unittest.main()
