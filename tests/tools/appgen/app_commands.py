"""The commands of every module as the command tables give them: group,
global name, how the local name is found (ALIAS: the alias file's key of
the group's section, or the global name; otherwise the fixed local name)
and whether it is a developer or empty command that the menu leaves out."""

ALIAS = None

PLANE = [
    ("ChangeView", ALIAS), ("LayerManage", ALIAS), ("EntityInfo", "EntityInfo"), ("BridgeOption", ALIAS),
    ("DrawBridge", ALIAS), ("EditBridge", ALIAS), ("BreakBridge", ALIAS), ("MergeBridge", ALIAS),
    ("BrigeUpDown", ALIAS), ("VerticalLink", ALIAS), ("AddPlaneElbow", ALIAS), ("AddPlaneTee", ALIAS),
    ("AddPlaneCross", ALIAS), ("LeaningBridge", ALIAS), ("LiftPartBridge", ALIAS), ("SRBridge", ALIAS),
    ("LabelBridge", ALIAS), ("BRIDGEPARTUPDOWN", "BRGPRTUD"), ("BatchEditBridgeWidth", "BatchEditBridgeWidth"),
    ("BatchLabelBridge", "BatchLabelBridge"), ("InsertLeadSymbol", ALIAS), ("EditLeadSymbol", ALIAS),
    ("LeadSymbolDisplayStyle", ALIAS), ("InsertDevice", ALIAS), ("InsertByRect", ALIAS), ("InsertByLine", ALIAS),
    ("InsertByArc", ALIAS), ("BlockRefToDeviceSimple", ALIAS), ("BlockRefToDevice", ALIAS), ("EditDevice", ALIAS),
    ("AlignDevice", ALIAS), ("SearchDeviceByConditions", ALIAS), ("NumberDevice", ALIAS),
    ("StartNumberDevice", ALIAS), ("ContinueNumberDevice", ALIAS), ("ManualNumberDevice", ALIAS),
    ("InsertDeviceNumber", ALIAS), ("DeviceNumberRearrangement", ALIAS), ("EditDeviceDisplayStyle", ALIAS),
    ("ShowDeviceExtent", ALIAS), ("AppendDeviceToRdDeviceEnt", ALIAS), ("SetEntityGcsl", ALIAS),
    ("BatchImportDevices", ALIAS), ("DefineLocationExtent", ALIAS), ("DefineJiGui", ALIAS), ("PlanePipe", ALIAS),
    ("FreePipe", ALIAS), ("EditPipe", ALIAS), ("SeriesJoinDevice", ALIAS), ("JoinDeviceToBridgeAndCurve", ALIAS),
    ("SmartJoinDevice", ALIAS), ("LineToPipe", ALIAS), ("LabelPipeInfo", ALIAS), ("LabelPipeCount", ALIAS),
    ("BatchLabelPipeInfo", ALIAS), ("UpdatePipeLabel", ALIAS), ("CreateWcDimension", ALIAS),
    ("EditDimTextStyle", ALIAS), ("ManagePipe", ALIAS), ("ManageDevice", ALIAS), ("BatchAddDevice", ALIAS),
    ("ManageCable", ALIAS), ("ManageOtherRdItem", ALIAS), ("SubSystemCableRelation", ALIAS), ("ManageSBCL", ALIAS),
    ("ManageBridge", ALIAS), ("ManageDingE", ALIAS), ("CreatePdsSystemDrawing", ALIAS),
    ("SetEntitySingleColor", ALIAS), ("DrawHideRectangle", ALIAS), ("SetEntLinetypeScale", ALIAS),
    ("WcStatCurvesLength", ALIAS), ("WcFindBlockReferences", ALIAS), ("DefineFloor", ALIAS),
    ("FASMkDeviceLink", ALIAS), ("AddDeviceByExcel", "AddDeviceByExcel"), ("BASCommMkNameConfig", ALIAS),
    ("BasMkxConfig", ALIAS), ("ExtractAxisGrid", ALIAS), ("CreatPropertyByText", "CreatPropertyByText"),
    ("SetEntsDrawingFrame", "SetEntsDrawingFrame"), ("InsertDrawingFrame", "InsertDrawingFrame"),
    ("InsertDrawingFrames", "InsertDrawingFrames"), ("ExtractDrawingIndex", "ExtractDrawingIndex"),
    ("ModifyDrawingFrameSize", "ModifyDrawingFrameSize"), ("DrawingFrameSetting", "DrawingFrameSetting"),
    ("BatchPrint", "BatchPrint"), ("ExportDatabase", "ExportDatabase"), ("ImportDatabase", "ImportDatabase"),
    ("ShowLeftControlBar", ALIAS), ("EditRdRoom", ALIAS), ("TTT", ALIAS), ("KvTest", ALIAS), ("wemTt", ALIAS),
    ("DingEImport", ALIAS), ("DBClean", ALIAS)]

MAIN = [("TEST", "TEST"), ("QonTest", "qnt"), ("2dTopologyMap", "2dtmap"), ("3dTopologyMap", "tmap"),
        ("ShowPavrixInfo", "show"), ("NewProject", "newp"), ("LoadProject", "loadp")] + [
    (name, ALIAS) for name in (
        "ViewProject SetDwgScale WeakCurrentOption LabelCables CheckIntPoint CalculateLinkCable ListDeviceTypes "
        "ListWcQuantities UpdateGCSLB DeviceLegendTable UpdateDeviceLegendTable Sbclb DingEList MergeTable "
        "MultiDwgMergeTable SplitTable ImportTable ExportTable ExtractTextTable UnitTransform FASSystemDrawing "
        "FasMkDeviceDiDoConfig FasMkxPXJHB FASMKXPXJHT FASJKSBFPB BASSystemDrawing BasMkxJhpxt BasExportToExcel "
        "BASDeviceInterfaceSTAT BasMkxPeiZhi BasMkxPXJHB BasMkxJHPXB BASMkxConfigTable DefineUserNode").split()] + [
    ("PlaneToSystem", "aaa")] + [
    (name, ALIAS) for name in (
        "CheckCapacity SubwayPDSSystemDrawing RailwayPDSSystemDrawing GongWuZhuanYongDiangHuaSystemDrawing "
        "SubwayGuangBoSystemDrawing RailwayGuangBoSystemDrawing ShiPinJianKongSystemDrawing SPJKSubwaySystemDrawing "
        "ZongHeXianShiSystemDrawing ZHXSSubwaySystemDrawing PiaoWuSystemDrawing DiTieShiZhongSystemDrawing "
        "GuoTieShiZhongSystemDrawing RailwayMenJinSystemDrawing RailwayRuQinBaoJingSystemDrawing "
        "GuoTieChaXunSystemDrawing GuoTieQiuZhuSystemDrawing SubwayMenJinSystemDrawing SubwayAFCWLSystemDrawing "
        "SubwayAFCGDSystemDrawing SysDwgTemplateManage InsertSysDwgTemplate PosDevBetweenPlaneSystemGraph "
        "StandardSystemDrawing CheckBasDeviceLink DZMKConfig SaveAsCommonDwg AboutWeakCurrent ExportToBxf BIMOutput "
        "WemTest wcttt").split()]

COMMON = [(name, ALIAS) for name in (
    "LAYERONALL LayerOffEnts LayerOffOther SaveLayerStatus LoadLayerStatus Test Overlap ExTrim ListQuantities "
    "StatCurvesLength FiterSelect JointSelect OffsetCurves PrintPointCoordinate LinetypeLibrary ttt GroupEnts "
    "UnGroupEnts SetEntitySingleColor ConvertToPolyline JoinCurve BreakAtIntPoint RevPolyline LocateEntByHandle "
    "TestDbConnection ArxDbg GetModelSpaceEntCount DeleteXData ClearDictionary tct").split()]

LEADER = [("CommonDBTest", "CommonDBTest")]
USER_BLOCKS = [("ManageUserBlock", ALIAS), ("InsertUserBlock", ALIAS)]
COMPARE = [("DWGSELECTFILE", "DWGSF"), ("DWGCOMPARE", "DWGCP"), ("NextDiff", "NextDiff"),
           ("PreviousDiff", "PreviousDiff"), ("SwitchColor", "SwitchColor"), ("DWGSPLIT", "DWGSP"),
           ("BatchSplitDwg", "bsd"), ("DwgUpdate", "dup"), ("QonTest", "qnt")]
SCREEN_MENU = [("SHOWSCREENMENU", "ytcd")]

# Group, its commands, and the alias file and section its ALIAS rows read.
GROUPS = [
    ("OSTRELPLANE", PLANE, "CommandAlias.ini", "OstrelWeakCurrent"),
    ("OstrelWeakCurrent", MAIN, "CommandAlias.ini", "OstrelWeakCurrent"),
    ("VRELCOMMON", COMMON, "CommandAliasCD.ini", "VrelCommonLib"),
    ("VrelCommonDB", LEADER, None, None),
    ("OSTRELUBL", USER_BLOCKS, "CommandAlias.ini", "UserBlockLibrary"),
    ("VRELDC", COMPARE, None, None),
    ("VRELSM", SCREEN_MENU, None, None),
]

DEVELOPER = {"TEST", "QonTest", "TTT", "KvTest", "wemTt", "WemTest", "wcttt", "Test", "ttt", "tct", "ArxDbg",
             "TestDbConnection", "CommonDBTest", "BRIDGEPARTUPDOWN", "FASJKSBFPB", "CheckCapacity",
             "BASSystemDrawing", "BatchLabelPipeInfo"}

# The commands the alias files must give short names.
MOST_TYPED = ["DrawBridge", "InsertDevice", "NumberDevice", "PlanePipe", "SeriesJoinDevice", "LabelBridge",
              "LabelPipeInfo", "InsertLeadSymbol", "DefineLocationExtent", "DefineJiGui", "SetDwgScale",
              "DeviceLegendTable", "ListWcQuantities"]
