"""The annotation entities of the object-database module in cadhost: axis
grids, lead symbols, floor and location extents, base points and
rectangles read from drawings written with ezdxf, listed, moved, copied and
exploded by handle, saved and read back with ezdxf's plain reader and by
cadhost again; records of older versions, proxies of newer ones; pictures
for a person to look at (build/pictures/annotation_*.png)."""

import os
import pathlib
import shutil
import sys
import tempfile
import unittest

import annotation_records as rec
from e2e_support import CADHOST, on_paper, png_colours, read_dxf, run

RELEASE = pathlib.Path(CADHOST).parent
MODULE = str(RELEASE / "OstrelWeakCurrentDB_x64.so")
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

GRID = rec.axis_grid("A10", "轴网1", [("1", 0), ("2", 8000), ("3", 16000)], [("A", 0), ("B", 6000), ("C", 12000)],
                     hal=2, val=1, inner=True, radius=450.0, layer="坐标轴网")
FLOOR = rec.floor_extent("A12", (500, 700), [(0, 0), (16000, 0), (16000, 12000), (0, 12000)], [0, 0.5, 0, 0], "3F",
                         "办公", layer="楼层")
AREA = rec.location_extent("A13", [(20000, 0), (26000, 0), (26000, 5000), (20000, 5000)], [0, 0.5, 0], "机房",
                           second=7.25)
BASE = rec.base_point("A14", (3000, 6000, 0), line1=((1, 2, 0), (5, 6, 0)))
RECT = rec.rectangle("A15", (20000, -8000), (26000, -4000), linetype="DASHED")


def lead(handle, blocks, **options):
    return rec.lead_symbol(handle, *blocks, (0, -3000), (6000, -1000), start_elevation=3.5, end_elevation=0.5,
                           distance=12.5, link_type=2, material=("SC", "DN25"), pipes=3, layer="引线符号", **options)


@unittest.skipUnless(os.path.exists(MODULE), "the object-database module is not built")
class AnnotationEntitiesTest(unittest.TestCase):
    def drawing(self, records, scale=None, name="annotations.dxf", hidden=False):
        """A drawing with the symbol blocks, the layers and the records."""
        doc = rec.new_drawing(scale)
        if hidden:
            doc.linetypes.add("HIDDEN", pattern=[9.525, 6.35, -3.175], description="Hidden __ __ __")
        # The pictures' grid stands in blue, readable on white.
        for layer, colour in (("坐标轴网", 2), ("引线符号", 3), ("楼层", 8), ("轴网图", 5)):
            doc.layers.add(layer, color=colour)
        work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-annotations-"))
        path = work / name
        built = [r(rec.block_handles(doc)) if callable(r) else r for r in records]
        rec.save_with_records(doc, str(path), built)
        return path

    def cadhost(self, script, drawing, save="out.dxf", render=None):
        done = run(script, modules=[MODULE], drawing=str(drawing), save=save, render=render,
                   workdir=pathlib.Path(drawing).parent)
        self.assertEqual(done.code, 0, done.err)
        self.assertNotIn("Class mismatch", done.out + done.err)
        return done

    def test_listing_prints_each_class_exactly(self):
        path = self.drawing([GRID, lambda b: lead("A11", b), FLOOR, AREA, BASE, RECT])
        done = self.cadhost("LIST\n#A10\n#A11\n#A12\n#A13\n#A14\n#A15\n\n", path)
        out = done.out
        self.assertIn('OstrelRdAxisGrid  Layer: "坐标轴网"  Handle = A10\n', out)
        self.assertIn('OstrelLeadSymbol  Layer: "引线符号"  Handle = A11\n'
                      "起点坐标:(0.0000, -3000.0000), 终点坐标:(6000.0000, -1000.0000)\n"
                      "起点标高:3.500, 终点标高:0.500\n"
                      "终点相对起点距离:12.500\n"
                      "非几何属性:\n"
                      "\t连接类型:保护管\n"
                      "\t材料类型:SC\n"
                      "\t材料规格:DN25\n"
                      "\t导线防护时根数:3\n", out)
        self.assertIn('基准点坐标:X 500.000000, Y 700.000000\nOstrelFloorExtent  Layer: "楼层"  Handle = A12\n', out)
        self.assertIn('OstrelLocationExtent  Layer: "0"  Handle = A13\n', out)
        # The parent's listings: the dimension's and the polyline's.
        self.assertRegex(out, r'OstrelBasePoint  Layer: "0"  Handle = A14\n +Dimension style: "Standard"')
        self.assertRegex(out, r'OstrelRectangle  Layer: "0"  Handle = A15\n +Closed')
        self.assertNotIn("ProxyEntity", out)

    def test_saved_and_reopened_drawing_keeps_every_field(self):
        path = self.drawing([GRID, lambda b: lead("A11", b, link_line=True, text=(200.0, 0.65, "0")), FLOOR, AREA,
                             BASE, RECT])
        first = self.cadhost("", path, save="first.dxf")
        again = self.cadhost("LIST\nall\n\n", first.path("first.dxf"), save="again.dxf")
        self.assertEqual(again.out.count("Handle = A1"), 6)
        before = rec.annotations(read_dxf(str(first.path("first.dxf"))))
        after = rec.annotations(read_dxf(str(again.path("again.dxf"))))
        self.assertEqual(before, after)
        self.assertEqual(set(before), {"A10", "A11", "A12", "A13", "A14", "A15"})

        doc = read_dxf(str(path))
        grid = before["A10"][1]
        self.assertEqual(grid["name"], "轴网1")
        self.assertEqual(grid["horizontal"], [("1", 0.0), ("2", 8000.0), ("3", 16000.0)])
        self.assertEqual((grid["hal"], grid["val"], grid["inner"], grid["radius"]), (2, 1, 1, 450.0))
        symbol = before["A11"][1]
        from_block, to_block = rec.block_handles(doc)
        self.assertEqual((symbol["from_block"], symbol["to_block"]), (from_block, to_block))
        self.assertEqual((symbol["start_elevation"], symbol["end_elevation"], symbol["distance"]), (3.5, 0.5, 12.5))
        self.assertEqual((symbol["link_type"], symbol["material_type"], symbol["material_spec"], symbol["pipes"]),
                         (2, "SC", "DN25", 3))
        self.assertEqual((tuple(symbol["start"]), tuple(symbol["end"])), ((0.0, -3000.0), (6000.0, -1000.0)))
        self.assertEqual((symbol["link_line"], symbol["text_height"], symbol["width_factor"]), (1, 200.0, 0.65))
        floor = before["A12"][1]
        self.assertEqual((floor["number"], floor["description"], floor["bulges"]), ("3F", "办公", [0, 0.5, 0, 0]))
        area = before["A13"][1]
        self.assertEqual((area["name"], area["bulges"], area["second"]), ("机房", [0, 0.5, 0], 7.25))
        self.assertEqual(before["A14"][1], [(71, 1), (10, (3000.0, 6000.0, 0.0))])
        self.assertEqual(before["A15"][1][-3:], [(71, 1), (11, (20000.0, -8000.0)), (11, (26000.0, -4000.0))])

        # The host parents' own data come back too.
        written = read_dxf(str(again.path("again.dxf")))
        base = written.entitydb["A14"]
        self.assertEqual(base.xtags.get_subclass("AcDb2LineAngularDimension").get_first_value(14), (5.0, 6.0, 0.0))
        rectangle = written.entitydb["A15"]
        polyline = rectangle.xtags.get_subclass("AcDbPolyline")
        self.assertEqual([t.value for t in polyline if t.code == 10],
                         [(20000.0, -8000.0), (26000.0, -8000.0), (26000.0, -4000.0), (20000.0, -4000.0)])
        self.assertEqual(rectangle.xtags.get_subclass("AcDbEntity").get_first_value(6), "DASHED")

    def test_move_and_copy_follow_each_class(self):
        path = self.drawing([GRID, lambda b: lead("A11", b), FLOOR, AREA, BASE, RECT])
        script = ("MOVE\n#A10\n#A11\n#A12\n#A13\n#A14\n#A15\n\n0,0\n100,200\n"
                  "COPY\n#A10\n#A11\n#A15\n\n0,0\n0,-20000\n\n")
        done = self.cadhost(script, path, save="moved.dxf")
        found = rec.annotations(read_dxf(str(done.path("moved.dxf"))))
        grid = found["A10"][1]
        self.assertEqual([v for _, v in grid["horizontal"]], [100.0, 8100.0, 16100.0])
        self.assertEqual([v for _, v in grid["vertical"]], [200.0, 6200.0, 12200.0])
        symbol = found["A11"][1]
        self.assertEqual((tuple(symbol["start"]), tuple(symbol["end"])), ((100.0, -2800.0), (6100.0, -800.0)))
        self.assertEqual((symbol["start_elevation"], symbol["end_elevation"]), (3.5, 0.5))
        # The extents and the base point's mark stay: their classes leave
        # transforms to the host entity and the parent dimension.
        self.assertEqual(found["A12"][1]["base"], (500.0, 700.0))
        self.assertEqual(found["A13"][1]["vertices"][0], (20000.0, 0.0))
        self.assertEqual(found["A14"][1][1], (10, (3000.0, 6000.0, 0.0)))
        rectangle = found["A15"][1]
        self.assertEqual(rectangle[4], (11, (20100.0, -7800.0)))
        self.assertEqual(rectangle[-2:], [(11, (20000.0, -8000.0)), (11, (26000.0, -4000.0))])

        copies = {h: f for h, f in found.items() if h not in ("A10", "A11", "A12", "A13", "A14", "A15")}
        self.assertEqual(sorted(t for t, _ in copies.values()),
                         ["OSTRELLEADSYMBOL", "OSTRELOSTRELRDAXISGRID", "OSTRELRECTANGLE"])
        for kind, copied in copies.values():
            if kind == "OSTRELOSTRELRDAXISGRID":
                self.assertEqual([v for _, v in copied["vertical"]], [-19800.0, -13800.0, -7800.0])
                self.assertEqual(copied["name"], "轴网1")
            elif kind == "OSTRELLEADSYMBOL":
                self.assertEqual(tuple(copied["start"]), (100.0, -22800.0))
                self.assertEqual(copied["material_spec"], "DN25")

    def test_explode_gives_the_lead_symbol_pieces_on_its_layer(self):
        path = self.drawing([lambda b: lead("A11", b, link_line=True), lambda b: lead("A16", b)], scale=50)
        done = self.cadhost("EXPLODE\n#A11\n\n", path, save="exploded.dxf")
        doc = read_dxf(str(done.path("exploded.dxf")))
        self.assertIn("HIDDEN", [lt.dxf.name for lt in doc.linetypes])
        pieces = [e for e in doc.modelspace() if e.dxf.handle != "A16"]
        self.assertEqual([e.dxftype() for e in pieces], ["INSERT", "TEXT", "INSERT", "TEXT", "LWPOLYLINE"])
        for piece in pieces:
            self.assertEqual(piece.dxf.layer, "引线符号")
        self.assertEqual([p.dxf.name for p in pieces if p.dxftype() == "INSERT"], ["LeadSymbol_From", "LeadSymbol_To"])
        self.assertEqual(pieces[0].dxf.xscale, 1 / 50)
        self.assertEqual(tuple(pieces[0].dxf.insert), (0.0, -3000.0, 3.5))
        texts = [p for p in pieces if p.dxftype() == "TEXT"]
        self.assertEqual([t.dxf.text for t in texts], ["A11", "A11"])
        self.assertEqual([t.dxf.color for t in texts], [1, 1])
        self.assertEqual(texts[0].dxf.height, 350.0)
        self.assertEqual(tuple(texts[0].dxf.insert)[1], -3350.0)
        line = pieces[4]
        self.assertEqual(line.dxf.linetype, "HIDDEN")
        self.assertEqual(line.dxf.ltscale, 2.0)
        self.assertEqual([tuple(p)[:2] for p in line.get_points()], [(0.0, -3000.0), (6000.0, -1000.0)])

    def test_older_records_read_with_defaults_and_newer_ones_stay_proxies(self):
        newer_grid = rec.axis_grid("A20", "新", [("1", 0)], [("A", 0)], version=2)
        newer_rectangle = rec.rectangle("A21", (0, 0), (1, 1))
        newer_rectangle[-5] = (71, "2")
        path = self.drawing([newer_grid, newer_rectangle, lambda b: lead("A22", b, version=1),
                             rec.axis_grid("A23", "旧", [("1", 0)], [("A", 0)], version=0)])
        done = self.cadhost("LIST\nall\n\n", path, save="versions.dxf")
        self.assertRegex(done.out, r"ProxyEntity.*Handle = A20")
        self.assertRegex(done.out, r"ProxyEntity.*Handle = A21")
        self.assertRegex(done.out, r"OstrelLeadSymbol.*Handle = A22")
        self.assertRegex(done.out, r"OstrelRdAxisGrid.*Handle = A23")
        doc = read_dxf(str(done.path("versions.dxf")))
        found = rec.annotations(doc)
        self.assertEqual(rec.fields(doc.entitydb["A20"]), rec.fields(read_dxf(str(path)).entitydb["A20"]))
        self.assertEqual(found["A21"][1][-3], (71, 2))
        older = found["A22"][1]
        self.assertEqual((older["version"], older["text_height"], older["width_factor"], older["text_style"]),
                         (2, 350.0, 0.7, "0"))
        self.assertEqual(older["pipes"], 3)
        self.assertEqual(found["A23"][1], {"version": 1, "name": "", "horizontal": [], "hal": 0, "vertical": [],
                                           "val": 0, "inner": 0, "radius": 600.0})

    def test_pictures(self):
        PICTURES.mkdir(parents=True, exist_ok=True)
        grid = rec.axis_grid("B10", "轴网", [("1", 0), ("2", 7200), ("3", 14400), ("4", 21600), ("1/{4^A}", 25200)],
                             [("A", 0), ("B", 6000), ("C", 9000), ("D", 15000)], hal=2, val=2, inner=True,
                             radius=500.0, layer="轴网图")
        self.picture([grid], "annotation_axis_grid.png", colour=(0x00, 0x00, 0xFF))

        # Lead symbols with their hidden link lines, in a drawing that has
        # the linetype.
        symbols = [lambda b: rec.lead_symbol("B20", *b, (0, 0), (6000, 2500), link_line=True, layer="引线符号"),
                   lambda b: rec.lead_symbol("B21", *b, (0, -3000), (8000, -3000), link_line=True, layer="引线符号"),
                   lambda b: rec.lead_symbol("B22", *b, (1000, -6000), (3000, -9000), link_line=False,
                                             layer="引线符号"),
                   lambda b: rec.lead_symbol("B23", *b, (9000, 0), (9000, -9000), link_line=True, layer="引线符号")]
        self.picture(symbols, "annotation_lead_symbols.png", colour=(0x00, 0xFF, 0x00), hidden=True)

        extents = [rec.floor_extent("B30", (2000, 2000), [(0, 0), (16000, 0), (16000, 12000), (0, 12000)],
                                    [0, 0, 0, 0], "3F", "办公区", height=500.0, mark=250.0, layer="楼层"),
                   rec.location_extent("B31", [(1000, 6000), (7000, 6000), (7000, 11000), (1000, 11000)],
                                       [0, 0.4, 0, 0], "弱电间", height=400.0),
                   rec.location_extent("B32", [(9000, 1000), (15000, 1000), (15000, 5000)], [0.3, 0, 0], "机房",
                                       height=400.0)]
        self.picture(extents, "annotation_extents.png", colour=(0x80, 0x80, 0x80))

    def picture(self, records, name, colour, hidden=False):
        drawing = self.drawing(records, scale=1, hidden=hidden)
        done = self.cadhost("", drawing, save="pictured.dxf", render=name)
        picture = done.path(name)
        counts = png_colours(picture)
        self.assertGreater(counts[on_paper((colour[0] << 16) | (colour[1] << 8) | colour[2])], 300, name)
        shutil.copy(picture, PICTURES / name)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
