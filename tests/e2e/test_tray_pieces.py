"""Reducers, risers and cable trenches of the object-database module in
cadhost: drawings made with ezdxf plus the records as the module writes them,
LIST, MOVE, COPY and EXPLODE on handles, older and newer records, the saved
drawing read back with ezdxf's plain reader, and pictures of the pieces for
a person to look at."""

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
from test_tray_bridge import MODULES, escaped, near, typed  # noqa: E402

PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

# Each class's filed fields after the component's (version, number) and its
# own version, as (name, kind) in filing order.
FIELDS = {
    "OstrelSRBridge": [("model", "text"), ("start", "point"), ("direction", "vector2d"), ("length", "real"),
                       ("start_width", "real"), ("end_width", "real"), ("sr_angle", "real")],
    "OstrelVerticalLink": [("start", "point"), ("elbow", "real"), ("width", "real"), ("thickness", "real"),
                           ("height", "real"), ("concave", "text"), ("convex", "text"), ("bridge", "text"),
                           ("direction", "vector")],
    "OstrelChannel": [("start", "point"), ("end", "point"), ("enforced", "real"), ("width", "real"),
                      ("depth", "real"), ("elevation", "real"), ("start_close", "bool"), ("end_close", "bool"),
                      ("start_top", "point"), ("start_bottom", "point"), ("end_top", "point"),
                      ("end_bottom", "point"), ("spacing", "real"), ("style", "int32"), ("left_model", "text"),
                      ("right_model", "text"), ("max_cables", "int32")],
}
DXF_NAMES = {"OstrelSRBridge": "OSTRELSRBRIDGE", "OstrelVerticalLink": "OSTRELVERTICALLINK",
             "OstrelChannel": "OSTRELCHANNEL"}
POSITIONS = {"OstrelSRBridge": ["start"], "OstrelVerticalLink": ["start"],
             "OstrelChannel": ["start", "end", "start_top", "start_bottom", "end_top", "end_bottom"]}


def typed_field(kind, value):
    """The typed groups of one field; the reducer's direction is the one 2D
    vector."""
    if kind == "vector2d":
        return [(13, repr(float(value[0]))), (23, repr(float(value[1])))]
    return typed(kind, value)


def record(cls, handle, layer, fields, number="", version=1):
    """The groups of one entity record: common groups, the class's own form
    (marker and version), then the filed fields as typed groups."""
    groups = [(0, DXF_NAMES[cls]), (5, handle), (330, "{MSP}"), (100, "AcDbEntity"), (8, escaped(layer)),
              (100, cls), (70, str(version)), (100, "CadHostFields")]
    groups += typed("uint16", 1) + typed("text", number) + typed("uint16", version)
    if version >= 1:
        for name, kind in FIELDS[cls]:
            groups += typed_field(kind, fields[name])
    return groups


def class_entries(classes):
    return [[(0, "CLASS"), (1, DXF_NAMES[c]), (2, c), (3, "OstrelWeakCurrentDB"), (90, "1"), (280, "0"),
             (281, "1")] for c in classes]


def drawing(folder, records, layers=()):
    """A drawing ezdxf makes, with the layers (name and colour) and the
    records of the pieces."""
    doc = ezdxf.new("R2000", setup=True)
    doc.encoding = "gbk"
    for name, colour in layers:
        doc.layers.add(name, color=colour)
    path = pathlib.Path(folder) / "pieces.dxf"
    doc.saveas(path)
    msp = doc.modelspace().block_record.dxf.handle
    entities = [[(c, msp if v == "{MSP}" else v) for c, v in r] for r in records]
    add_custom_entities(str(path), class_entries(sorted({r[5][1] for r in records})), entities)
    return path


def layer_of(entity):
    """The layer of any entity, those ezdxf does not know included."""
    if hasattr(entity, "xtags"):
        return decode_dxf_unicode(entity.xtags.get_subclass("AcDbEntity").get_first_value(8))
    return entity.dxf.layer


def pieces(path):
    """Every reducer, riser and trench of a saved drawing by handle: class,
    layer and filed fields (version 0 records give only their versions)."""
    doc = ezdxf.readfile(str(path))
    found = {}
    for cls, dxf_name in DXF_NAMES.items():
        for entity in doc.modelspace().query(dxf_name):
            tags = iter([t.value for t in entity.xtags.get_subclass("CadHostFields")[1:]])
            fields = {"class": cls, "component_version": next(tags), "number": decode_dxf_unicode(next(tags)),
                      "version": next(tags)}
            if fields["version"] == 1:
                for name, kind in FIELDS[cls]:
                    value = next(tags)
                    fields[name] = decode_dxf_unicode(value) if kind == "text" else tuple(value) if kind in (
                        "point", "vector2d", "vector") else value
            fields["layer"] = layer_of(entity)
            found[entity.dxf.handle] = fields
    return found, doc


def comparable(groups):
    """Groups with their numbers as numbers, as written or as made."""
    return [(int(code), float(value) if 10 <= int(code) < 60 else decode_dxf_unicode(value.strip()))
            for code, value in groups]


def fields_written(text, dxf_name, handle):
    """The typed groups after the marker of one record of a drawing's text."""
    start = re.search(r"\n%s\r?\n  5\r?\n%s\r?\n" % (dxf_name, handle), text).end()
    lines = text[start:].splitlines()
    pairs = [(code.strip(), value) for code, value in zip(lines[0::2], lines[1::2])]
    body = []
    for code, value in pairs[pairs.index(("100", "CadHostFields")) + 1:]:
        if code == "0":
            break
        body.append((code, value))
    return comparable(body)


def moved(fields, cls, dx, dy):
    shifted = dict(fields)
    for name in POSITIONS[cls]:
        x, y, z = fields[name]
        shifted[name] = (x + dx, y + dy, z)
    return shifted


REDUCER = {"model": "变径-400", "start": (0.0, 0.0, 3000.0), "direction": (0.0, 2.0), "length": 500.0,
           "start_width": 400.0, "end_width": 200.0, "sr_angle": 60.0}
RISER = {"start": (5000.0, 0.0, 0.0), "elbow": 200.0, "width": 300.0, "thickness": 80.0, "height": 2500.0,
         "concave": "内弯", "convex": "外弯", "bridge": "垂直", "direction": (1.0, 1.0, 0.5)}


def trench(x0, y0, length, width=600.0, style=3, spacing=500.0, z=-800.0):
    half = width / 2
    return {"start": (x0, y0, z), "end": (x0 + length, y0, z), "enforced": -1.0, "width": width, "depth": 700.0,
            "elevation": 0.0, "start_close": 1, "end_close": 1, "start_top": (x0, y0 + half, z),
            "start_bottom": (x0, y0 - half, z), "end_top": (x0 + length, y0 + half, z),
            "end_bottom": (x0 + length, y0 - half, z), "spacing": spacing, "style": style,
            "left_model": "角钢-300", "right_model": "角钢-200", "max_cables": 48}


def pick(*handles):
    return "".join("#%s\n" % h for h in handles) + "\n"


class TrayPiecesTest(unittest.TestCase):
    def test_list_move_copy_and_explode_on_handles(self):
        folder = tempfile.mkdtemp(prefix="cadhost-tray-pieces-")
        records = [record("OstrelSRBridge", "A01", "桥架", REDUCER, number="QJ-1"),
                   record("OstrelVerticalLink", "A02", "桥架", RISER, number="QJ-2"),
                   record("OstrelChannel", "A03", "电缆沟", trench(10000, 0, 3000), number="DLG-1"),
                   record("OstrelSRBridge", "A04", "变径", REDUCER),
                   record("OstrelVerticalLink", "A05", "立管", RISER),
                   record("OstrelChannel", "A06", "电缆沟2", trench(10000, 0, 1000, style=1))]
        path = drawing(folder, records, layers=[("桥架", 4), ("电缆沟", 3), ("变径", 4), ("立管", 4),
                                                    ("电缆沟2", 3)])
        before, _ = pieces(path)
        script = ("list\n" + pick("A01", "A02", "A03")
                  + "move\n" + pick("A01", "A02", "A03") + "0,0\n1000,500\n"
                  + "copy\n" + pick("A01", "A02", "A03") + "0,0\n0,20000\n\n"
                  + "explode\n" + pick("A04", "A05", "A06"))
        done = run(script, modules=MODULES, drawing=str(path), save="after.dxf")
        self.assertEqual(done.code, 0, done.err)

        self.assertIn('OstrelSRBridge  Layer: "桥架"  Handle = A01', done.out)
        self.assertIn('OstrelVerticalLink  Layer: "桥架"  Handle = A02', done.out)
        self.assertIn('OstrelChannel  Layer: "电缆沟"  Handle = A03', done.out)
        self.assertNotIn("could not be", done.out)

        after, doc = pieces(done.path("after.dxf"))
        for handle in ("A01", "A02", "A03"):
            cls = before[handle]["class"]
            self.assertEqual(after[handle], moved(before[handle], cls, 1000, 500), handle)
            copies = [f for h, f in after.items() if h not in before and f["class"] == cls]
            self.assertEqual(len(copies), 1, cls)
            self.assertEqual(copies[0], moved(before[handle], cls, 1000, 20500), cls)
        for handle in ("A04", "A05", "A06"):
            self.assertNotIn(handle, after)

        by_layer = {}
        for entity in doc.modelspace():
            by_layer.setdefault(layer_of(entity), []).append(entity)

        # The reducer: its outline at elevation 0, then the host's pieces of
        # its plan at its elevation.
        reducer = by_layer["变径"]
        self.assertEqual([e.dxftype() for e in reducer], ["LWPOLYLINE", "LWPOLYLINE"])
        outline, drawn = reducer
        self.assertTrue(outline.closed)
        self.assertEqual(outline.dxf.elevation, 0)
        points = [tuple(round(c, 3) for c in p[:2]) for p in outline.get_points("xy")]
        self.assertEqual(points[:3], [(0, 0), (-200, 0), (-200, 134.53)])
        self.assertEqual(len(points), 10)
        self.assertEqual(abs(drawn.dxf.elevation), 3000)

        # The riser: its three borders (3D polylines), then the pieces of its
        # plan: outline and cross lines as lines, the chevrons as polylines.
        riser = by_layer["立管"]
        kinds = [e.dxftype() for e in riser]
        self.assertEqual(kinds[:3], ["POLYLINE"] * 3)
        self.assertEqual(kinds.count("LINE"), 15)
        self.assertEqual(kinds.count("LWPOLYLINE"), 2)
        plate = [tuple(v.dxf.location) for v in riser[0].vertices]
        self.assertEqual(len(plate), 4)
        self.assertEqual({round(p[2], 6) for p in plate}, {0.0, 2500.0})

        # The trench: its walls as polylines at the start's elevation, then
        # the pieces of its plan, brackets (two on the left wall) included.
        walls = by_layer["电缆沟2"]
        self.assertEqual([e.dxftype() for e in walls[:4]], ["LWPOLYLINE"] * 4)
        self.assertTrue(all(e.dxf.elevation == -800 for e in walls[:4]))
        self.assertEqual([e.dxftype() for e in walls[4:]], ["LINE"] * 6)
        brackets = [e for e in walls[4:] if abs(e.dxf.start.x - e.dxf.end.x) < 1e-9
                    and e.dxf.start.y == 300 and e.dxf.end.y == 0]
        self.assertEqual(sorted(round(e.dxf.start.x) for e in brackets), [10500, 11000])

    def test_older_records_read_with_defaults_and_newer_ones_stay_proxies(self):
        folder = tempfile.mkdtemp(prefix="cadhost-tray-versions-")
        records = [record("OstrelSRBridge", "B01", "0", REDUCER, version=0),
                   record("OstrelVerticalLink", "B02", "0", RISER, version=0),
                   record("OstrelChannel", "B03", "0", trench(0, 0, 2000), version=0),
                   record("OstrelSRBridge", "B11", "0", REDUCER, version=2),
                   record("OstrelVerticalLink", "B12", "0", RISER, version=2),
                   record("OstrelChannel", "B13", "0", trench(0, 0, 2000), version=2)]
        path = drawing(folder, records)
        done = run("list\nall\n\n", modules=MODULES, drawing=str(path), save="again.dxf")
        self.assertEqual(done.code, 0, done.err)
        for cls, handle in (("OstrelSRBridge", "B01"), ("OstrelVerticalLink", "B02"), ("OstrelChannel", "B03")):
            self.assertIn('%s  Layer: "0"  Handle = %s' % (cls, handle), done.out)
        for handle in ("B11", "B12", "B13"):
            self.assertRegex(done.out, r'ProxyEntity  Layer: "0"  Handle = %s' % handle)

        after, _ = pieces(done.path("again.dxf"))
        self.assertEqual((after["B01"]["version"], after["B01"]["length"], after["B01"]["start_width"],
                          after["B01"]["end_width"], after["B01"]["sr_angle"]), (1, 1000.0, 200.0, 100.0, 60.0))
        self.assertEqual((after["B02"]["elbow"], after["B02"]["height"], after["B02"]["direction"]),
                         (200.0, 2000.0, (1.0, 0.0, 0.0)))
        self.assertEqual((after["B03"]["width"], after["B03"]["spacing"], after["B03"]["max_cables"]),
                         (500.0, 500.0, 99999))
        # The newer records are written back as they were read.
        text = done.path("again.dxf").read_bytes().decode("gbk")
        for handle, cls in (("B11", "OstrelSRBridge"), ("B12", "OstrelVerticalLink"), ("B13", "OstrelChannel")):
            self.assertEqual(after[handle]["version"], 2)
            original = [r for r in records if r[1][1] == handle][0]
            self.assertEqual(fields_written(text, DXF_NAMES[cls], handle),
                             comparable(original[original.index((100, "CadHostFields")) + 1:]))

    def test_pictures_of_reducers_risers_and_trenches(self):
        folder = tempfile.mkdtemp(prefix="cadhost-tray-pictures-")
        records = []
        # Reducers wide to narrow, turned to four directions.
        for k, (dx, dy) in enumerate(((1, 0), (0, 1), (-1, 1), (1, -0.5))):
            fields = dict(REDUCER, start=(0.0, 3000.0 * k, 0.0), direction=(dx, dy), length=2000.0,
                          start_width=800.0, end_width=400.0)
            records.append(record("OstrelSRBridge", "C0%d" % k, "桥架", fields))
        # Risers up along four directions.
        for k, (dx, dy) in enumerate(((1, 0), (0, 1), (-1, 0), (1, 1))):
            fields = dict(RISER, start=(6000.0, 3000.0 * k, 0.0), direction=(dx, dy, 0.0), elbow=500.0,
                          width=600.0, thickness=150.0)
            records.append(record("OstrelVerticalLink", "C1%d" % k, "立管", fields))
        # Trenches with each bracket style.
        for style in range(6):
            records.append(record("OstrelChannel", "C2%d" % style, "电缆沟",
                                  trench(12000, 2000.0 * style, 6000, width=1000.0, style=style, spacing=600.0)))
        path = drawing(folder, records, layers=[("桥架", 4), ("立管", 5), ("电缆沟", 3)])
        PICTURES.mkdir(parents=True, exist_ok=True)
        plan = PICTURES / "tray_pieces_plan.png"
        done = run("", modules=MODULES, drawing=str(path), render=str(plan))
        self.assertEqual(done.code, 0, done.err)
        colours = png_colours(plan)
        for colour in (0x00FFFF, 0x0000FF, 0x00FF00):  # reducers, risers, trenches
            self.assertGreater(near(colours, on_paper(colour)), 300, hex(colour))

        # In 3D the reducers and the risers show their walls; the trenches
        # have no 3D form and keep their plan.
        for mode, name in (("gOuraud+edges", "tray_pieces_3d.png"), ("Hidden", "tray_pieces_3d_hidden.png")):
            done = run("-view\nSEiso\nshademode\n%s\n" % mode, modules=MODULES, drawing=str(path),
                       render=str(PICTURES / name))
            self.assertEqual(done.code, 0, done.err)
        shaded = png_colours(PICTURES / "tray_pieces_3d.png")
        blues = sum(n for c, n in shaded.items() if c & 0xFFFF00 == 0 and 0 < c < 0xFF)
        cyans = sum(n for c, n in shaded.items() if c >> 16 == 0 and 0 < c & 0xFF == (c >> 8) & 0xFF < 0xFF)
        self.assertGreater(blues, 500)
        self.assertGreater(cyans, 500)
        self.assertGreater(near(png_colours(PICTURES / "tray_pieces_3d_hidden.png"), 0x0000FF), 100)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
