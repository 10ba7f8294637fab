#include "plan/shell/PlanCommandTable.h"

#include "common/base/CIniFile.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"

// A bound row names its entry function, which is defined (outside any
// namespace) in the folder that builds the command; binding a row is
// replacing its nullptr with PLAN_ENTRY(function), nothing else in this file.
#define PLAN_ENTRY(function)                                                                                   \
    [] {                                                                                                       \
        void function();                                                                                       \
        function();                                                                                            \
    }

// At file scope, outside any namespace: the entry functions declared in the
// rows belong to the global namespace.
constexpr PlanCommandRow kPlanCommandRows[] = {
    {L"ChangeView", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunChangeView)},
    {L"LayerManage", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLayerManage)},
    {L"EntityInfo", L"EntityInfo", cad::cmdflag::modal, nullptr},
    {L"BridgeOption", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBridgeOption)},
    {L"DrawBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDrawBridge)},
    {L"EditBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"BreakBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"MergeBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"BrigeUpDown", nullptr, cad::cmdflag::modal, nullptr},
    {L"VerticalLink", nullptr, cad::cmdflag::modal, nullptr},
    {L"AddPlaneElbow", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAddPlaneElbow)},
    {L"AddPlaneTee", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAddPlaneTee)},
    {L"AddPlaneCross", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAddPlaneCross)},
    {L"LeaningBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"LiftPartBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"SRBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"LabelBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"BRIDGEPARTUPDOWN", L"BRGPRTUD", cad::cmdflag::modal, PLAN_ENTRY(RunBridgePartUpDown)},
    {L"BatchEditBridgeWidth", L"BatchEditBridgeWidth", cad::cmdflag::modal, nullptr},
    {L"BatchLabelBridge", L"BatchLabelBridge", cad::cmdflag::modal, nullptr},
    {L"InsertLeadSymbol", nullptr, cad::cmdflag::modal, nullptr},
    {L"EditLeadSymbol", nullptr, cad::cmdflag::modal, nullptr},
    {L"LeadSymbolDisplayStyle", nullptr, cad::cmdflag::modal, nullptr},
    {L"InsertDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"InsertByRect", nullptr, cad::cmdflag::modal, nullptr},
    {L"InsertByLine", nullptr, cad::cmdflag::modal, nullptr},
    {L"InsertByArc", nullptr, cad::cmdflag::modal, nullptr},
    {L"BlockRefToDeviceSimple", nullptr, cad::cmdflag::usePickSet, nullptr},
    {L"BlockRefToDevice", nullptr, cad::cmdflag::usePickSet, nullptr},
    {L"EditDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"AlignDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"SearchDeviceByConditions", nullptr, cad::cmdflag::modal, nullptr},
    {L"NumberDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"StartNumberDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"ContinueNumberDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManualNumberDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"InsertDeviceNumber", nullptr, cad::cmdflag::modal, nullptr},
    {L"DeviceNumberRearrangement", nullptr, cad::cmdflag::modal, nullptr},
    {L"EditDeviceDisplayStyle", nullptr, cad::cmdflag::modal, nullptr},
    {L"ShowDeviceExtent", nullptr, cad::cmdflag::modal, nullptr},
    {L"AppendDeviceToRdDeviceEnt", nullptr, cad::cmdflag::modal, nullptr},
    {L"SetEntityGcsl", nullptr, cad::cmdflag::modal, nullptr},
    {L"BatchImportDevices", nullptr, cad::cmdflag::modal, nullptr},
    {L"DefineLocationExtent", nullptr, cad::cmdflag::modal, nullptr},
    {L"DefineJiGui", nullptr, cad::cmdflag::modal, nullptr},
    {L"PlanePipe", nullptr, cad::cmdflag::modal, nullptr},
    {L"FreePipe", nullptr, cad::cmdflag::modal, nullptr},
    {L"EditPipe", nullptr, cad::cmdflag::modal, nullptr},
    {L"SeriesJoinDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"JoinDeviceToBridgeAndCurve", nullptr, cad::cmdflag::modal, nullptr},
    {L"SmartJoinDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"LineToPipe", nullptr, cad::cmdflag::modal, nullptr},
    {L"LabelPipeInfo", nullptr, cad::cmdflag::modal, nullptr},
    {L"LabelPipeCount", nullptr, cad::cmdflag::modal, nullptr},
    {L"BatchLabelPipeInfo", nullptr, cad::cmdflag::modal, nullptr},
    {L"UpdatePipeLabel", nullptr, cad::cmdflag::modal, nullptr},
    {L"CreateWcDimension", nullptr, cad::cmdflag::modal, nullptr},
    {L"EditDimTextStyle", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManagePipe", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManageDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"BatchAddDevice", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManageCable", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManageOtherRdItem", nullptr, cad::cmdflag::modal, nullptr},
    {L"SubSystemCableRelation", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManageSBCL", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManageBridge", nullptr, cad::cmdflag::modal, nullptr},
    {L"ManageDingE", nullptr, cad::cmdflag::modal, nullptr},
    {L"CreatePdsSystemDrawing", nullptr, cad::cmdflag::modal, nullptr},
    {L"SetEntitySingleColor", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSetEntitySingleColor)},
    {L"DrawHideRectangle", nullptr, cad::cmdflag::modal, nullptr},
    {L"SetEntLinetypeScale", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSetEntLinetypeScale)},
    {L"WcStatCurvesLength", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunWcStatCurvesLength)},
    {L"WcFindBlockReferences", nullptr, cad::cmdflag::modal, nullptr},
    {L"DefineFloor", nullptr, cad::cmdflag::modal, nullptr},
    {L"FASMkDeviceLink", nullptr, cad::cmdflag::modal, nullptr},
    {L"AddDeviceByExcel", L"AddDeviceByExcel", cad::cmdflag::modal, nullptr},
    {L"BASCommMkNameConfig", nullptr, cad::cmdflag::modal, nullptr},
    {L"BasMkxConfig", nullptr, cad::cmdflag::modal, nullptr},
    {L"ExtractAxisGrid", nullptr, cad::cmdflag::modal, nullptr},
    {L"CreatPropertyByText", L"CreatPropertyByText", cad::cmdflag::modal, nullptr},
    {L"SetEntsDrawingFrame", L"SetEntsDrawingFrame", cad::cmdflag::modal, nullptr},
    {L"InsertDrawingFrame", L"InsertDrawingFrame", cad::cmdflag::modal, nullptr},
    {L"InsertDrawingFrames", L"InsertDrawingFrames", cad::cmdflag::modal, nullptr},
    {L"ExtractDrawingIndex", L"ExtractDrawingIndex", cad::cmdflag::modal, nullptr},
    {L"ModifyDrawingFrameSize", L"ModifyDrawingFrameSize", cad::cmdflag::modal, nullptr},
    {L"DrawingFrameSetting", L"DrawingFrameSetting", cad::cmdflag::modal, nullptr},
    {L"BatchPrint", L"BatchPrint", cad::cmdflag::modal, nullptr},
    {L"ExportDatabase", L"ExportDatabase", cad::cmdflag::modal, nullptr},
    {L"ImportDatabase", L"ImportDatabase", cad::cmdflag::modal, nullptr},
    {L"ShowLeftControlBar", nullptr, cad::cmdflag::modal, nullptr},
    {L"EditRdRoom", nullptr, cad::cmdflag::modal, nullptr},
    {L"TTT", nullptr, cad::cmdflag::modal, nullptr},
    {L"KvTest", nullptr, cad::cmdflag::modal, nullptr},
    {L"wemTt", nullptr, cad::cmdflag::modal, nullptr},
    {L"DingEImport", nullptr, cad::cmdflag::modal, nullptr},
    {L"DBClean", nullptr, cad::cmdflag::modal, nullptr},
};

std::span<const PlanCommandRow> PlanCommandTable::Rows()
{
    return kPlanCommandRows;
}

std::wstring PlanCommandTable::ReadCommandAlias(const CIniFile& aliases, const std::wstring& section,
                                                const std::wstring& globalName)
{
    std::wstring localName;
    if (!aliases.GetValueOfKey(section, globalName, localName))
        return globalName;
    return localName;
}

std::wstring PlanCommandTable::LocalName(const PlanCommandRow& row, const CIniFile& aliases)
{
    if (row.fixedLocalName)
        return row.fixedLocalName;
    return ReadCommandAlias(aliases, kAliasSection, row.globalName);
}

void PlanCommandTable::RegisterAll(const CIniFile& aliases)
{
    auto& stack = cad::CommandStack::instance();
    for (const PlanCommandRow& row : Rows())
        if (row.entry)
            stack.addCommand(kGroup, row.globalName, LocalName(row, aliases), row.flags, row.entry);
}

void PlanCommandTable::RemoveAll()
{
    cad::CommandStack::instance().removeGroup(kGroup);
}
