/*
 * Keeps the module's commands in one constant table and hands them to the host's command stack
 * under a single group. RegisterAll walks the rows, has LocalName settle each local name from the
 * alias settings, and passes the names, flags and entry on through RegisterCommand; RemoveAll
 * later drops the whole group by its name. Each PLAN_ENTRY makes a lambda without captures, which
 * converts to the plain function pointer a row stores and calls the function it declares when the
 * command runs. No registration state is kept here.
 */
#include "plan/shell/PlanCommandTable.h"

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
    {L"EntityInfo", L"EntityInfo", cad::cmdflag::modal, PLAN_ENTRY(RunEntityInfo)},
    {L"BridgeOption", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBridgeOption)},
    {L"DrawBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDrawBridge)},
    {L"EditBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunEditBridge)},
    {L"BreakBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBreakBridge)},
    {L"MergeBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunMergeBridge)},
    {L"BrigeUpDown", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBrigeUpDown)},
    {L"VerticalLink", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunVerticalLink)},
    {L"AddPlaneElbow", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAddPlaneElbow)},
    {L"AddPlaneTee", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAddPlaneTee)},
    {L"AddPlaneCross", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAddPlaneCross)},
    {L"LeaningBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLeaningBridge)},
    {L"LiftPartBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLiftPartBridge)},
    {L"SRBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSRBridge)},
    {L"LabelBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLabelBridge)},
    {L"BRIDGEPARTUPDOWN", L"BRGPRTUD", cad::cmdflag::modal, PLAN_ENTRY(RunBridgePartUpDown)},
    {L"BatchEditBridgeWidth", L"BatchEditBridgeWidth", cad::cmdflag::modal, PLAN_ENTRY(RunBatchEditBridgeWidth)},
    {L"BatchLabelBridge", L"BatchLabelBridge", cad::cmdflag::modal, PLAN_ENTRY(RunBatchLabelBridge)},
    {L"InsertLeadSymbol", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunInsertLeadSymbol)},
    {L"EditLeadSymbol", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunEditLeadSymbol)},
    {L"LeadSymbolDisplayStyle", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLeadSymbolDisplayStyle)},
    {L"InsertDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunInsertDevice)},
    {L"InsertByRect", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunInsertByRect)},
    {L"InsertByLine", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunInsertByLine)},
    {L"InsertByArc", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunInsertByArc)},
    {L"BlockRefToDeviceSimple", nullptr, cad::cmdflag::usePickSet, PLAN_ENTRY(RunBlockRefToDeviceSimple)},
    {L"BlockRefToDevice", nullptr, cad::cmdflag::usePickSet, PLAN_ENTRY(RunBlockRefToDevice)},
    {L"EditDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunEditDevice)},
    {L"AlignDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAlignDevice)},
    {L"SearchDeviceByConditions", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSearchDeviceByConditions)},
    {L"NumberDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunNumberDevice)},
    {L"StartNumberDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunStartNumberDevice)},
    {L"ContinueNumberDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunContinueNumberDevice)},
    {L"ManualNumberDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManualNumberDevice)},
    {L"InsertDeviceNumber", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunInsertDeviceNumber)},
    {L"DeviceNumberRearrangement", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDeviceNumberRearrangement)},
    {L"EditDeviceDisplayStyle", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunEditDeviceDisplayStyle)},
    {L"ShowDeviceExtent", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunShowDeviceExtent)},
    {L"AppendDeviceToRdDeviceEnt", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunAppendDeviceToRdDeviceEnt)},
    {L"SetEntityGcsl", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSetEntityGcsl)},
    {L"BatchImportDevices", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBatchImportDevices)},
    {L"DefineLocationExtent", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDefineLocationExtent)},
    {L"DefineJiGui", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDefineJiGui)},
    {L"PlanePipe", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunPlanePipe)},
    {L"FreePipe", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunFreePipe)},
    {L"EditPipe", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunEditPipe)},
    {L"SeriesJoinDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSeriesJoinDevice)},
    {L"JoinDeviceToBridgeAndCurve", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunJoinDeviceToBridgeAndCurve)},
    {L"SmartJoinDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSmartJoinDevice)},
    {L"LineToPipe", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLineToPipe)},
    {L"LabelPipeInfo", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLabelPipeInfo)},
    {L"LabelPipeCount", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunLabelPipeCount)},
    {L"BatchLabelPipeInfo", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBatchLabelPipeInfo)},
    {L"UpdatePipeLabel", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunUpdatePipeLabel)},
    {L"CreateWcDimension", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunCreateWcDimension)},
    {L"EditDimTextStyle", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunEditDimTextStyle)},
    {L"ManagePipe", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManagePipe)},
    {L"ManageDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManageDevice)},
    {L"BatchAddDevice", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBatchAddDevice)},
    {L"ManageCable", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManageCable)},
    {L"ManageOtherRdItem", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManageOtherRdItem)},
    {L"SubSystemCableRelation", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSubSystemCableRelation)},
    {L"ManageSBCL", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManageSBCL)},
    {L"ManageBridge", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManageBridge)},
    {L"ManageDingE", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunManageDingE)},
    {L"CreatePdsSystemDrawing", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunCreatePdsSystemDrawing)},
    {L"SetEntitySingleColor", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSetEntitySingleColor)},
    {L"DrawHideRectangle", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDrawHideRectangle)},
    {L"SetEntLinetypeScale", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunSetEntLinetypeScale)},
    {L"WcStatCurvesLength", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunWcStatCurvesLength)},
    {L"WcFindBlockReferences", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunWcFindBlockReferences)},
    {L"DefineFloor", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDefineFloor)},
    {L"FASMkDeviceLink", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunFASMkDeviceLink)},
    {L"AddDeviceByExcel", L"AddDeviceByExcel", cad::cmdflag::modal, PLAN_ENTRY(RunAddDeviceByExcel)},
    {L"BASCommMkNameConfig", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBASCommMkNameConfig)},
    {L"BasMkxConfig", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunBasMkxConfig)},
    {L"ExtractAxisGrid", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunExtractAxisGrid)},
    {L"CreatPropertyByText", L"CreatPropertyByText", cad::cmdflag::modal, PLAN_ENTRY(RunCreatPropertyByText)},
    {L"SetEntsDrawingFrame", L"SetEntsDrawingFrame", cad::cmdflag::modal, PLAN_ENTRY(RunSetEntsDrawingFrame)},
    {L"InsertDrawingFrame", L"InsertDrawingFrame", cad::cmdflag::modal, PLAN_ENTRY(RunInsertDrawingFrame)},
    {L"InsertDrawingFrames", L"InsertDrawingFrames", cad::cmdflag::modal, PLAN_ENTRY(RunInsertDrawingFrames)},
    {L"ExtractDrawingIndex", L"ExtractDrawingIndex", cad::cmdflag::modal, PLAN_ENTRY(RunExtractDrawingIndex)},
    {L"ModifyDrawingFrameSize", L"ModifyDrawingFrameSize", cad::cmdflag::modal, PLAN_ENTRY(RunModifyDrawingFrameSize)},
    {L"DrawingFrameSetting", L"DrawingFrameSetting", cad::cmdflag::modal, PLAN_ENTRY(RunDrawingFrameSetting)},
    {L"BatchPrint", L"BatchPrint", cad::cmdflag::modal, PLAN_ENTRY(RunBatchPrint)},
    {L"ExportDatabase", L"ExportDatabase", cad::cmdflag::modal, PLAN_ENTRY(RunExportDatabase)},
    {L"ImportDatabase", L"ImportDatabase", cad::cmdflag::modal, PLAN_ENTRY(RunImportDatabase)},
    {L"ShowLeftControlBar", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunShowLeftControlBar)},
    {L"EditRdRoom", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunEditRdRoom)},
    {L"TTT", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunTTT)},
    {L"KvTest", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunKvTest)},
    {L"wemTt", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunWemTt)},
    {L"DingEImport", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDingEImport)},
    {L"DBClean", nullptr, cad::cmdflag::modal, PLAN_ENTRY(RunDBClean)},
};

// Returns a view, not a copy: the array has static storage, so the span stays valid for the whole
// run, and its length follows the array without a count to maintain. Two rows,
// BlockRefToDeviceSimple and BlockRefToDevice, carry the usePickSet flag and the others modal. A
// new row needs a function of exactly the name given to PLAN_ENTRY, taking nothing and returning
// void, in the global namespace. The lambda only declares that function, so a misspelt name
// compiles and fails at link time.
std::span<const PlanCommandRow> PlanCommandTable::Rows()
{
    return kPlanCommandRows;
}

// Being static with this plain signature, it can be handed to a row as an ordinary function
// pointer, as LocalName does. The key is the global name itself: for wemTt, a value of WT gives
// WT, while a missing key or "NotExist" gives wemTt.
std::wstring PlanCommandTable::ReadCommandAlias(const CIniFile& aliases, const std::wstring& section,
                                                const std::wstring& globalName)
{
    // The lookup rule sits in CCommandTableRow; a change made there reaches this table as well, so
    // nothing about missing or empty keys is decided here.
    return CCommandTableRow::ReadCommandAlias(aliases, section, globalName);
}

// Ties the row's own name lookup to this module by giving it the module's alias section and alias
// reader. Nothing is cached: each call works from the aliases passed in, so two calls with
// different settings may name the same row differently.
std::wstring PlanCommandTable::LocalName(const PlanCommandRow& row, const CIniFile& aliases)
{
    return row.LocalName(aliases, kAliasSection, &ReadCommandAlias);
}

// Local names are settled at this moment, so a later change to the aliases reaches the host only
// after RemoveAll and another RegisterAll. Without the RemoveAll, the names of the first round are
// still taken. The row wemTt, for example, goes out as group OSTRELPLANE, global name wemTt, the
// name LocalName gives, the modal flag and the lambda that calls RunWemTt.
void PlanCommandTable::RegisterAll(const CIniFile& aliases)
{
    // A row whose entry is still nullptr is passed over, so the host gets no command without a
    // function to call, though Rows() still lists it. Order counts when aliases give two rows the
    // same name: the earlier row is offered first, and the later one is the one that can be
    // refused.
    for (const PlanCommandRow& row : Rows())
        if (row.entry)
            RegisterCommand(kGroup, row.globalName, LocalName(row, aliases), row.flags, row.entry);
}

// Passes its arguments on unchanged. The group is the caller's choice, but RemoveAll drops only
// kGroup, so a command added under another group has to be removed separately. The entry is a bare
// pointer to code and must stay callable for as long as the command is registered.
void PlanCommandTable::RegisterCommand(const std::wstring& group, const std::wstring& globalName,
                                       const std::wstring& localName, int flags, void (*entry)())
{
    // The result is dropped, so a refused name does not stop the loop in RegisterAll and the
    // caller does not learn of it.
    cad::CommandStack::instance().addCommand(group, globalName, localName, flags, entry);
}

// Works by group rather than by row, so it needs neither the aliases nor the local names used at
// registration, and it still fits when the settings have changed since. The group must be the same
// constant that RegisterAll passes, or the commands would stay behind.
void PlanCommandTable::RemoveAll()
{
    cad::CommandStack::instance().removeGroup(kGroup);
}
