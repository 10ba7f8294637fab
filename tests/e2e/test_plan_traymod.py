"""Tray editing in cadhost on the sample plan (1F.dxf, information scale 1,
label scale 100): runs along the corridor and the rooms as the tray drawing
writes them, then linked, reduced, broken, merged, labelled, lifted,
raised, sloped and catalogued with the commands of the floor-plan module.
The results are saved and read back with ezdxf's plain reader; pictures
show the links, reducers, lifted parts, slopes and labels."""

import os
import pathlib
import shutil
import sqlite3
import sys
import tempfile
import unittest

import ezdxf

from e2e_support import CADHOST, SOURCE_DIR, read_dxf, run

sys.path.insert(0, str(SOURCE_DIR / "tests" / "host" / "dxf"))
from dxf_check import add_custom_entities  # noqa: E402
from test_tray_bridge import BRIDGE_CLASS, bridge  # noqa: E402

RELEASE = pathlib.Path(CADHOST).parent
APP = RELEASE.parent
SAMPLE = APP / "Samples" / "office" / "1F.dxf"
MODULE_ORDER = ["VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64", "OstrelWeakCurrentPlane_x64"]
PICTURES = pathlib.Path(os.environ.get("WCS_BINARY_DIR", ".")) / "pictures"
os.environ.setdefault("CADHOST_RESOURCES", str(APP / "resources"))


def run_on_sample(runs, script, render=None):
    """The script on a copy of the sample plan holding the runs (name:
    start, end, width, cover), in an application folder of its own with a
    copy of the project database."""
    app = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-traymod-app-"))
    (app / "Sys18").mkdir()
    for module in RELEASE.glob("*.so"):
        (app / "Sys18" / module.name).symlink_to(module)
    shutil.copytree(APP / "Database", app / "Database")
    work = pathlib.Path(tempfile.mkdtemp(prefix="cadhost-traymod-"))
    drawing = work / "1F.dxf"
    shutil.copy(SAMPLE, drawing)
    owner = ezdxf.readfile(drawing).modelspace().block_record.dxf.handle
    records = []
    for i, (start, end, width, cover) in enumerate(runs):
        record = bridge("FF%02X" % i, start=start, end=end, width=width, thickness=100.0, cover=cover,
                        name="槽式桥架%d*100" % width, spec="%d*100" % width, layer="桥架")
        records.append([(c, owner if c == 330 else v) for c, v in record])
    add_custom_entities(str(drawing), [BRIDGE_CLASS], records)
    result = run(script, modules=[str(app / "Sys18" / (m + ".so")) for m in MODULE_ORDER], drawing=str(drawing),
                 save="out.dxf", render=render, workdir=work)
    return result, app


def of_type(doc, kind):
    return [e for e in doc.modelspace() if e.dxftype() == kind]


def fields(entity, code):
    return [t.value for t in entity.xtags.get_subclass("CadHostFields")[1:] if t.code == code]


def ends(run_entity):
    return [tuple(p) for p in fields(run_entity, 10)[:2]]


def window(x, y):
    return f"c {x},{y - 300} {x + 100},{y + 300}\n\n"


class TrayEditingOnTheSamplePlanTest(unittest.TestCase):
    def test_link_reducer_break_merge_and_labels(self):
        runs = [((1000.0, 8400.0, 3000.0), (20000.0, 8400.0, 3000.0), 200, 0),
                ((1000.0, 8400.0, 2000.0), (20000.0, 8400.0, 2000.0), 200, 1),
                ((22000.0, 8400.0, 2500.0), (30000.0, 8400.0, 2500.0), 300, 0),
                ((31000.0, 8400.0, 2500.0), (40000.0, 8400.0, 2500.0), 200, 0)]
        script = ("VerticalLink\n" + window(5000, 8400) + "20000,8400\n"
                  "SRBridge\n" + window(24000, 8400) + window(35000, 8400)
                  + "BreakBridge\n" + window(26000, 8400) + "26000,8400\n"
                  "MergeBridge\nc 23000,8100 29000,8700\n\n"
                  "LabelBridge\n" + window(5000, 8400) + "5000,9000\n6500,9800\n"
                  "BatchLabelBridge\n" + window(35000, 8400) + "强电桥架\n")
        PICTURES.mkdir(parents=True, exist_ok=True)
        result, _ = run_on_sample(runs, script, render=str(PICTURES / "plan_traymod_links.png"))
        self.assertEqual(result.code, 0, result.err[-3000:])
        doc = read_dxf(result.path("out.dxf"))
        trays = of_type(doc, "OSTRELBRIDGE")
        # A, B, the vertical run between them, C merged again, D.
        self.assertEqual(len(trays), 5, result.out[-3000:])
        vertical = [t for t in trays if ends(t)[0][:2] == ends(t)[1][:2]]
        self.assertEqual(len(vertical), 1)
        self.assertEqual(ends(vertical[0]), [(20000.0, 8400.0, 2700.0), (20000.0, 8400.0, 2400.0)])
        elbows = of_type(doc, "OSTRELELBOW")
        self.assertEqual(sorted(fields(e, 1)[-1] for e in elbows), ["C-02C", "C-02EE"])
        reducer = of_type(doc, "OSTRELSRBRIDGE")
        self.assertEqual(len(reducer), 1)
        # C, shortened by the reducer, broken and merged again (in either
        # direction).
        self.assertIn([22000.0, 30250.0], [sorted(p[0] for p in ends(t)) for t in trays])
        leaders = of_type(doc, "OSTRELLEADER")
        self.assertEqual(len(leaders), 2)
        texts = [t for leader in leaders for t in fields(leader, 1)]
        self.assertIn("3.00  200x100", texts)
        self.assertIn("2.00  200x100 盖板", texts)
        self.assertIn("2.50  200x100", texts)
        self.assertIn("强电桥架", texts)

    def test_lift_raise_adjust_slope_and_tooltips(self):
        runs = [((1000.0, 12000.0, 3000.0), (20000.0, 12000.0, 3000.0), 200, 0),
                ((22000.0, 12000.0, 3000.0), (40000.0, 12000.0, 3000.0), 200, 0),
                ((1000.0, 14000.0, 3000.0), (5000.0, 14000.0, 3000.0), 200, 0),
                ((8000.0, 14000.0, 2000.0), (12000.0, 14000.0, 2000.0), 200, 0)]
        script = ("LiftPartBridge\n" + window(2000, 12000)
                  + "[dialog 250]\nset 415 = 1.5\ncheck 419 on\npress ok\n[end]\n5000,12000\n15000,12000\n"
                  "BrigeUpDown\n[dialog 215]\npress 241\n" + window(25000, 12000) + "[resume]\n"
                  "press 271\n" + window(25000, 12000) + "30000,11000\n35000,13000\n[resume]\n[end]\n"
                  "LeaningBridge\n" + window(2000, 14000) + window(9000, 14000)
                  + "EntityInfo\nhover 3000,13900\nKvTest\n")
        PICTURES.mkdir(parents=True, exist_ok=True)
        result, _ = run_on_sample(runs, script, render=str(PICTURES / "plan_traymod_heights.png"))
        self.assertEqual(result.code, 0, result.err[-3000:])
        self.assertNotIn("error:", result.err)
        self.assertIn("打开实体信息的显示!", result.out)
        self.assertIn("长宽高：2000x200x100mm", result.err)
        doc = read_dxf(result.path("out.dxf"))
        trays = [ends(t) for t in of_type(doc, "OSTRELBRIDGE")]
        # The lowered run: its middle 1.5 m lower, from the lower elbows'
        # ends (500 long, the Elbow row of 200*100); vertical pieces from
        # 2.0 m to 2.6 m and the pieces left at 3.0 m.
        self.assertIn([(5500.0, 12000.0, 1500.0), (14500.0, 12000.0, 1500.0)],
                      [[tuple(round(v, 6) for v in p) for p in t] for t in trays])
        self.assertEqual(len(of_type(doc, "OSTRELELBOW")), 4)
        self.assertIn([(5000.0, 12000.0, 2000.0), (5000.0, 12000.0, 2600.0)], trays)
        self.assertIn([(1000.0, 12000.0, 3000.0), (4600.0, 12000.0, 3000.0)], trays)
        # Raised by 0.5 m, then its part in the range lifted by 0.5 m more.
        middle = [t for t in trays if t[0][0] == 30000.0 and t[1][0] == 35000.0]
        self.assertEqual(len(middle), 1)
        self.assertAlmostEqual(middle[0][0][2], 4000.0)
        self.assertIn([(5000.0, 14000.0, 3000.0), (8000.0, 14000.0, 2000.0)], trays)

    def test_catalog_gets_a_new_type_with_its_relations(self):
        # The second type offers the size, unit and formula of the first.
        script = ("ManageBridge\n[dialog 319]\npress 609\n[dialog 320]\nset 434 = 安装镀锌线槽\n"
                  "set 435 = 钢制槽式桥架\nset 394 = 100*50\nset 440 = 米\npress 653\n[dialog 323]\n"
                  "expect 646 = 镀锌线槽\nset 646 = 桥架\ngrid 247 select 1,1\npress ok\n[end]\npress ok\n[end]\n"
                  "press 609\n[dialog 320]\nexpect 394 = 100*50\nexpect 440 = 米\nexpect 444 = [数量]\n"
                  "set 434 = 安装镀锌线槽\nset 435 = x\npress ok\n[end]\n"
                  "[refused] [message] press ok\npress cancel\n[end]\n")
        result, app = run_on_sample([], script)
        self.assertEqual(result.code, 0, result.err[-3000:])
        self.assertNotIn("error:", result.err)
        self.assertIn("该类型已存在!", result.err)
        db = sqlite3.connect(app / "Database" / "WeakCurrent.db")
        rows = db.execute("Select BridgeID, Spec From Bridge Where Name = '安装镀锌线槽'").fetchall()
        self.assertEqual(len(rows), 1)
        self.assertEqual(rows[0][1], "100*50")
        materials = db.execute("Select Count(*) From RDItemSBCLRelation Where RDItemID = ? And RDItemType = 3",
                               (rows[0][0],)).fetchone()[0]
        self.assertEqual(materials, 1)


if __name__ == "__main__":
    unittest.main()
