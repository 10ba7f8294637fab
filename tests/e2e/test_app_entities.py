"""The application common library's services on the entity module's classes
through cadhost, with the test module linking both as the floor-plan module
does: two tray bundles split where they cross and coloured by arm, two runs
joined and a point linked onto a run by a sloped run; a conduit path and a
cable fitted to device blocks; the axis range and point element of a point.
The saved drawings are read with ezdxf's plain reader, and pictures of the
trays and the conduits are left for a person to look at."""

import os
import pathlib
import sys
import tempfile
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

from e2e_support import CADHOST, on_paper, png_colours, read_dxf, run

MODULE = os.environ.get("APP_ENTITIES_PROBE", "")
RELEASE = pathlib.Path(CADHOST).parent
MODULES = [str(RELEASE / "VrelCommonLib_x64.so"), str(RELEASE / "OstrelWeakCurrentDB_x64.so"), MODULE]
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"

TRAY_SCRIPT = """AETRAY
-1000,0,3000
1000,0,3000
100
AETRAY
1000,300,2500
-1000,300,2500
100
AETRAY
200,-1000,2000
200,1000,2000
200
AETRAYCROSS
c -1100,-10 -900,400

c 150,-1100 250,-900

AETRAY
3000,0,0
4000,0,0
100
AETRAY
5000,0,500
6000,0,500
300
AETRAYJOIN
3500,50
5500,150
AETRAY
0,3000,1000
2000,3000,1000
100
AETRAYLINK
1000,3050
1000,3100,1000
"""

# The arms of the crossing at (200, y): each run's ends, highest first, and
# the colour of its arm (0, 1, 3, 4: never 2).
ARMS = [
    [((200, 0, 3000), (-1000, 0, 3000)), ((200, 300, 2500), (-1000, 300, 2500))],
    [((200, 0, 3000), (1000, 0, 3000)), ((200, 300, 2500), (1000, 300, 2500))],
    [((200, 0, 2000), (200, -1000, 2000))],
    [((200, 0, 2000), (200, 1000, 2000))],
]
ARM_COLOURS = [0, 1, 3, 4]
# The run linked from (1000, 3100) meets the run 1.5 x 100 / tan 30 degrees on.
MEET = 1000 + 1.5 * 100 / 0.5773502691896257


def near(colours, colour):
    """How many pixels show the colour, antialiased edges aside."""
    def channels(c):
        return (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF
    return sum(n for c, n in colours.items()
               if all(abs(a - b) < 60 for a, b in zip(channels(c), channels(colour))))


def own_fields(entity):
    """The values the module files for its record, in order."""
    return [tag.value for tag in entity.xtags.get_subclass("CadHostFields")[1:]]


def layer_and_colour(entity):
    common = entity.xtags.get_subclass("AcDbEntity")
    return decode_dxf_unicode(common.get_first_value(8)), common.get_first_value(62, 256)


def runs(doc):
    """Every tray run: handle to (start, end, width, layer, colour)."""
    found = {}
    for entity in doc.modelspace().query("OSTRELBRIDGE"):
        # Component data, number and version come before the points.
        values = own_fields(entity)
        found[entity.dxf.handle] = (tuple(values[3]), tuple(values[4]), values[6]) + layer_and_colour(entity)
    return found


def vertices(entity):
    """The vertices of a cable or conduit path (after its version and count)."""
    values = own_fields(entity)
    return [tuple(v) for v in values[2:2 + values[1]]]


def rounded(point, digits=1):
    return tuple(round(float(c), digits) for c in point)


def device_drawing(path):
    """A device block of a circle of 50 with two attributes at the origin, a
    square block of 100 around (1000, 0) and a ring of 100 at (500, 1000);
    their handles."""
    doc = ezdxf.new("R2000")
    device = doc.blocks.new("DEVICE")
    device.add_circle((0, 0), 50)
    device.add_attdef("NAME", (30, 40), dxfattribs={"height": 10})
    device.add_attdef("CODE", (70, -40), dxfattribs={"height": 10})
    doc.blocks.new("BOX").add_lwpolyline([(-50, -50), (50, -50), (50, 50), (-50, 50)], close=True)
    doc.blocks.new("RING").add_circle((0, 0), 100)
    msp = doc.modelspace()
    tagged = msp.add_blockref("DEVICE", (0, 0))
    tagged.add_attrib("NAME", "探测器", (30, 40))
    tagged.add_attrib("CODE", "T1", (70, -40))
    handles = {"device": tagged.dxf.handle, "box": msp.add_blockref("BOX", (1000, 0)).dxf.handle,
               "ring": msp.add_blockref("RING", (500, 1000)).dxf.handle}
    doc.saveas(path)
    return handles


@unittest.skipUnless(MODULE, "the entity services test module is not built")
class AppEntitiesTest(unittest.TestCase):
    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-appentities-"))
        PICTURES.mkdir(parents=True, exist_ok=True)

    def test_tray_bundles_are_split_joined_and_linked(self):
        picture = PICTURES / "app_entities_trays.png"
        done = run(TRAY_SCRIPT, modules=MODULES, save="trays.dxf", render=str(picture), workdir=self.work)
        self.assertEqual(done.code, 0, done.err)
        self.assertIn("[appentities] 4 arms", done.out)

        doc = read_dxf(done.path("trays.dxf"))
        found = runs(doc)
        by_ends = {(rounded(start), rounded(end)): (width, layer, colour)
                   for start, end, width, layer, colour in found.values()}
        for arm, colour in zip(ARMS, ARM_COLOURS):
            for ends in arm:
                self.assertIn(ends, by_ends)
                self.assertEqual(by_ends[ends][2], colour, ends)
        # The halves cut off are new runs on the tray layer, as wide as theirs.
        self.assertEqual(by_ends[((200, 0, 2000), (200, 1000, 2000))][:2], (200, "桥架"))

        joined = by_ends[((4000, 0, 0), (5000, 0, 500))]
        self.assertEqual(joined[:2], (300, "桥架"))
        self.assertIn(((round(MEET, 1), 3000, 1000), (2000, 3000, 1000)), by_ends)
        self.assertEqual(by_ends[((1000, 3100, 1000), (round(MEET, 1), 3000, 1000))][1], "桥架")
        self.assertEqual(len(found), 11)
        self.assertEqual(doc.layers.get("桥架").dxf.color, 54)

        colours = png_colours(picture)
        for colour in (0xFF0000, 0x00FF00, 0x00FFFF):  # arms 1, 3 and 4
            self.assertGreater(near(colours, on_paper(colour)), 50, hex(colour))

    def test_conduits_and_cables_fit_the_device_blocks(self):
        handles = device_drawing(self.work / "devices.dxf")
        script = ("AECONDUIT\n0,0,2800\n1030,0,2800\n\n#{device}\n#{box}\n"
                  "AECABLE\n1000,0\n500,0\n0,500\n0,1000\n500,1000\n\n#{box}\n#{ring}\n"
                  "AECABLE\n0,-300\n300,-300\n\n#{device}\n\n").format(**handles)
        picture = PICTURES / "app_entities_conduits.png"
        done = run(script, modules=MODULES, drawing="devices.dxf", save="fitted.dxf", render=str(picture),
                   workdir=self.work)
        self.assertEqual(done.code, 0, done.err)
        # The conduit from the attribute farther along to where it meets the
        # box; the cable from where it leaves the box to where it enters the
        # ring; a cable that meets no block is left whole.
        self.assertIn("[appentities] conduit", done.out)
        self.assertIn("from 70.000,0.000 to 950.000,0.000, 2 vertices", done.out)
        self.assertIn("from 950.000,0.000 to 400.000,1000.000, 5 vertices", done.out)
        self.assertIn("from 0.000,-300.000 to 300.000,-300.000, 2 vertices", done.out)

        doc = read_dxf(done.path("fitted.dxf"))
        conduits = doc.modelspace().query("OSTRELCABLEPATH")
        cables = doc.modelspace().query("OSTRELCABLE")
        self.assertEqual(len(conduits), 1)
        self.assertEqual([rounded(v, 3) for v in vertices(conduits[0])], [(70, 0), (950, 0)])
        self.assertEqual(sorted([rounded(v, 3) for v in vertices(c)] for c in cables),
                         [[(0, -300), (300, -300)], [(950, 0), (500, 0), (0, 500), (0, 1000), (400, 1000)]])
        self.assertGreater(sum(png_colours(picture).values()), 0)

    def test_axis_range_and_point_element(self):
        script = ("AEAXISGRID\n0,8000,16000\n0,6000,12000\n"
                  "AEAXISAT\n9000,3000,3.5\nAEAXISAT\n0,0,3.5\nAEAXISAT\n16001,0\n")
        done = run(script, modules=MODULES, save="grid.dxf", workdir=self.work)
        self.assertEqual(done.code, 0, done.err)
        grids = read_dxf(done.path("grid.dxf")).modelspace().query("OSTRELOSTRELRDAXISGRID")
        self.assertEqual(len(grids), 1)
        handle = grids[0].dxf.handle
        self.assertIn("[appentities] range 'A~B-2~3'", done.out)
        self.assertIn('[appentities] xml \'<point axisHandle="%s" x="9000.000000" y="3000.000000" '
                      'elevation="3.500" rotation="0.000000" />\'' % handle, done.out)
        self.assertIn('[appentities] xml \'<point axisHandle="%s" x="0.000000" y="0.000000" '
                      'elevation="3.500" rotation="0.000000" />\'' % handle, done.out)
        self.assertIn("[appentities] range ''\n[appentities] xml ''", done.out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
