"""A module loaded from acad.rx registers a command group, a custom entity
with a jig, a double-click handler, reactors, a point monitor and a message
filter; a script drives all of them, then unloads and reloads the module."""

import os
import re
import sys
import unittest

from e2e_support import PROBE_MODULE, read_dxf, run

def first_handle():
    """The handle the first entity of a new drawing gets (handles are given
    in order, so the first marker of the script gets it)."""
    listed = run("line\n0,0\n1,1\n\nlist\nl\n\n")
    return re.search(r"Handle = ([0-9A-F]+)", listed.out).group(1)


SCRIPT = """; the probe module at work
pmk
key b
hover 10,10
hover 12,12
20,20
pmk
5,5
circle
40,40
1
ppk
[refused] 100,100
41,40
20,20
pct
all

ptp
hover 20,20
ptp
dblclick #{handle}
probedup
probelock
pin
[refused] abc
[refused] -5
[refused]
3.5
[refused] maybe
n
line
100,100
200,100
200,200
100,200
c
pbd
150,150
probesend
arx
u
{module_name}
[refused] pct
list
all

arx
l
{module}
pct

new
.
close
"""


class ProbeModuleTest(unittest.TestCase):
    def test_module_at_work(self):
        script = SCRIPT.format(handle=first_handle(), module=PROBE_MODULE,
                               module_name=os.path.basename(PROBE_MODULE))
        result = run(script, modules=[PROBE_MODULE], save="probe.dxf")
        out = result.out
        self.assertEqual(result.code, 0, result.err)
        for expected in (
            "[probe] loaded",
            "[probe] drawing loaded: Drawing1.dwg",
            "Place the probe marker [Bigger/Smaller]: ",
            "[probe] size 4.0000",                       # the key went through the filter
            "[probe] marker placed after 3 updates",     # two cursor moves and the click
            "Nothing found at that point.",
            "[probe] that is not a probe marker",
            "[probe] marker of size 4.0000",
            "[probe] 2 markers in the drawing",
            "[probe] 3 markers or circles",
            "2 found\n1 was filtered out.",
            "[probe] 2 markers selected",
            "[probe] marker doubled to 8.0000",
            "[probe] edit finished",
            "[probe] duplicate local name refused with 23",
            "[probe] veto PROBEVETOED",
            "[probe] lock answered 120",
            "Probe size: abc\nRequires numeric value.",
            "Probe size: -5\nValue must be positive and nonzero.",
            "Keep it? [Yes/No] <Yes>: maybe\nInvalid option keyword.",
            "[probe] size 3.5000, keep No",
            "BOUNDARY created 1 polyline",
            "[probe] boundary is a Polyline",
            "[probe] sent",
            "Command: PROBESTATS",
            "[probe] unloaded",
            "Unknown command \"pct\"",                   # the commands went with the module
            "ProxyEntity",                               # the markers became proxies
            "[probe] 2 markers in the drawing",
            "[probe] document created: Drawing2.dwg",
            "[probe] drawing loaded: Drawing2.dwg",
            "[probe] document closing: Drawing2.dwg",
            "[probe] drawing unloaded: Drawing2.dwg",
        ):
            self.assertIn(expected, out)
        self.assertIn("ui: tooltip: probe: 1 under the cursor, first ProbeMarker", result.err)
        # After the reload the markers are markers again.
        self.assertEqual(out.count("[probe] loaded"), 2)
        self.assertGreater(out.rindex("[probe] 2 markers in the drawing"), out.rindex("[probe] loaded"))
        text = result.path("probe.dxf").read_text(encoding="gbk")
        self.assertEqual(text.count("\nPROBEMARKER\n"), 3)  # the class and two entities
        doc = read_dxf(result.path("probe.dxf"))
        self.assertEqual(len(doc.modelspace().query("CIRCLE")), 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
