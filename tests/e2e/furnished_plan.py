"""The sample plan furnished by the floor-plan commands for the main
module's exports: an axis grid, a room holding a cabinet with a mounted
device, a FAS module box linked to controlled devices and telephone
modules, a tray run with an elbow, the devices piped to it, catalog cables
on the controlled devices' links and the link routes computed by
CalculateLinkCable (the topology file beside the drawing)."""

import pathlib
import sys

import ezdxf

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from test_plan_devices import run  # noqa: E402
from test_plan_fas import LINK, PLACE  # noqa: E402

# The grid over the plan's axes, a tray along the corridor turning north
# with an elbow, the devices piped to it, the box by a pipe of its own, a
# cabinet in the fire control room and that room.
FURNISH = ("ExtractAxisGrid\nall\n\n1F轴网\n"
           "DrawBridge\n[dialog 236]\ncheck 380 on\n[end]\n23000,10500\n37000,10500\n37000,14000\n\n"
           "JoinDeviceToBridgeAndCurve\nw 24000,8000 36000,12500\n\n30000,10500\n\n"
           "FreePipe\n[dialog 258]\nselect 446 = 阻燃PVC管\n[end]\n30000,9000\n30000,10500\n\n"
           "DefineJiGui\n600\n800\n2000\n弱电机柜\n12000,4000\n"
           "DefineLocationExtent\nC\n9600,0\n16800,7200\nI\n消防控制室\n")

MOUNT = """EditRdRoom
#{cabinet}
[dialog 302]
click 550
[dialog 329]
tree 472 select 所有分类/综合布线系统/配线设备
grid 247 select 1,1
click ok
[end]
click ok
[end]
"""

# Cables from the catalog for the links that have them, then the routes.
CALCULATE = """CalculateLinkCable
[dialog 259]
grid 247 select 1,1 5,5
press 399
[message] press ok
press 396
press cancel
[end]
"""



def handles(path, dxf_name):
    """The handles of the model space's entities of a DXF name, in order."""
    return [e.dxf.handle for e in ezdxf.readfile(str(path)).modelspace() if e.dxftype() == dxf_name]


def drawn_plan(app, plan):
    """Draws the plan into the file, without the mounted device and the
    routes; answers the run."""
    return run(app, PLACE + LINK + FURNISH, "--save", plan)


def furnished_plan(app, plan):
    """Draws, mounts and routes the plan into the file; answers the two runs."""
    drawn = drawn_plan(app, plan)
    cabinet = handles(plan, "OSTRELRDJIGUI")[0]
    routed = run(app, f"open\n{plan}\n" + MOUNT.format(cabinet=cabinet) + CALCULATE, "--save", plan)
    return drawn, routed
