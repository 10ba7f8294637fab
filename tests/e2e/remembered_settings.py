"""What earlier work could have left in OstrelWeakCurrent.ini: another valid
choice in every dialog that the samples and the guide use (the picker's
category, scale and order, the numbers' digits, offsets, text and loop, the
tray dialog's tiers and alignment, the current and the last conduit type,
the layouts' counts and rotations, the display style, the lead symbol's
conduit, the quantity table's columns, the plot scale). Every value differs
from what a fresh folder's dialogs start with and from what the guide
chooses."""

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
loopName=回路1
[NumberDeviceParam]
prefix=XF
parentDeviceIdentity=1A2-1
loopName=回路1
selectDeviceMode=1
jointString=-
digitLength=2
startNumber=7
sortMode=1
bHorPrior=0
bRevHor=1
bRevVer=1
layer=TEXT
textStyle=Standard
height=500.00
widthFactor=0.90
yOffset=50.00
xOffset=30.00
filterString=读卡器
deviceNumberOptions=读卡器,DK,A,3,
lastPoint=100.00,200.00,0.00,
[CSystemRelationPage]
nRet=1
[BridgeDlg]
BridgeInfo1=槽式桥架300*100,300*100,4.5,无,0.4
BridgeInfo2=槽式桥架100*50,100*50,3.8,无,0.3
BridgeCount=2
Spacing=0.80
HorAlignment=0
VerAlignment=1
HorOffset=50.00
VerOffset=25.00
AutoAddLink=0
[PlaneLeadCmd]
pipeName=紧定式钢导管
elevation=4.20
[PipeManageDlg]
currentPipe=阻燃PVC管
currentPipeId=7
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
MaterialType=阻燃PVC管
MaterialSpec=PC25
bShowLinkLine=0
dRelativeDist=300.00
iPipeCount=3
[SelectMergerScreenDlg]
cablesStr=光缆,GYTA-8B1,2|电源线,RVV-3*4,2
screenDevNumberStr=XS0001
[SetDwgScaleDlg]
InfoDwgScale=50
LabelDwgScale=50
[MaterialTakeOffDlg]
{quantity_columns}bStatLink=1
cablePathStatMode=1
[BatchPrint]
Scale=50.00
""".format(quantity_columns="".join(f"OutColGridCol{row}-2=0.0\nOutColGridCol{row}-3=右\nIsChecked{row}=0\n"
                                    for row in range(1, 7)))

# Settings the dialogs write but show no control for (the quantity table's
# custom columns and standard floors: their controls stay hidden), so no
# choice of a person's is remembered in them.
NOT_CHOSEN = {("MaterialTakeOffDlg", "CustomCols"), ("MaterialTakeOffDlg", "FloorBorders")}


def remember_other_choices(app):
    """Writes REMEMBERED as the settings of the application folder app."""
    (app / "OstrelWeakCurrent.ini").write_bytes(REMEMBERED.replace("\n", "\r\n").encode("gbk"))
