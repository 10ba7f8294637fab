"""The cable, conduit path, smart cable, node link tree and multi-item label
entities of the entity module in cadhost: drawings written with ezdxf plus
the records as the module writes them, LIST, MOVE, COPY and EXPLODE by
handle, saving and reopening, records of older and newer versions, and a
picture of labels and cables for a person to look at. The saved drawings
are read with ezdxf's plain reader."""

import math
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
MODULES = [str(RELEASE / "VrelCommonLib_x64.so"), str(RELEASE / "OstrelWeakCurrentDB_x64.so")]
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
APP = "OstrelWeakCurrentDB"

CLASSES = {
    "OSTRELCABLE": "OstrelCable",
    "OSTRELCABLEPATH": "OstrelCablePath",
    "OSTRELSMARTCABLE": "OstrelSmartCable",
    "OSTRELNODELINKTREE": "OstrelNodeLinkTree",
    "OSTRELWCDIMENSION": "OstrelWcDimension",
}
# The classes whose drawing-file form carries their own marker and version.
MARKED = {"OSTRELCABLE"}


# Records as the module writes them ----------------------------------------

def real(value):
    return repr(float(value))


def point2(p):
    return [(11, real(p[0])), (21, real(p[1]))]


def point3(p):
    return [(10, real(p[0])), (20, real(p[1])), (30, real(p[2] if len(p) > 2 else 0.0))]


def counted(items, each):
    groups = [(90, str(len(items)))]
    for item in items:
        groups += each(item)
    return groups


def cable_fields(verts, bulges, elevation, width, materials, length, version=1):
    return ([(71, str(version))] + counted(verts, point2) + counted(bulges, lambda b: [(40, real(b))])
            + [(40, real(elevation)), (40, real(width))]
            + counted(materials, lambda m: [(1, m[0]), (90, str(m[1]))]) + [(40, real(length))])


def path_fields(verts, bulges, elevation, width, start_sub, end_sub, texts, count, surplus, version=1):
    return ([(71, str(version))] + counted(verts, point2) + counted(bulges, lambda b: [(40, real(b))])
            + [(40, real(elevation)), (40, real(width))] + point3(start_sub) + point3(end_sub)
            + [(1, t) for t in texts] + [(90, str(count)), (40, real(surplus))])


def smart_fields(start, end, along_x, from_minimum, offset):
    return ([(71, "1")] + point2(start) + point2(end)
            + [(290, str(int(along_x))), (290, str(int(from_minimum))), (40, real(offset))])


def tree_fields(width, nodes):
    return [(71, "1"), (40, real(width))] + counted(nodes, point3)


def item(text="", kind="", spec="", count=0, length=0.0, unit="m", plain=False, type_name=""):
    return (text, type_name, spec, unit, length, count, kind, plain)


def label_fields(start, end, length, rotation, height, width_factor, alignment, lead, subsystem, top, bottom,
                 style="0"):
    each = lambda i: ([(1, i[0]), (1, i[1]), (1, i[2]), (1, i[3]), (40, real(i[4])), (90, str(i[5])), (1, i[6]),
                       (290, str(int(i[7])))])
    return ([(71, "1")] + point3(start) + point3(end)
            + [(40, real(length)), (40, real(rotation)), (40, real(height)), (40, real(width_factor)),
               (90, str(alignment)), (340, style), (290, str(int(lead))), (1, subsystem)]
            + counted(top, each) + counted(bottom, each))


def record(dxf_name, handle, fields, layer="线缆", colour=None):
    groups = [(0, dxf_name), (5, handle), (330, "MSP"), (100, "AcDbEntity"), (8, layer)]
    if colour is not None:
        groups.append((62, str(colour)))
    if dxf_name in MARKED:
        groups += [(100, CLASSES[dxf_name]), (70, "1")]
    return groups + [(100, "CadHostFields")] + fields


def write_drawing(path, records, frame=None):
    """A drawing of ezdxf (R2000, GBK) with a layer "线缆" and the records
    added to its CLASSES and ENTITIES sections."""
    doc = ezdxf.new("R2000", setup=True)
    doc.encoding = "gbk"
    doc.layers.add("线缆", color=3)
    if frame:
        doc.modelspace().add_lwpolyline(frame, close=True)
    doc.saveas(path)
    msp = doc.modelspace().block_record.dxf.handle
    data = pathlib.Path(path).read_bytes()
    nl = b"\r\n" if b"\r\n" in data[:200] else b"\n"

    def encode(groups):
        out = b""
        for code, value in groups:
            out += b"%3d" % code + nl + str(msp if value == "MSP" else value).encode("gbk") + nl
        return out

    classes = b"".join(encode([(0, "CLASS"), (1, dxf), (2, name), (3, APP), (90, "1"), (280, "0"), (281, "1")])
                       for dxf, name in CLASSES.items())
    at = data.index(b"CLASSES" + nl) + len(b"CLASSES" + nl)
    data = data[:at] + classes + data[at:]
    marker = nl.join([b"  2", b"ENTITIES", b""])
    at = data.index(marker) + len(marker)
    data = data[:at] + b"".join(encode(r) for r in records) + data[at:]
    pathlib.Path(path).write_bytes(data)


# Reading back --------------------------------------------------------------

def fields_of(entity):
    tags = entity.xtags.get_subclass("CadHostFields")[1:]
    return [(t.code, decode_dxf_unicode(t.value) if isinstance(t.value, str) else t.value) for t in tags]


def values(fields):
    return [v for _, v in fields]


def as_read(groups):
    """The groups as ezdxf hands them out: numbers typed, the coordinates of
    a point gathered under its first code."""
    out = []
    for code, value in groups:
        if code in (20, 30, 21):
            out[-1] = (out[-1][0], out[-1][1] + (float(value),))
        elif code in (10, 11):
            out.append((code, (float(value),)))
        elif code == 40:
            out.append((code, float(value)))
        elif code in (70, 71, 90, 290):
            out.append((code, int(value)))
        else:
            out.append((code, value))
    return out


def by_handle(doc):
    return {e.dxf.handle: e for e in doc.modelspace()}


def common(entity):
    """Layer and colour: for the module's records, from their common groups."""
    if entity.dxftype() in CLASSES:
        tags = entity.xtags.get_subclass("AcDbEntity")
        return decode_dxf_unicode(tags.get_first_value(8)), tags.get_first_value(62, 256)
    return decode_dxf_unicode(entity.dxf.layer), entity.dxf.get("color", 256)


# Records of the tests --------------------------------------------------------

CABLE = ("A001", cable_fields([(0, 0), (100, 0), (100, 50)], [0, 0.5, 0], 5, 1.5,
                              [("RVS-2x1.5", 3), ("光缆 4芯", 1)], 12.345))
PATH = ("A002", path_fields([(0, 20), (60, 20), (60, 60)], [0, 0, 0], 2800, 0.5, (-1e50, 0, 0), (61, 61, 0),
                            ["SC20", "焊接钢管", "DN20", "m", "L*1.05", "沿墙暗敷"], 2, 150))
SMART = ("A003", smart_fields((0, 80), (40, 95), True, True, 12.5))
TREE = ("A004", tree_fields(10, [(0, 120, 10), (30, 130, 20), (30, 130, 20)]))
LABEL = ("A005", label_fields((-10, 150), (0, 160), 30, 0, 3.5, 0.7, 0, True, "广播",
                              [item(kind="线缆", spec="RVS-2x1.5", count=2, length=15), item("第二行", plain=True)],
                              [item("下面", plain=True)]))
FREE = ("A006", label_fields((0, 0), (100, 150), 0, math.pi / 2, 3.5, 0.7, 1, False, "时钟",
                             [item("上 %%c20", plain=True)], [item("下", plain=True)]))
EMPTY = ("A007", cable_fields([], [], 7, 0, [], 0))


def every_record():
    return [record("OSTRELCABLE", CABLE[0], CABLE[1], colour=1),
            record("OSTRELCABLEPATH", PATH[0], PATH[1], colour=4),
            record("OSTRELSMARTCABLE", SMART[0], SMART[1]),
            record("OSTRELNODELINKTREE", TREE[0], TREE[1], colour=2),
            record("OSTRELWCDIMENSION", LABEL[0], LABEL[1], colour=5),
            record("OSTRELWCDIMENSION", FREE[0], FREE[1], colour=6),
            record("OSTRELCABLE", EMPTY[0], EMPTY[1])]


class CableEntitiesTest(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-cables-"))
        self.addCleanup(shutil.rmtree, self.work, True)

    def drawing(self, records, name="in.dxf", frame=None):
        path = self.work / name
        write_drawing(path, records, frame)
        return str(path)

    def cadhost(self, script, drawing, save="out.dxf", render=None):
        done = run(script, modules=MODULES, drawing=drawing, save=save, render=render)
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("Class mismatch", done.out + done.err)
        return done

    def test_saved_and_reopened_drawings_give_every_field_back(self):
        first = self.cadhost("", self.drawing(every_record()))
        again = self.cadhost("", str(first.path("out.dxf")))
        for saved in (first.path("out.dxf"), again.path("out.dxf")):
            doc = read_dxf(str(saved))
            found = by_handle(doc)
            for dxf_name, (handle, fields) in (("OSTRELCABLE", CABLE), ("OSTRELCABLEPATH", PATH),
                                               ("OSTRELSMARTCABLE", SMART), ("OSTRELNODELINKTREE", TREE),
                                               ("OSTRELWCDIMENSION", LABEL), ("OSTRELWCDIMENSION", FREE),
                                               ("OSTRELCABLE", EMPTY)):
                entity = found[handle]
                self.assertEqual(entity.dxftype(), dxf_name)
                self.assertEqual(fields_of(entity), as_read(fields), handle)
            self.assertEqual(common(found[CABLE[0]]), ("线缆", 1))
            self.assertEqual(common(found[PATH[0]]), ("线缆", 4))
            # The cable's own marker and version; the other classes have none.
            self.assertEqual(found[CABLE[0]].xtags.get_subclass("OstrelCable")[1].value, 1)
            classes = {c.dxf.name: (c.dxf.cpp_class_name, c.dxf.app_name) for c in doc.classes}
            for dxf_name, name in CLASSES.items():
                self.assertEqual(classes[dxf_name], (name, APP))

    def test_list_prints_each_class_as_its_part_says(self):
        done = self.cadhost("LIST\n#A001\n\nLIST\n#A002\n\nLIST\n#A005\n\nLIST\n#A007\n\n",
                            self.drawing(every_record()))
        cable = ("线缆条数:2\n(1)RVS-2x1.5, 3\n(2)光缆 4芯, 1\n线缆长度(m):12.35\n"
                 "OstrelCable  Layer: \"线缆\"  Handle = A001")
        self.assertIn(cable, done.out)
        path = ("OstrelCablePath  Layer: \"线缆\"  Handle = A002\n-----属性信息-------\n类型: SC20\n工程名称:焊接钢管\n"
                "规格:DN20\n单位:m\n公式:L*1.05\n备注:沿墙暗敷\n标高:2800.000\n线宽:0.500\n防护管根数:2\n"
                "纯粹长度:100.000mm\n长度裕量:150.000000mm\n-----几何信息-------\n"
                "起点:(0.0000,20.0000), 终点:(60.0000,60.0000)\n"
                "起始替代点:(0.0000,20.0000), 终止替代点:(61.0000,61.0000)")
        self.assertIn(path, done.out)
        self.assertIn("OstrelWcDimension  Layer: \"线缆\"  Handle = A005\n起始点坐标:(-10.0000,150.0000)", done.out)
        self.assertIn("线缆条数:0\n线缆长度(m):0.00\nOstrelCable  Layer: \"线缆\"  Handle = A007", done.out)

    def test_move_and_copy_follow_each_class_transform(self):
        script = ("MOVE\n#A001\n#A002\n\n0,0,0\n5,5,100\n"
                  "MOVE\n#A005\n#A006\n\n0,0\n10,0\n"
                  "COPY\n#A003\n\n0,0\n0,100\n\n")
        done = self.cadhost(script, self.drawing(every_record()))
        doc = read_dxf(str(done.path("out.dxf")))
        found = by_handle(doc)
        cable = values(fields_of(found[CABLE[0]]))
        self.assertEqual(cable[2], (5.0, 5.0))  # the vertices move in plan
        self.assertEqual(cable[9], 105.0)  # and the cable's plane moves up
        path = values(fields_of(found[PATH[0]]))
        self.assertEqual(path[2], (5.0, 25.0))
        self.assertEqual(path[9], 2800.0)  # the conduit keeps its elevation
        label = values(fields_of(found[LABEL[0]]))
        self.assertEqual(label[1:3], [(0.0, 150.0, 0.0), (10.0, 160.0, 0.0)])
        self.assertEqual(label[4], 0.0)  # the shelf keeps its direction
        smarts = doc.modelspace().query("OSTRELSMARTCABLE")
        self.assertEqual(len(smarts), 2)
        copy = next(e for e in smarts if e.dxf.handle != SMART[0])
        self.assertEqual(values(fields_of(copy)), [1, (0.0, 180.0), (40.0, 195.0), 1, 1, 12.5])
        self.assertEqual(fields_of(found[SMART[0]]), as_read(SMART[1]))

    def test_explode_gives_pieces_on_the_entitys_layer_and_colour(self):
        done = self.cadhost("EXPLODE\n#A001\n#A002\n#A005\n#A006\n#A007\n\n", self.drawing(every_record()))
        self.assertIn("1 could not be exploded.", done.out)  # the cable without vertices stays
        doc = read_dxf(str(done.path("out.dxf")))
        msp = doc.modelspace()
        remaining = {e.dxf.handle for e in msp}
        self.assertFalse({CABLE[0], PATH[0], LABEL[0], FREE[0]} & remaining)
        self.assertIn(EMPTY[0], remaining)
        cables = [p for p in msp.query("LWPOLYLINE") if p.dxf.get("elevation", 0) == 5]
        self.assertEqual(len(cables), 1)
        cable = cables[0]
        self.assertEqual(common(cable), ("线缆", 1))
        self.assertEqual(cable.dxf.const_width, 1.5)
        self.assertEqual([tuple(v) for v in cable.get_points("xyb")], [(0, 0, 0), (100, 0, 0.5), (100, 50, 0)])
        path = [p for p in msp.query("LWPOLYLINE") if p.dxf.get("elevation", 0) == 2800][0]
        self.assertEqual(common(path), ("线缆", 4))
        outline = [p for p in msp.query("LWPOLYLINE") if common(p) == ("线缆", 5)][0]
        self.assertEqual([tuple(v) for v in outline.get_points("xy")], [(-10, 150), (0, 160), (30, 160)])
        texts = msp.query("TEXT")
        led = sorted(decode_dxf_unicode(t.dxf.text) for t in texts if common(t) == ("线缆", 5))
        self.assertEqual(led, sorted(["2*RVS-2x1.5-15m", "第二行", "下面"]))
        free = [t for t in texts if common(t) == ("线缆", 6)]
        self.assertEqual(sorted(decode_dxf_unicode(t.dxf.text) for t in free), ["上 %%c20", "下"])
        for text in free:
            self.assertAlmostEqual(text.dxf.rotation, 90.0)
            self.assertEqual(text.dxf.height, 3.5)
            self.assertEqual(text.dxf.width, 0.7)

    def test_older_records_read_with_defaults_and_newer_ones_stay_proxies(self):
        older = ("B001", cable_fields([(1, 1), (2, 2)], [0, 0], 3, 1, [("X", 2)], 9, version=0))
        newer = ("B002", cable_fields([(1, 1), (2, 2)], [0, 0], 3, 1, [("X", 2)], 9, version=2))
        newer_path = ("B003", path_fields([(0, 0), (1, 1)], [0, 0], 0, 0, (0, 0, 0), (0, 0, 0), [""] * 6, 1, 0,
                                          version=2))
        drawing = self.drawing([record("OSTRELCABLE", *older), record("OSTRELCABLE", *newer),
                                record("OSTRELCABLEPATH", *newer_path)])
        done = self.cadhost("LIST\nall\n\n", drawing)
        self.assertRegex(done.out, r"OstrelCable.*Handle = B001")
        self.assertRegex(done.out, r"ProxyEntity.*Handle = B002")
        self.assertRegex(done.out, r"ProxyEntity.*Handle = B003")
        found = by_handle(read_dxf(str(done.path("out.dxf"))))
        # The old record reads nothing of the cable: a new cable's fields.
        self.assertEqual(values(fields_of(found["B001"])), [1, 0, 0, 0.0, 0.0, 0, 0.0])
        self.assertEqual(fields_of(found["B002"]), as_read(newer[1]))
        self.assertEqual(found["B003"].dxftype(), "OSTRELCABLEPATH")
        self.assertEqual(values(fields_of(found["B003"]))[0], 2)

    def test_picture_of_labels_and_cables(self):
        led_top = [item(kind="线缆", spec="RVS-2x1.5", count=2, length=15), item("第二行 m{2^3}", plain=True)]
        records = [
            record("OSTRELWCDIMENSION", "C001", label_fields((0, 0), (15, 20), 45, 0, 3.5, 0.7, 0, True, "",
                                                             led_top, [item("下面一行", plain=True)]), colour=2),
            record("OSTRELWCDIMENSION", "C002", label_fields((0, 0), (-15, 20), 45, math.pi, 3.5, 0.7, 0, True, "",
                                                             led_top, [item("下面一行", plain=True)]), colour=2),
            record("OSTRELWCDIMENSION", "C003", label_fields((0, -40), (15, -30), 45, 0, 3.5, 0.7, 2, True, "",
                                                             led_top, [item("终止端对齐", plain=True)]), colour=3),
            record("OSTRELWCDIMENSION", "C004", label_fields((-40, -60), (-40, -60), 0, 0, 3.5, 0.7, 1, False, "",
                                                             [item("无引线居中")], [item("下 %%c20", plain=True)]),
                   colour=6),
            record("OSTRELCABLE", "C005", cable_fields([(-60, -80), (20, -80), (20, -100), (60, -100)],
                                                       [0, 0.4142135623730951, 0, 0], 0, 0.8,
                                                       [("RVS-2x1.5", 2)], 30), colour=1),
            record("OSTRELCABLEPATH", "C006", path_fields([(-60, -110), (60, -110), (60, -70)], [0, 0, 0], 0, 0.3,
                                                          (-1e50, 0, 0), (-1e50, 0, 0), ["SC20"] + [""] * 5, 1, 0),
                   colour=4),
            record("OSTRELSMARTCABLE", "C007", smart_fields((-60, 30), (-20, 45), True, True, 15), colour=5),
        ]
        drawing = self.drawing(records, frame=[(-75, -120), (75, -120), (75, 55), (-75, 55)])
        PICTURES.mkdir(parents=True, exist_ok=True)
        picture = PICTURES / "cable_labels.png"
        done = self.cadhost("", drawing, render=str(picture))
        colours = png_colours(picture)
        self.assertGreater(sum(colours.values()) - colours[0xFFFFFF], 3000)
        shutil.copy(done.path("out.dxf"), PICTURES / "cable_labels.dxf")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
