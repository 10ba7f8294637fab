"""Drawing fixtures and comparisons for the host's DXF tests, done by an
independent reader (ezdxf 0.18).

    dxf_check.py make <folder>            writes the fixtures (binary ones
                                          beside their ASCII twins)
    dxf_check.py compare <orig> <copy> [<orig> <copy> ...] [--strict]
                                          1 and the differences when a <copy>
                                          lacks entities, records or objects
                                          of its <orig> or (strict) their
                                          values differ, or its audit reports
                                          errors; one run for many pairs, as
                                          starting python and ezdxf costs more
                                          than a comparison
    dxf_check.py strings <file>           the audit's errors and the names and
                                          texts of the drawing as ezdxf's
                                          ordinary reader has them, one a line
    dxf_check.py proxies <file> [...]     the proxy graphics of every entity
                                          ezdxf does not know, decoded by
                                          ezdxf.proxygraphic into primitives
                                          in world coordinates (below)
"""
import hashlib
import logging
import math
import os
import re
import sys

import ezdxf
from ezdxf.entities import DXFTagStorage
from ezdxf.lldxf.tagger import ascii_tags_loader, tag_compiler
from ezdxf.lldxf.tagwriter import BinaryTagWriter

UNICODE_ESCAPE = re.compile(r"\\U\+([0-9A-Fa-f]{4})")
CUSTOM_MARKER = "CadHostFields"


def text(s):
    return UNICODE_ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), s) if isinstance(s, str) else s


def norm(v):
    if isinstance(v, str):
        return text(v)
    if isinstance(v, (list, tuple)):
        return tuple(norm(x) for x in v)
    if hasattr(v, "x") and hasattr(v, "y"):
        return tuple(v)
    return v


def add_custom_entities(path, classes, entities):
    """Adds CLASS entries and entities of custom classes to a file ezdxf wrote."""
    with open(path, "rb") as f:
        data = f.read()
    nl = b"\r\n" if b"\r\n" in data[:200] else b"\n"

    def groups(pairs):
        return b"".join(b"%3d" % c + nl + v.encode("ascii") + nl for c, v in pairs)

    if b"CLASSES" + nl in data:
        at = data.index(b"CLASSES" + nl) + len(b"CLASSES" + nl)
    else:
        at = data.index(b"ENDSEC" + nl) + len(b"ENDSEC" + nl)
        classes = [[(0, "SECTION"), (2, "CLASSES")]] + classes + [[(0, "ENDSEC")]]
        at_groups = b"".join(groups(c) for c in classes)
        data = data[:at] + at_groups + data[at:]
        classes = []
    data = data[:at] + b"".join(groups(c) for c in classes) + data[at:]
    marker = nl.join([b"  2", b"ENTITIES", b""])
    at = data.index(marker) + len(marker)
    data = data[:at] + b"".join(groups(e) for e in entities) + data[at:]
    with open(path, "wb") as f:
        f.write(data)


def build(doc, chinese=True):
    cn = "弱电桥架 ÄÖ" if chinese else "plain"
    doc.layers.add("线缆", color=3, linetype="DASHED")
    doc.layers.add("Frozen", color=5).freeze()
    if "DASHED" not in doc.linetypes:
        doc.linetypes.add("DASHED", [0.6, 0.5, -0.1], description="Dashed __ __")
    doc.appids.add("WCS_APP")
    doc.styles.add("CN", font="txt.shx").dxf.bigfont = "gbcbig.shx"
    msp = doc.modelspace()
    line = msp.add_line((0, 0, 0), (10.5, 1.0 / 3.0, 0), dxfattribs={"layer": "线缆", "color": 1})
    line.set_xdata("WCS_APP", [(1000, cn), (1040, 0.1), (1070, 7), (1071, 123456), (1010, (1, 2, 3))])
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 0.1, 0.2, -1.0), (5, 5, 0, 0, 0)], format="xyseb",
                       dxfattribs={"closed": True, "const_width": 0.0})
    msp.add_arc((1, 2), 3.25, 10, 200, dxfattribs={"lineweight": 35})
    # Vertex records name the block, not their polyline, as their owner.
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"closed": True})
    msp.add_polyline3d([(0, 0, 1), (5, 0, 2), (5, 5, 3)])
    mesh = msp.add_polymesh(size=(2, 2))
    for m, n, z in ((0, 0, 0), (0, 1, 1), (1, 0, 2), (1, 1, 3)):
        mesh.set_mesh_vertex((m, n), (m * 10, n * 10, z))
    msp.add_circle((-4, 4), 2.0 / 7.0, dxfattribs={"linetype": "DASHED", "ltscale": 2.5})
    msp.add_ellipse((3, 3), major_axis=(4, 1), ratio=0.5, start_param=0.25, end_param=5.0)
    msp.add_spline([(0, 0), (1, 2), (3, 1), (5, 4), (7, 0)])
    msp.add_spline_control_frame([(0, 0), (2, 3), (4, -1), (6, 2)], degree=3)
    msp.add_text(cn, dxfattribs={"height": 2.5, "rotation": 15, "style": "CN", "layer": "线缆"}).set_pos((1, 1), align="LEFT")
    msp.add_text("centered", dxfattribs={"height": 1.5}).set_pos((2, 2), (8, 2), align="ALIGNED")
    msp.add_mtext(cn + "\\P第二行 {\\C1;red}", dxfattribs={"char_height": 2.0, "width": 30, "insert": (0, 20)})
    block = doc.blocks.new("设备", base_point=(1, 1))
    block.add_circle((1, 1), 1)
    block.add_line((0, 1), (2, 1))
    block.add_attdef("名称", (0, -1), dxfattribs={"height": 0.5, "prompt": "名称?"}).dxf.text = "默认"
    block.add_attdef("ID", (0, -2), dxfattribs={"height": 0.5, "flags": 1})
    ref = msp.add_blockref("设备", (20, 20), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 30})
    ref.add_auto_attribs({"名称": cn, "ID": "A-1"})
    msp.add_blockref("设备", (30, 20))
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    hatch.set_pattern_fill("ANSI31", scale=0.5, angle=45)
    solid = msp.add_hatch(color=4)
    solid.paths.add_polyline_path([(20, 0, 0.5), (30, 0, 0), (30, 10, 0)], is_closed=True)
    dim = msp.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(10, 0), dimstyle="EZDXF")
    dim.render()
    psp = doc.layouts.get("Layout1")
    psp.add_line((0, 0), (100, 50))
    psp.add_text("paper", dxfattribs={"height": 3})
    xdict = line.new_extension_dict()
    xrec = xdict.add_xrecord("WCS_DATA")
    xrec.reset([(1, cn), (40, 2.5), (90, 42), (10, (1, 2, 3))])
    group = doc.groups.new("GROUP1", description="desc")
    group.extend([line])


CUSTOM_CLASSES = [
    [(0, "CLASS"), (1, "DXFTESTMARKER"), (2, "DxfTestMarker"), (3, "HostTestApp"), (90, "1"), (280, "0"), (281, "1")],
    [(0, "CLASS"), (1, "UNKNOWNTHING"), (2, "AcDbUnknownThing"), (3, "OtherApp"), (90, "1"), (280, "0"), (281, "1")],
]
CUSTOM_ENTITIES = [
    [(0, "DXFTESTMARKER"), (5, "FFF1"), (330, "1F"), (100, "AcDbEntity"), (8, "0"), (62, "3"),
     (100, "DxfTestMarker"), (10, "1.5"), (20, "2.25"), (30, "0.0"), (40, "0.75"), (1, "marker \\U+6807")],
    [(0, "UNKNOWNTHING"), (5, "FFF2"), (330, "1F"), (100, "AcDbEntity"), (8, "0"),
     (100, "AcDbUnknownThing"), (90, "7"), (10, "4.0"), (20, "5.0"), (30, "6.0"), (1, "kept as it is"),
     (310, "00FF10")],
]


def add_every_value_kind(doc):
    """Groups of every value kind a binary file stores differently."""
    # Numbers near both ends of what a drawing holds (at most 1e100 in size).
    line = doc.modelspace().add_line((0, 0, 0), (1e-300, -1.5e99, 1.0 / 7.0), dxfattribs={"color": 256})
    doc.appids.add("WCS_BIN")
    line.set_xdata("WCS_BIN", [(1000, "x"), (1004, bytes(range(256)) * 2), (1070, -32768), (1071, -2147483648),
                               (1040, -0.0)])
    if doc.dxfversion <= "AC1009":
        return
    xrec = line.new_extension_dict().add_xrecord("WCS_KINDS")
    xrec.reset([(1, "text"), (40, 2.5), (70, 32767), (90, 2147483647), (160, -9223372036854775808),
                (280, 7), (290, 1), (310, b"\x00\xff\x10" * 100), (420, 16711935), (1071, 4)])


def binary_twin(ascii_path, binary_path, version):
    """The same groups in binary: a second save would differ in its GUIDs and
    times. Latin-1 carries the bytes of every text through unchanged."""
    with open(ascii_path, "rt", encoding="latin-1", newline=None) as f:
        tags = list(tag_compiler(ascii_tags_loader(f)))
    with open(binary_path, "wb") as out:
        writer = BinaryTagWriter(out, dxfversion=version, encoding="latin-1")
        writer.write_signature()
        for tag in tags:
            writer.write_tag(tag)


def build_r12(doc):
    doc.layers.add("WALLS", color=3)
    doc.appids.add("WCS_APP")
    msp = doc.modelspace()
    msp.add_circle((-4, 4), 2.0 / 7.0, dxfattribs={"layer": "WALLS"})
    msp.add_arc((1, 2), 3.25, 10, 200)
    msp.add_text("plain", dxfattribs={"height": 2.5, "rotation": 15})
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"closed": True})
    msp.add_polyline3d([(0, 0, 1), (5, 0, 2), (5, 5, 3)])
    block = doc.blocks.new("DEVICE", base_point=(1, 1))
    block.add_circle((1, 1), 1)
    block.add_attdef("TAG", (0, -1), dxfattribs={"height": 0.5})
    msp.add_blockref("DEVICE", (20, 20)).add_auto_attribs({"TAG": "A-1"})


def make(folder):
    for name, version in (("r12", "R12"), ("r2000", "R2000"), ("r2010", "R2010")):
        doc = ezdxf.new(version, setup=version != "R12")
        if version == "R12":
            build_r12(doc)
        else:
            doc.encoding = "gbk"
            build(doc)
        add_every_value_kind(doc)
        doc.saveas(f"{folder}/{name}_ascii.dxf")
        binary_twin(f"{folder}/{name}_ascii.dxf", f"{folder}/{name}_binary.dxf", doc.dxfversion)
    for name, version, encoding in (("r2000_gbk", "R2000", "gbk"), ("r2000_escaped", "R2000", None),
                                    ("r2010_utf8", "R2010", None)):
        doc = ezdxf.new(version, setup=True)
        if encoding:
            doc.encoding = encoding
        build(doc)
        path = f"{folder}/{name}.dxf"
        doc.saveas(path)
        if name == "r2000_gbk":
            msp_handle = doc.modelspace().block_record.dxf.handle
            entities = [[(c, msp_handle if c == 330 else v) for c, v in e] for e in CUSTOM_ENTITIES]
            add_custom_entities(path, CUSTOM_CLASSES, entities)


def tags_of(e):
    tags = []
    for sub in e.xtags.subclasses[1:]:
        if sub[0].value == CUSTOM_MARKER:
            continue
        tags.extend((t.code, norm(t.value)) for t in sub if t.code not in (5, 330))
    return tags


def describe(e, strict, in_file):
    d = {"type": e.dxftype()}
    if e.dxf.handle in in_file:  # files before AC1012 may have none
        d["handle"] = e.dxf.handle
    if not isinstance(e, DXFTagStorage):
        d["layer"] = text(e.dxf.get("layer", "0")).upper()
    if not strict:
        return d
    if isinstance(e, DXFTagStorage):
        d["tags"] = tags_of(e)
        return d
    for key in e.dxf.all_existing_dxf_attribs():
        if key not in ("handle", "owner"):
            d[key] = norm(e.dxf.get(key))
            if key in NAME_KEYS and isinstance(d[key], str):
                d[key] = d[key].upper()  # names are compared ignoring case
    t = e.dxftype()
    if t == "LWPOLYLINE":
        d["points"] = [tuple(p) for p in e.get_points()]
    elif t == "SPLINE":
        d["flags"] = d.get("flags", 0) & ~8  # planar: worked out from the points
        d["control"] = [tuple(p) for p in e.control_points]
        d["fit"] = [tuple(p) for p in e.fit_points]
        d["knots"] = list(e.knots)
        d["weights"] = list(e.weights)
    elif t == "HATCH":
        d["paths"] = len(e.paths)
        d["pattern"] = [tuple(line.base_point) for line in e.pattern.lines] if e.pattern else None
    elif t == "MTEXT":
        d["text"] = text(e.text)
    elif t == "INSERT":
        d["attribs"] = [(text(a.dxf.tag), text(a.dxf.text)) for a in e.attribs]
    elif t == "POLYLINE":
        d["vertices"] = [tuple(v.dxf.location) for v in e.vertices]
    if e.xdata:
        d["xdata"] = {app: [(t.code, norm(t.value)) for t in tags] for app, tags in e.xdata.data.items()}
    return d


def containers(doc):
    out = {"*Model_Space": doc.modelspace()}
    for layout in doc.layouts:
        if layout.name != "Model":
            out["layout " + text(layout.name)] = layout
    for block in doc.blocks:
        if not block.block_record.is_any_layout:
            out["block " + text(block.name)] = block
    return out


def handles_in_file(path):
    with open(path, "rb") as f:
        lines = [line.strip() for line in f.read().splitlines()]
    return {lines[i + 1].decode("ascii", "replace").upper()
            for i in range(0, len(lines) - 1, 2)
            if lines[i] in (b"5", b"105") and lines[i - 1] != b"$HANDSEED"}


NAME_KEYS = ("layer", "linetype", "style", "name", "dimstyle")
# Values later versions add that AC1015 has no place for.
LATER_VERSION_KEYS = ("version",)


def same(a, b):
    """Equal, reals within what a unit conversion (degrees to radians and
    back) costs."""
    if isinstance(a, float) and isinstance(b, (int, float)):
        return math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-12)
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    return a == b


def derived_keys(d):
    """Values a CAD program works out again from others."""
    keys = set()
    if d["type"] in ("TEXT", "ATTRIB", "ATTDEF"):
        if not d.get("halign") and not d.get("valign"):
            keys.add("align_point")  # ignored for left-aligned texts
        if d.get("halign") in (3, 5):
            keys.update(("height", "width"))  # aligned and fitted texts fit between their points
    return keys


def compare(orig_path, copy_path, strict):
    # Both with ezdxf's ordinary reader: the host writes texts in the code
    # page, and only what it lacks as "\\U+XXXX".
    orig = ezdxf.readfile(orig_path)
    copy = ezdxf.readfile(copy_path)
    problems = []
    in_file = handles_in_file(orig_path)
    copies = containers(copy)
    for name, space in containers(orig).items():
        if name not in copies:
            problems.append(f"{name} is missing")
            continue
        a = [describe(e, strict, in_file) for e in space]
        b = [describe(e, strict, in_file) for e in copies[name]]
        if len(a) != len(b):
            problems.append(f"{name}: {len(a)} entities became {len(b)}")
        for x, y in zip(a, b):
            # What the original has must be there; the copy may add defaults.
            keys = sorted(k for k in x if k not in LATER_VERSION_KEYS and k not in derived_keys(x)
                          and x[k] != [] and not same(x[k], y.get(k)))
            if keys:
                problems.append(f"{name} {x['type']} {x.get('handle')}: " +
                                "; ".join(f"{k}: {x.get(k)!r} -> {y.get(k)!r}" for k in keys))
    for table in ("layers", "linetypes", "styles", "dimstyles", "appids"):
        names = {text(r.dxf.name).upper() for r in getattr(copy, table)}
        for r in getattr(orig, table):
            if text(r.dxf.name).upper() not in names:
                problems.append(f"{table} {r.dxf.name} is missing")
    kept = {(o.dxftype(), o.dxf.handle) for o in copy.objects}
    for o in orig.objects:
        if o.dxf.handle in in_file and (o.dxftype(), o.dxf.handle) not in kept:
            problems.append(f"object {o.dxftype()} {o.dxf.handle} is missing")
    auditor = copy.audit()
    for error in auditor.errors:
        problems.append(f"audit: {error.message}")
    return problems


def compare_pairs(paths, strict):
    failed = False
    for orig_path, copy_path in zip(paths[0::2], paths[1::2]):
        try:
            problems = compare(orig_path, copy_path, strict)
        except Exception as e:  # one unreadable file must not hide the others
            problems = [f"not comparable: {e!r}"]
        for p in problems:
            print(f"{os.path.basename(orig_path)}: {p}")
        failed = failed or bool(problems)
    return 1 if failed else 0


def strings(path):
    doc = ezdxf.readfile(path)
    lines = [("audit", e.message) for e in doc.audit().errors]
    lines += [("layer", r.dxf.name) for r in doc.layers]
    lines += [("style", r.dxf.name) for r in doc.styles]
    for block in doc.blocks:
        if block.block_record.is_any_layout:
            continue
        lines.append(("block", block.name))
        lines += [("attdef", a.dxf.tag, a.dxf.prompt, a.dxf.text) for a in block.query("ATTDEF")]
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "TEXT":
            lines.append(("text", e.dxf.text, e.dxf.layer, e.dxf.style))
        elif t == "MTEXT":
            lines.append(("mtext", e.text))
        elif t == "INSERT":
            lines.append(("insert", e.dxf.name, e.dxf.layer))
            lines += [("attrib", a.dxf.tag, a.dxf.text, a.dxf.layer) for a in e.attribs]
        for app, tags in (e.xdata.data.items() if e.xdata else ()):
            lines.append(("xdata", app) + tuple(str(t.value) for t in tags if t.code != 1001))
    sys.stdout.reconfigure(encoding="utf-8")
    for line in lines:
        print("\t".join(line))
    return 0


def numbers(*values):
    return " ".join(repr(float(v)) for v in values)


def primitive(doc, e):
    """The kind and what its extents need, in world coordinates: the points
    of polylines, points, polyface meshes and hatches; centre, radius, the
    plane's axes and the angles of arcs and circles; origin, direction, up,
    height, width factor and obliquing (radians) of texts; start and
    direction of infinite lines. Texts add their style's font and big font
    and the text."""
    t = e.dxftype()
    if t == "POLYLINE":
        kind = "POLYFACE" if e.is_poly_face_mesh else "POLYLINE"
        return kind + " " + numbers(*(c for v in e.vertices if not v.is_face_record for c in v.dxf.location)), []
    if t == "POINT":
        return "POINT " + numbers(*e.dxf.location), []
    if t == "HATCH":  # ezdxf's decoder leaves fills at elevation 0
        z = e.dxf.elevation.z
        return "HATCH " + numbers(*(c for path in e.paths for v in path.vertices for c in (v[0], v[1], z))), []
    ocs = e.ocs()
    if t in ("CIRCLE", "ARC"):
        start, end = (0.0, 360.0) if t == "CIRCLE" else (e.dxf.start_angle, e.dxf.end_angle)
        return t + " " + numbers(*ocs.to_wcs(e.dxf.center), e.dxf.radius, *ocs.ux, *ocs.uy,
                                 math.radians(start), math.radians(end)), []
    if t == "TEXT":
        angle = math.radians(e.dxf.rotation)
        direction = ocs.to_wcs(ezdxf.math.Vec3(math.cos(angle), math.sin(angle), 0))
        up = ocs.to_wcs(ezdxf.math.Vec3(-math.sin(angle), math.cos(angle), 0))
        if e.dxf.text_generation_flag & 4:  # upside down
            up = -up
        style = doc.styles.get(e.dxf.style)
        return ("TEXT " + numbers(*ocs.to_wcs(e.dxf.insert), *direction, *up, e.dxf.height, e.dxf.width,
                                  math.radians(e.dxf.oblique)),
                [style.dxf.font, style.dxf.get("bigfont", ""), e.dxf.text])
    if t in ("XLINE", "RAY"):
        return t + " " + numbers(*e.dxf.start, *e.dxf.unit_vector), []
    return t, []


def proxies(paths):
    """For each file, "file" and its path; for each entity of a class ezdxf
    does not know or with proxy graphics, "entity", its handle, type and the
    SHA-256 of its proxy graphics ("-" for none), then a line per primitive
    they decode to: the primitive, its layer, colour, linetype, lineweight
    and true colour ("-" for none), tab-separated."""
    from ezdxf.proxygraphic import ProxyGraphic

    logging.getLogger("ezdxf").setLevel(logging.ERROR)  # no notes on what it has not tested
    sys.stdout.reconfigure(encoding="utf-8")
    for path in paths:
        doc = ezdxf.readfile(path)
        print("file", path)
        # Decoding adds the text styles that texts name.
        for e in list(doc.entitydb.values()):
            data = getattr(e, "proxy_graphic", None)
            if not data and not (isinstance(e, DXFTagStorage) and e.xtags.has_subclass("AcDbEntity")):
                continue
            print("entity", e.dxf.handle, e.dxftype(), hashlib.sha256(data).hexdigest() if data else "-")
            for p in ProxyGraphic(data, doc).virtual_entities() if data else ():
                head, texts = primitive(doc, p)
                true_color = p.dxf.get("true_color")
                print("\t".join([head, p.dxf.layer, str(p.dxf.color), p.dxf.linetype, str(p.dxf.lineweight),
                                 "-" if true_color is None else str(true_color)] + texts))
    return 0


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2])
        return 0
    if sys.argv[1] == "compare":
        paths = [a for a in sys.argv[2:] if a != "--strict"]
        if not paths or len(paths) % 2:
            return 2
        return compare_pairs(paths, "--strict" in sys.argv)
    if sys.argv[1] == "strings":
        return strings(sys.argv[2])
    if sys.argv[1] == "proxies":
        return proxies(sys.argv[2:])
    return 2


if __name__ == "__main__":
    sys.exit(main())
