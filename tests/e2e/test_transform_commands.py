"""ROTATE, SCALE and MIRROR on a selection and the scripted grip edit GRIP,
driven from scripts on plain lines."""

import re
import sys
import tempfile
import unittest

from e2e_support import read_dxf, run

LINE = "LINE\n0,0\n10,0\n\n"


def ends(path):
    """Start and end of every line of the saved drawing, rounded."""
    found = []
    for line in read_dxf(path).modelspace().query("LINE"):
        found.append(tuple(round(v, 9) + 0.0 for p in (line.dxf.start, line.dxf.end) for v in (p.x, p.y)))
    return sorted(found)


class TransformCommandsTest(unittest.TestCase):
    def drawn(self, script):
        folder = tempfile.mkdtemp(prefix="cadhost-transform-")
        done = run(LINE + script, save="out.dxf", workdir=folder)
        self.assertEqual(done.code, 0, done.err)
        return done, ends(done.path("out.dxf"))

    def test_each_command_transforms_the_selection(self):
        cases = {
            "rotate about the base": ("ROTATE\nall\n\n10,0\n90\n", [(10, -10, 10, 0)]),
            "scale from the base": ("SCALE\nall\n\n0,0\n2.5\n", [(0, 0, 25, 0)]),
            "scale by a distance from the base": ("SCALE\nall\n\n0,0\n0,3\n", [(0, 0, 30, 0)]),
            "mirror keeping the source": ("MIRROR\nall\n\n5,5\n5,0\n\n", [(0, 0, 10, 0), (10, 0, 0, 0)]),
            "mirror erasing the source": ("MIRROR\nall\n\n0,1\n10,1\nYes\n", [(0, 2, 10, 2)]),
            "cancelled": ("ROTATE\nall\n\n0,0\n*cancel*\n", [(0, 0, 10, 0)]),
        }
        for name, (script, expected) in cases.items():
            with self.subTest(name):
                _, lines = self.drawn(script)
                self.assertEqual(lines, sorted(tuple(float(v) for v in e) for e in expected))

    def test_scale_refuses_zero_and_negative_factors(self):
        done, lines = self.drawn("SCALE\nall\n\n0,0\n[refused] 0\n[refused] -2\n3\n")
        self.assertEqual(lines, [(0.0, 0.0, 30.0, 0.0)])

    def test_grip_moves_one_grip_of_the_entity_by_the_offset(self):
        listed = run(LINE + "LIST\nall\n\n")
        handle = re.search(r"Handle = ([0-9A-F]+)", listed.out).group(1)
        cases = {
            "start": (f"GRIP\n#{handle}\n0\n0,5\n", [(0, 5, 10, 0)]),
            "middle": (f"GRIP\n#{handle}\n1\n2,3\n", [(2, 3, 12, 3)]),
            "middle as a grip line": (f"grip #{handle} 1 2,3\n", [(2, 3, 12, 3)]),
            "end": (f"GRIP\n#{handle}\n2\n-4,0\n", [(0, 0, 6, 0)]),
        }
        for name, (script, expected) in cases.items():
            with self.subTest(name):
                _, lines = self.drawn(script)
                self.assertEqual(lines, [tuple(float(v) for v in e) for e in expected])
        done, lines = self.drawn(f"GRIP\n#{handle}\n3\n1,1\n")
        self.assertIn("has no grip 3 (3 grips)", done.out)
        self.assertEqual(lines, [(0.0, 0.0, 10.0, 0.0)])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
