"""Every sample script of samples/ gives its dialogs what its drawing depends
on: run in a fresh application folder and in one whose OstrelWeakCurrent.ini
remembers other choices of earlier work (the picker's scale and order, the
numbers' digits, offsets and text, the tray dialog's tiers and alignment,
the current and the last conduit type, the layouts' counts and rotations,
the display style, the lead symbol's conduit), it saves the same drawing:
the same entities in the same order with the same groups, handles renumbered
in the order they first appear."""

import concurrent.futures
import difflib
import shutil
import unittest

from e2e_support import SOURCE_DIR, entity_groups
from sysdwg_samples import sample_app
from test_plan_devices import STAGED, run

SAMPLES = SOURCE_DIR / "samples"
# Group codes whose value is a handle or a reference to one.
HANDLE_CODES = {"5", "105", "390", "1005"} | {str(code) for code in range(320, 370)}
# What earlier work could have left: every value differs from what a fresh
# folder's dialogs start with.
REMEMBERED = """[SelectDeviceDlg]
DeviceCatalogId=302
InputScale=1
bAlignToCurve=1
CurSel=5
Scale=1.50
elevation=4.00
bSortByLastTime=1
[NumberDeviceDlg]
digitLength=1
postfix=A
startNumber=5
horPrior=1
bRevHor=1
bRevVer=1
Layer=TEXT
TextStyle=Standard
textHeight=5.00
textWidthFactor=0.90
xOffset=2.00
yOffset=3.00
SortMode=1
selectDeviceMode=1
[CSystemRelationPage]
nRet=1
[BridgeDlg]
BridgeInfo1=槽式桥架300*100,300*100,4.5,无,0.4
BridgeInfo2=槽式桥架200*100,200*100,3.5,无,0.4
BridgeCount=2
Spacing=0.80
HorAlignment=0
VerAlignment=1
HorOffset=50.00
VerOffset=25.00
AutoAddLink=1
[PlaneLeadCmd]
pipeName=紧定式钢导管
elevation=4.20
[PipeManageDlg]
currentPipe=阻燃PVC管
[AlignDeviceDlg]
alignPointMode=0
direction=0
offsetDistance=250.00
[ClockPowerDlg]
cableLen=12.50
cableSpec=RVV-2*2.5
powerName=AC220V电源
[DeviceDisplayStyleDlg]
bShowDeviceLinkCount=1
bShowExtent=1
bShowNumberText=0
textHeight=4.00
textStyle=Standard
widthFactor=0.90
[InsertByCurcveDlg]
blockRotation=45.00
chcLinkLead=1
count=7
maginIndex=2
radCount=1
space=350.00
[InsertByRectDlg]
bRowColCount=0
bRowColSpace=1
blockRotation=90.00
colSpace=900.00
cols=5
maginIndex=2
rowAngle=0.00
rowSpace=700.00
rows=4
[InsertLeadSymbolDlg]
LinkType=1
MaterialSpec=PC25
MaterialType=阻燃PVC管
bShowLinkLine=0
dRelativeDist=300.00
iPipeCount=3
[SelectMergerScreenDlg]
cablesStr=光缆,GYTA-8B1,2|电源线,RVV-3*4,2
screenDevNumberStr=XS0001
[SetDwgScaleDlg]
InfoDwgScale=50
LabelDwgScale=50
"""
# The remembered values reach the dialogs: the picker's scale, the tray
# dialog's second tier, the pipe toolbar's type.
READ_BACK = """open
../Samples/office/1F.dxf
InsertDevice
[dialog 242]
expect 565 = 1.5
press cancel
[end]
DrawBridge
[dialog 236]
expect 247 2,0 = 槽式桥架200*100
expect 371 = 0.8
[end]
*cancel*
FreePipe
[dialog 258]
expect 446 = 紧定式钢导管
[end]
*cancel*
"""


def with_lists(app):
    """The spreadsheet lists the samples read beside the plan."""
    shutil.copy(SAMPLES / "fasbas" / "fasbas-devices.xlsx", app / "Samples" / "office")


def remembering_other_choices(app):
    with_lists(app)
    (app / "OstrelWeakCurrent.ini").write_bytes(REMEMBERED.replace("\n", "\r\n").encode("gbk"))


def renumbered(drawing):
    """The entities as lines of group code and value, each handle replaced
    by its rank of first appearance."""
    ranks = {}
    lines = []
    for name, groups in entity_groups(drawing):
        lines.append(f"0 {name}")
        for code, value in groups:
            if code in HANDLE_CODES:
                value = "#%d" % ranks.setdefault(value, len(ranks))
            lines.append(f"{code} {value}")
    return lines


def saved(script, prepare):
    """The run's exit code, its dialog errors and the saved drawing's entities (None when nothing was saved)."""
    app = sample_app(prepare)
    drawing = app.parent / "saved.dxf"
    code, _, err = run(app, script, "--save", drawing)
    errors = [line for line in err.splitlines() if line.startswith("ui: error")]
    entities = renumbered(drawing) if drawing.is_file() else None
    shutil.rmtree(app.parent, ignore_errors=True)
    return code, errors, entities


@unittest.skipUnless(STAGED, "the floor-plan module is not staged in the release folder")
class SampleSettingsTest(unittest.TestCase):
    def test_the_remembered_values_reach_the_dialogs(self):
        code, errors, _ = saved(READ_BACK, remembering_other_choices)
        self.assertEqual((code, errors), (0, []))

    def test_every_sample_saves_the_same_drawing_whatever_the_settings_remember(self):
        samples = sorted(SAMPLES.rglob("*.scr"))
        self.assertGreater(len(samples), 20)
        scripts = [sample.read_text(encoding="utf-8") for sample in samples]
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            fresh = list(pool.map(lambda script: saved(script, with_lists), scripts))
            dirty = list(pool.map(lambda script: saved(script, remembering_other_choices), scripts))
        for sample, made, again in zip(samples, fresh, dirty):
            with self.subTest(str(sample.relative_to(SAMPLES))):
                self.assertEqual(made[:2], (0, []))
                self.assertEqual(again[:2], (0, []))
                self.assertIsNotNone(made[2], "nothing saved")
                difference = list(difflib.unified_diff(made[2], again[2] or [], "fresh", "remembering", n=4,
                                                       lineterm=""))
                self.assertEqual(difference, [], "\n".join(difference[:40]))


if __name__ == "__main__":
    unittest.main()
