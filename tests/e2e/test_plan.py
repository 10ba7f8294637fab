"""Builds a small plan (layers with colours, lines, polylines, circles,
texts with Chinese contents, a block with attributes), saves it, reopens
it and lists it."""

import sys
import unittest



from e2e_support import read_dxf, run

PLAN = """; a small plan
-layer
m
墙体
c
1
墙体
m
设备
c
3
设备
m
文字
c
7
文字

-layer
s
墙体

pline
0,0
6000,0
6000,4000
0,4000
c
line
3000,0
3000,4000

-layer
s
设备

circle
1500,2000
300
circle
4500,2000
d
600
circle
0,0
200
-attdef

NO
设备编号
D-1
0,-500
150
0
block
插座
0,0
w -1000,-1000 1000,1000

insert
插座
1500,1000
1

0
S-01
insert
插座
4500,1000
1

0
S-02
-layer
s
文字

text
c
3000,4300
250
0
弱电平面图（一层）
text
500,3500
200
0
配电间 A
zoom
e
"""


class PlanTest(unittest.TestCase):
    def test_build_save_reopen_and_list(self):
        built = run(PLAN, save="plan.dxf", render="plan.png")
        self.assertEqual(built.code, 0, built.err)
        self.assertNotIn("Unknown command", built.out)
        self.assertIn("Specify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: c", built.out)
        self.assertIn("设备编号 <D-1>: S-02", built.out)
        self.assertGreater(built.path("plan.png").stat().st_size, 1000)

        doc = read_dxf(built.path("plan.dxf"))
        layers = {layer.dxf.name: layer.dxf.color for layer in doc.layers}
        self.assertEqual(layers["墙体"], 1)
        self.assertEqual(layers["设备"], 3)
        self.assertEqual(layers["文字"], 7)
        msp = doc.modelspace()
        plines = msp.query("LWPOLYLINE")
        self.assertEqual(len(plines), 1)
        self.assertTrue(plines[0].closed)
        self.assertEqual(plines[0].dxf.layer, "墙体")
        self.assertEqual(len(msp.query("LINE")), 1)
        self.assertEqual(len(msp.query("CIRCLE")), 2)  # the third went into the block
        texts = sorted(t.dxf.text for t in msp.query("TEXT"))
        self.assertEqual(texts, ["弱电平面图（一层）", "配电间 A"])
        refs = msp.query("INSERT")
        self.assertEqual(len(refs), 2)
        self.assertEqual({r.dxf.name for r in refs}, {"插座"})
        values = sorted(r.get_attrib_text("NO") for r in refs)
        self.assertEqual(values, ["S-01", "S-02"])
        block = doc.blocks.get("插座")
        self.assertEqual(len(block.query("ATTDEF")), 1)
        self.assertEqual(len(block.query("CIRCLE")), 1)

        listed = run("list\nall\n\n[refused] layer\n", drawing=str(built.path("plan.dxf")), workdir=built.workdir)
        self.assertEqual(listed.code, 0, listed.err)
        self.assertIn("Unknown command \"layer\"", listed.out)
        for expected in ("Polyline  Layer: \"墙体\"", "Circle  Layer: \"设备\"", "弱电平面图（一层）", "S-02",
                         "BlockReference  Layer: \"设备\""):
            self.assertIn(expected, listed.out)

    def test_insert_drawing_file(self):
        """A name that is no block stands for a drawing file, looked for in
        the working folder; its model space becomes a block of its base name,
        attributes included."""
        import ezdxf
        import tempfile

        work = tempfile.mkdtemp(prefix="cadhost-e2e-")
        doc = ezdxf.new("R2010")
        doc.header["$INSBASE"] = (10, 10, 0)
        doc.modelspace().add_circle((10, 10), 5)
        doc.modelspace().add_attdef("NO", (10, 0), dxfattribs={"height": 2.5, "prompt": "编号"})
        doc.saveas(f"{work}/接线盒.dxf")
        with open(f"{work}/损坏.dxf", "w", encoding="ascii") as damaged:
            damaged.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n")
        script = "insert\n接线盒\n100,100\n\n\n0\nJ-01\ninsert\n接线盒.dwg\n200,100\n\n\n0\nJ-02\n" \
                 "insert\n不存在\ninsert\n损坏\n"
        done = run(script, save="inserted.dxf", workdir=work)
        self.assertEqual(done.code, 0, done.err)
        self.assertIn('Block "不存在" not found.', done.out)
        self.assertRegex(done.out, r'Cannot read ".*损坏\.dxf": .*line')
        msp = read_dxf(done.path("inserted.dxf")).modelspace()
        refs = msp.query("INSERT")
        self.assertEqual([(r.dxf.name, r.get_attrib_text("NO")) for r in refs], [("接线盒", "J-01"), ("接线盒", "J-02")])
        self.assertEqual([tuple(r.dxf.insert)[:2] for r in refs], [(100, 100), (200, 100)])
        self.assertEqual(tuple(refs[0].get_attrib("NO").dxf.insert)[:2], (100, 90))  # base point (10,10)
        self.assertNotIn("损坏", [block.name for block in read_dxf(done.path("inserted.dxf")).blocks])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
