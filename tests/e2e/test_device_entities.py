"""The device entities of the object-database module in cadhost: block
devices, equipment rooms and cabinets, and the named rectangle, read from
drawings as this module writes them (records of every version; newer ones
stay proxies), LIST, MOVE, COPY and EXPLODE on them, saving and reopening,
and pictures of devices and of a room with cabinets for a person to look
at. Drawings are made with ezdxf plus the entities' records and read back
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
MODULES = [str(RELEASE / "VrelCommonLib_x64.so"), str(RELEASE / "OstrelWeakCurrentDB_x64.so")]
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
SEPARATOR = "-" * 38
# The newest version of each class's own part; newer records stay proxies.
NEWEST = {"OSTRELRDDEVICE": 3, "OSTRELRDROOM": 1, "OSTRELRDJIGUI": 2}


def cls(dxf_name, name, app):
    return [(0, "CLASS"), (1, dxf_name), (2, name), (3, app), (90, "1"), (280, "0"), (281, "1")]


CLASSES = [cls("OSTRELRDDEVICE", "OstrelRDDevice", "OstrelOstrelWeakCurrentDB"),
           cls("OSTRELRDROOM", "OstrelRDRoom", "OstrelWeakCurrentDB"),
           cls("OSTRELRDJIGUI", "OstrelRdJiGui", "OstrelOstrelWeakCurrentDB"),
           cls("OSTRELDEVICERECT", "OstrelDeviceRect", "OstrelWeakCurrentDB")]


def escaped(text):
    return "".join(c if ord(c) < 128 else "\\U+%04X" % ord(c) for c in text)


# Filer items as typed groups (docs/dxf.md).
def uint16(v): return [(71, str(v))]
def uint32(v): return [(91, str(v))]
def int16(v): return [(70, str(v))]
def int32(v): return [(90, str(v))]
def real(v): return [(40, repr(float(v)))]
def flag(v): return [(290, "1" if v else "0")]
def text(v): return [(1, escaped(v))]
def pointer(handle): return [(340, handle)]
def point3(p): return [(10, repr(float(p[0]))), (20, repr(float(p[1]))), (30, repr(float(p[2])))]
def point2(p): return [(11, repr(float(p[0]))), (21, repr(float(p[1])))]


def device(sequence, **values):
    """A device record's fields, every one filed."""
    fields = dict(type=1, catalog="火灾报警", id=345, name="感烟探测器", material="点型感烟火灾探测器",
                  elevation=2.75, spec="JTY-GD-G3", unit="只", formula="N*1", remark="吸顶", prefix="YG",
                  suffix="", number=sequence, digits=3, cabinet=0, handle="OLD", sequence=sequence,
                  subsystem=1, terminal=1, loops=[("2AF-%d" % sequence, "回路1", "总线")],
                  links=[("2AF-%d" % sequence, "1C-4", "回路1", 2, "RVS,2x1.5,2", "3,8")],
                  props=[("覆盖范围", "2.5", 2), ("功率", "5", 1)])
    fields.update(values)
    return fields


def record(d, version=3):
    items = int32(d["type"]) + text(d["catalog"]) + int32(d["id"]) + text(d["name"]) + text(d["material"])
    items += real(d["elevation"])
    for name in ("spec", "unit", "formula", "remark", "prefix", "suffix"):
        items += text(d[name])
    items += int32(d["number"]) + int32(d["digits"]) + int32(d["cabinet"])
    if version >= 2:
        items += text(d["handle"])
    items += int32(d["sequence"]) + int32(d["subsystem"])
    if version >= 3:
        items += flag(d["terminal"])
    items += int32(len(d["loops"]))
    for loop in d["loops"]:
        items += sum((text(t) for t in loop), [])
    items += int32(len(d["links"]))
    for child, parent, loop, sequence, cables, route in d["links"]:
        items += text(child) + text(parent) + text(loop) + int16(sequence) + text(cables) + text(route)
    items += int32(len(d["props"]))
    for name, value, kind in d["props"]:
        items += text(name) + text(value) + int32(kind)
    return items


def collection(devices, version=3, height=250.0, width_factor=0.7):
    if version == 0:
        return uint16(0)
    items = uint16(version) + int32(len(devices))
    for d in devices:
        items += record(d, version)
    return items + real(height) + real(width_factor) + pointer("0")


def entity(dxf_name, handle, items, layer="0", colour=None):
    groups = [(0, dxf_name), (5, handle), (330, "1F"), (100, "AcDbEntity"), (8, escaped(layer))]
    if colour is not None:
        groups.append((62, str(colour)))
    return groups + [(100, "CadHostFields")] + items


def block_device(handle, block, devices, *, version=3, collection_version=3, position=(0, 0, 0), scale=(1, 1, 1),
                 rotation=0.0, coverage=False, number_point=(0, 0, 0), number=True, links=False, **common):
    items = collection(devices, collection_version) + uint16(version)
    if version >= 1:
        items += pointer(block) + point3(position) + real(scale[0]) + real(rotation) + flag(coverage)
        items += point3(number_point) + flag(number)
    if version >= 2:
        items += flag(links)
    if version >= 3:
        items += real(scale[1]) + real(scale[2])
    return entity("OSTRELRDDEVICE", handle, items, **common)


def room(handle, verts, bulges, name, cabinets=(), devices=(), version=1, **common):
    items = collection(list(devices)) + uint16(version)
    if version >= 1:
        items += int32(len(verts)) + sum((point2(v) for v in verts), [])
        items += int32(len(bulges)) + sum((real(b) for b in bulges), [])
        items += text(name) + int32(len(cabinets))
        for sequence, cabinet in cabinets:
            items += int32(sequence) + text(cabinet)
    return entity("OSTRELRDROOM", handle, items, **common)


def cabinet(handle, centre, length, width, name, number="", rotation=0.0, version=2, devices=(), **common):
    items = collection(list(devices)) + uint16(version) + text(name)
    if version >= 2:
        items += text(number) + text("600×600×2000") + text("台") + text("落地")
    items += real(length) + real(width) + real(2000) + point3(centre) + real(rotation)
    return entity("OSTRELRDJIGUI", handle, items, **common)


def rectangle(handle, base, width, height, name, version=1, **common):
    items = uint32(version) + text(name) + point3(base) + real(width) + real(height) + real(250) + real(0.7)
    return entity("OSTRELDEVICERECT", handle, items + pointer("0"), **common)


def make_drawing(path, records, layers=()):
    """A drawing with the symbol block "烟感" (a circle and two attributes)
    and the records; the block's handle stands for "BLOCK" in them."""
    doc = ezdxf.new("R2000")
    for name, colour in layers:
        doc.layers.add(name, color=colour)
    symbol = doc.blocks.new("烟感")
    symbol.add_circle((0, 0), 300)
    symbol.add_attdef("名称", (350, 50), dxfattribs={"height": 200}).dxf.text = "烟感"
    symbol.add_attdef("型号", (350, -250), dxfattribs={"height": 200}).dxf.text = "JTY"
    doc.saveas(path)
    owner = doc.modelspace().block_record.dxf.handle
    block = symbol.block_record.dxf.handle
    records = [[(c, owner if c == 330 else block if v == "BLOCK" else v) for c, v in r] for r in records]
    add_custom_entities(path, CLASSES, records)
    return str(path)


def scratch(name):
    return pathlib.Path(tempfile.mkdtemp(prefix="cadhost-device-")) / name


class Fields:
    """The filed fields of a record, taken in order."""

    def __init__(self, entity):
        self.values = iter(tag.value for tag in entity.xtags.get_subclass("CadHostFields")[1:])

    def take(self):
        value = next(self.values)
        return decode_dxf_unicode(value) if isinstance(value, str) else value

    def rest(self):
        return list(self.values)


def read_record(f):
    d = {}
    for name in ("type", "catalog", "id", "name", "material", "elevation", "spec", "unit", "formula", "remark",
                 "prefix", "suffix", "number", "digits", "cabinet", "handle", "sequence", "subsystem",
                 "terminal"):
        d[name] = f.take()
    d["loops"] = [tuple(f.take() for _ in range(3)) for _ in range(f.take())]
    d["links"] = [tuple(f.take() for _ in range(6)) for _ in range(f.take())]
    d["props"] = [tuple(f.take() for _ in range(3)) for _ in range(f.take())]
    return d


def read_collection(f):
    version = f.take()
    devices = [read_record(f) for _ in range(f.take())]
    return dict(version=version, devices=devices, height=f.take(), width_factor=f.take(), style=f.take())


def read_entities(path):
    """Every device entity of a drawing by handle: its filed fields, as ezdxf
    reads them, and its layer and colour."""
    doc = ezdxf.readfile(str(path))
    found = {}
    for e in doc.modelspace():
        kind = e.dxftype()
        # Trays, conduits and tables of a furnished plan are not device entities.
        if kind != "OSTRELDEVICERECT" and kind not in NEWEST:
            continue
        f = Fields(e)
        fields = dict(kind=kind)
        if kind == "OSTRELDEVICERECT":
            names = ("version", "name", "base", "width", "height", "text_height", "width_factor", "style")
            fields.update((n, f.take()) for n in names)
        else:
            fields.update(read_collection(f))
            fields["own_version"] = f.take()
            if fields["version"] > 3 or fields["own_version"] > NEWEST[kind]:
                pass  # a proxy's data, kept as it is in "rest"
            elif kind == "OSTRELRDDEVICE":
                names = ("block", "position", "sx", "rotation", "coverage", "number_point", "number", "links",
                         "sy", "sz")
                fields.update((n, f.take()) for n in names)
            elif kind == "OSTRELRDROOM":
                fields["verts"] = [tuple(f.take())[:2] for _ in range(f.take())]
                fields["bulges"] = [f.take() for _ in range(f.take())]
                fields["name"] = f.take()
                fields["cabinets"] = [(f.take(), f.take()) for _ in range(f.take())]
            else:
                names = ("name", "number", "spec", "unit", "remark", "length", "width", "height", "centre",
                         "rotation")
                fields.update((n, f.take()) for n in names)
        fields["rest"] = f.rest()
        common = e.xtags.get_subclass("AcDbEntity")
        fields["layer"] = decode_dxf_unicode(common.get_first_value(8))
        fields["colour"] = common.get_first_value(62, 256)
        found[e.dxf.handle] = fields
    return found, doc


def device_lines(handle, d, k):
    """The lines LIST prints for the k-th device."""
    number = "%s%0*d%s" % (d["prefix"], d["digits"], d["number"], d["suffix"]) if d["number"] > 0 else (
        d["prefix"] if d["number"] == -1 else "(未编号%s-%d)" % (handle, d["sequence"]))
    lines = [SEPARATOR, "第%d个设备的信息." % k, "设备所在实体句柄:%s" % handle,
             "RoomDeviceSequence:%d" % d["sequence"], "编号:" + number, "工程名称:" + d["material"],
             "规格:" + d["spec"], "单位:" + d["unit"], "公式:" + d["formula"], "备注:" + d["remark"],
             "子系统ID:%d(FAS)" % d["subsystem"],
             "设备类型ID:%d(%s)" % (d["type"], "FAS主机" if d["type"] == 1 else "未知设备类型"),
             "subDevices个数:%d" % len(d["loops"])]
    lines += ["(%d)deviceIdentity:%s, name:%s, type:%s" % ((j,) + loop) for j, loop in enumerate(d["loops"])]
    lines.append("deviceLinks个数:%d" % len(d["links"]))
    lines += ["(%d)childDeviceIdentity:%s, parentDeviceIdentity:%s, parentSubDeviceName:%s, sequence:%d, "
              "cables:%s" % ((j,) + link[:5]) for j, link in enumerate(d["links"])]
    return lines


def near(colours, colour):
    """How many pixels show the colour, antialiased edges aside."""
    def channels(c):
        return (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF
    return sum(n for c, n in colours.items()
               if all(abs(a - b) < 60 for a, b in zip(channels(c), channels(colour))))


class DeviceEntitiesTest(unittest.TestCase):
    def test_records_of_every_version_are_read_and_newer_ones_stay_proxies(self):
        full = [device(1), device(2, number=-1, prefix="自编号", links=[], terminal=0)]
        records = [
            block_device("A1", "BLOCK", full, position=(1000, 2000, 0), number_point=(1500, 1500, 0),
                         scale=(2, 3, 4), coverage=True, links=True),
            block_device("A2", "BLOCK", [device(5)], version=2, collection_version=2, scale=(2, 9, 9), links=True),
            block_device("A3", "BLOCK", [device(6)], version=1, collection_version=1, scale=(1.5, 9, 9)),
            block_device("A4", "BLOCK", [device(7)], collection_version=4),
            entity("OSTRELRDDEVICE", "A5", collection([device(8)]) + uint16(4) + real(7.5)),
            room("B1", [(0, 0), (8000, 0), (8000, 6000), (0, 6000)], [0, 0, 0.25, 0], "信息机房",
                 cabinets=[(1, "机柜A"), (2, "机柜B")], devices=[device(3, cabinet=2)]),
            entity("OSTRELRDROOM", "B2", collection([]) + uint16(2) + real(1.25)),
            cabinet("C1", (2000, 3000, 0), 600, 600, "机柜A", number="JG-01"),
            cabinet("C2", (4000, 3000, 0), 800, 600, "旧机柜", version=1),
            rectangle("D1", (0, -3000, 0), 4000, 1500, "交换机"),
            rectangle("D2", (5000, -3000, 0), 4000, 1500, "版本0", version=0),
            rectangle("D3", (9000, -3000, 0), 4000, 1500, "新版本", version=2),
        ]
        path = make_drawing(scratch("versions.dxf"), records)
        done = run("list\nall\n\n", modules=MODULES, drawing=path, save="saved.dxf")
        self.assertEqual(done.code, 0, done.err)
        out = done.out.replace("\r", "")

        # LIST: the device list first, then each class's own lines.
        a1 = ["OstrelRDDevice  Layer: \"0\"  Handle = A1", "设备数量:2"]
        a1 += device_lines("A1", full[0], 1) + device_lines("A1", full[1], 2)
        a1 += [SEPARATOR, "图块部分:位置1000.000000,2000.000000, 比例2.000000, 转角:0.000000",
               "显示编号文字:True,显示设备连接:True,显示覆盖范围:True.", "文字样式:,文字高度:250.00,文字宽高比:0.70."]
        self.assertIn("\n".join(a1) + "\n", out)
        b1 = ["OstrelRDRoom  Layer: \"0\"  Handle = B1", "设备数量:1"] + device_lines("B1", device(3), 1)
        b1 += [SEPARATOR, "房间信息", "\t名称:信息机房, 字高:250.00, 字体样式:, 文字宽高比:0.70", "机柜数量:2",
               "\t机柜, 机柜序号:1, 机柜名称:机柜A", "\t机柜, 机柜序号:2, 机柜名称:机柜B"]
        self.assertIn("\n".join(b1) + "\n", out)
        c1 = ["OstrelRdJiGui  Layer: \"0\"  Handle = C1", "设备数量:0", SEPARATOR, "房间信息",
              "\t名称:机柜A, 字高:250.00, 字体样式:, 文字宽高比:0.70"]
        self.assertIn("\n".join(c1) + "\n", out)
        self.assertIn("OstrelDeviceRect  Layer: \"0\"  Handle = D1\n", out)
        for proxy in ("A4", "A5", "B2", "D3"):
            self.assertRegex(out, r"ProxyEntity.*Handle = %s" % proxy)

        found, _ = read_entities(done.path("saved.dxf"))
        a1 = found["A1"]
        self.assertEqual((a1["version"], a1["own_version"]), (3, 3))
        self.assertEqual([d["handle"] for d in a1["devices"]], ["A1", "A1"])  # the holder, not "OLD"
        written = dict(full[0], handle="A1")
        self.assertEqual(a1["devices"][0], dict(written, loops=[tuple(x) for x in written["loops"]],
                                                  links=[tuple(x) for x in written["links"]],
                                                  props=[tuple(x) for x in written["props"]]))
        self.assertEqual((a1["sx"], a1["sy"], a1["sz"], a1["coverage"], a1["links"]), (2.0, 3.0, 4.0, 1, 1))
        # Older records come back in the newest layout with their defaults.
        a2, a3 = found["A2"], found["A3"]
        self.assertEqual((a2["devices"][0]["handle"], a2["devices"][0]["terminal"]), ("A2", 0))
        self.assertEqual((a2["sx"], a2["sy"], a2["sz"], a2["links"]), (2.0, 2.0, 2.0, 1))
        self.assertEqual((a3["devices"][0]["handle"], a3["devices"][0]["terminal"]), ("", 0))
        self.assertEqual((a3["sx"], a3["sy"], a3["sz"], a3["links"]), (1.5, 1.5, 1.5, 0))
        self.assertEqual(found["B1"]["devices"][0]["handle"], "B1")
        self.assertEqual(found["B1"]["cabinets"], [(1, "机柜A"), (2, "机柜B")])
        self.assertEqual(found["B1"]["bulges"], [0.0, 0.0, 0.25, 0.0])
        self.assertEqual((found["C2"]["name"], found["C2"]["number"], found["C2"]["own_version"]), ("旧机柜", "", 2))
        self.assertEqual((found["D2"]["version"], found["D2"]["name"]), (1, "版本0"))
        # Proxies are written back as they were read.
        text = done.path("saved.dxf").read_bytes().decode("gbk")
        for handle, marker in (("A5", "\r\n 40\r\n7.5\r\n"), ("B2", "\r\n 40\r\n1.25\r\n"), ("D3", "新版本")):
            kind = "OSTRELRDDEVICE|OSTRELRDROOM|OSTRELDEVICERECT"
            proxy = re.search(r"(%s)\r\n  5\r\n%s\r\n.*?\r\n  0\r\n" % (kind, handle), text, re.S).group(0)
            self.assertIn(marker, proxy)
        self.assertEqual(found["A4"]["version"], 4)

        # Saved by cadhost and opened again, every field comes back.
        again = run("", modules=MODULES, drawing=str(done.path("saved.dxf")), save="again.dxf")
        self.assertEqual(again.code, 0, again.err)
        # The version 1 record was saved without a handle; read in the newest
        # layout it names its holder.
        reread = read_entities(again.path("again.dxf"))[0]
        self.assertEqual(reread["A3"]["devices"][0]["handle"], "A3")
        reread["A3"]["devices"][0]["handle"] = ""
        self.assertEqual(reread, found)

    def test_move_copy_and_explode(self):
        records = [
            block_device("E1", "BLOCK", [device(1)], position=(0, 0, 0), number_point=(600, -500, 0),
                         layer="设备", colour=5),
            room("E2", [(0, 0), (8000, 0), (8000, 6000), (0, 6000)], [0, 0, 0, 0], "机房", layer="机房", colour=3),
            cabinet("E3", (2000, 3000, 0), 600, 600, "机柜A", layer="机柜", colour=4),
            rectangle("E4", (0, -3000, 0), 4000, 1500, "交换机", layer="设备", colour=1),
        ]
        path = make_drawing(scratch("edit.dxf"), records, layers=[("设备", 2), ("机房", 3), ("机柜", 4)])
        script = ("move\n#E1\n#E2\n\n0,0,0\n100,50,500\n"
                  "copy\n#E1\n#E2\n\n0,0\n0,10000\n\n"
                  "explode\n#E1\n#E2\n#E3\n#E4\n\n")
        done = run(script, modules=MODULES, drawing=path, save="edited.dxf")
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("could not be exploded", done.out)
        found, doc = read_entities(done.path("edited.dxf"))
        copies = {f["kind"]: (h, f) for h, f in found.items()}
        self.assertEqual(sorted(f["kind"] for f in found.values()), ["OSTRELRDDEVICE", "OSTRELRDROOM"])
        handle, copied = copies["OSTRELRDDEVICE"]
        self.assertEqual(copied["position"], (100.0, 10050.0, 500.0))
        self.assertEqual(copied["number_point"], (700.0, 9550.0, 500.0))
        self.assertEqual(copied["devices"][0]["handle"], handle)  # the copy names itself
        self.assertEqual((copied["layer"], copied["colour"]), ("设备", 5))
        handle, copied_room = copies["OSTRELRDROOM"]
        self.assertEqual(copied_room["verts"], [(100.0, 10050.0), (8100.0, 10050.0), (8100.0, 16050.0),
                                                (100.0, 16050.0)])

        msp = doc.modelspace()
        inserts = msp.query("INSERT")
        self.assertEqual(len(inserts), 1)
        symbol = inserts[0]
        self.assertEqual((symbol.dxf.name, symbol.dxf.layer, symbol.dxf.color), ("烟感", "设备", 5))
        self.assertEqual(tuple(symbol.dxf.insert), (100.0, 50.0, 500.0))
        self.assertEqual(sorted(decode_dxf_unicode(a.dxf.text) for a in symbol.attribs), ["JTY", "烟感"])
        texts = {decode_dxf_unicode(t.dxf.text): t for t in msp.query("TEXT")}
        self.assertEqual(sorted(texts), ["YG001", "交换机", "机房", "机柜A"])
        self.assertEqual((texts["YG001"].dxf.layer, texts["YG001"].dxf.color), ("设备", 5))
        self.assertEqual((texts["机房"].dxf.layer, texts["机房"].dxf.color), ("机房", 3))
        self.assertEqual((texts["机柜A"].dxf.layer, texts["机柜A"].dxf.color), ("机柜", 4))
        self.assertEqual(texts["交换机"].dxf.color, 256)  # the rectangle's pieces keep the defaults
        outlines = msp.query("LWPOLYLINE")
        self.assertEqual(len(outlines), 3)
        self.assertEqual(sorted(p.dxf.layer for p in outlines), ["0", "机房", "机柜"])
        room_outline = [p for p in outlines if p.dxf.layer == "机房"][0]
        self.assertEqual([tuple(v)[:2] for v in room_outline.get_points()],
                         [(100.0, 50.0), (8100.0, 50.0), (8100.0, 6050.0), (100.0, 6050.0)])

    def pictures_drawing(self):
        linked = [device(1, links=[("", "1C-4", "回路1", 1, "", "")] * 3),
                  device(2, links=[("", "1C-4", "回路1", 2, "", "")])]
        records = [
            block_device("F1", "BLOCK", [device(1)], position=(0, 0, 0), number_point=(900, -500, 0), colour=7),
            block_device("F2", "BLOCK", [device(2)], position=(3000, -3500, 0), number_point=(3900, -4000, 0),
                         coverage=True, colour=7),
            block_device("F3", "BLOCK", linked, position=(3000, 0, 0), number_point=(3900, -500, 0),
                         links=True, rotation=0.5, colour=7),
            block_device("F4", "BLOCK", [device(4, number=0)], position=(6000, 0, 0), scale=(-1.5, 1.5, 1.5),
                         colour=7),
        ]
        return make_drawing(scratch("devices.dxf"), records)

    def test_pictures_of_devices_and_of_a_room_with_cabinets(self):
        PICTURES.mkdir(parents=True, exist_ok=True)
        done = run("", modules=MODULES, drawing=self.pictures_drawing(),
                   render=str(PICTURES / "device_entities.png"))
        self.assertEqual(done.code, 0, done.err)
        colours = png_colours(PICTURES / "device_entities.png")
        self.assertGreater(near(colours, on_paper(0x00FF00)), 100)  # the coverage circle
        self.assertGreater(near(colours, 0xFF0000), 100)  # the link labels

        records = [
            room("G1", [(0, 0), (12000, 0), (12000, 8000), (0, 8000)], [0, 0, 0.2, 0], "信息机房",
                 cabinets=[(1, "机柜A"), (2, "机柜B"), (3, "机柜C")], colour=3),
            cabinet("G2", (3000, 2500, 0), 1200, 900, "机柜A", number="JG-01", colour=4),
            cabinet("G3", (6000, 2500, 0), 1200, 900, "机柜B", rotation=0.3, colour=4),
            cabinet("G4", (9000, 2500, 0), 1200, 900, "", colour=4),
            rectangle("G5", (6000, -2000, 0), 5000, 1500, "交换机", colour=5),
        ]
        path = make_drawing(scratch("room.dxf"), records)
        done = run("", modules=MODULES, drawing=path, render=str(PICTURES / "device_room_cabinets.png"))
        self.assertEqual(done.code, 0, done.err)
        colours = png_colours(PICTURES / "device_room_cabinets.png")
        self.assertGreater(near(colours, on_paper(0x00FF00)), 100)  # the room
        self.assertGreater(near(colours, on_paper(0x00FFFF)), 100)  # the cabinets


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
