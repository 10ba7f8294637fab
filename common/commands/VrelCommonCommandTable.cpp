/*
 * Holds the shared library's commands as one constant table and puts them on the host's command
 * stack or takes them off again. RegisterAll walks the rows, asks LocalName for the alias of each
 * global name and adds the command under kGroup; RemoveAll drops that group as a whole, so both
 * must go on using the same group name. The layer commands are plain functions, while the other
 * rows use RunCommand instantiated on a command class, which gives the rows one parameterless
 * entry type. A new command needs its header and a row here.
 */
#include "common/commands/VrelCommonCommandTable.h"

#include "appcommon/RunCommand.h"
#include "common/base/CIniFile.h"
#include "common/commands/CArxDbgCmd.h"
#include "common/commands/CBatchRecoverCmd.h"
#include "common/commands/CBreakAtIntPointCmd.h"
#include "common/commands/CClearDictionaryCmd.h"
#include "common/commands/CConvertToPolylineCmd.h"
#include "common/commands/CDeleteXDataCmd.h"
#include "common/commands/CExTrimCmd.h"
#include "common/commands/CFilterSelectCmd.h"
#include "common/commands/CGetModelSpaceEntCountCmd.h"
#include "common/commands/CGroupEntsCmd.h"
#include "common/commands/CJoinCurveCmd.h"
#include "common/commands/CJointSelectCmd.h"
#include "common/commands/CLinetypeLibraryCmd.h"
#include "common/commands/CListQuantitiesCmd.h"
#include "common/commands/CLocateEntByHandleCmd.h"
#include "common/commands/CMorvekComLibTestCmd.h"
#include "common/commands/COffsetCurvesCmd.h"
#include "common/commands/COverlapCmd.h"
#include "common/commands/CPrintPointCoordinateCmd.h"
#include "common/commands/CRevPolylineCmd.h"
#include "common/commands/CSetEntitySingleColorCmd.h"
#include "common/commands/CStatCurvesLengthCmd.h"
#include "common/commands/CTestCmd.h"
#include "common/commands/CTestDbConnectionCmd.h"
#include "common/commands/CUnGroupEntsCmd.h"
#include "common/commands/LayerVisibilityCommands.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"

namespace {

// In registration order.
constexpr VrelCommonCommandRow kVrelCommonCommandRows[] = {
    {L"LAYERONALL", cad::cmdflag::modal, LayerOnAllCommand},
    {L"LayerOffEnts", cad::cmdflag::modal, LayerOffEntsCommand},
    {L"LayerOffOther", cad::cmdflag::modal, LayerOffOtherCommand},
    {L"SaveLayerStatus", cad::cmdflag::modal, SaveLayerStatusCommand},
    {L"LoadLayerStatus", cad::cmdflag::modal, LoadLayerStatusCommand},
    {L"Test", cad::cmdflag::modal, RunCommand<CTestCmd>},
    {L"Overlap", cad::cmdflag::modal, RunCommand<COverlapCmd>},
    {L"ExTrim", cad::cmdflag::modal, RunCommand<CExTrimCmd>},
    {L"ListQuantities", cad::cmdflag::modal, RunCommand<CListQuantitiesCmd>},
    {L"StatCurvesLength", cad::cmdflag::modal, RunCommand<CStatCurvesLengthCmd>},
    {L"FiterSelect", cad::cmdflag::modal, RunCommand<CFilterSelectCmd>},
    {L"JointSelect", cad::cmdflag::modal, RunCommand<CJointSelectCmd>},
    {L"OffsetCurves", cad::cmdflag::usePickSet, RunCommand<COffsetCurvesCmd>},
    {L"PrintPointCoordinate", cad::cmdflag::modal, RunCommand<CPrintPointCoordinateCmd>},
    {L"LinetypeLibrary", cad::cmdflag::modal, RunCommand<CLinetypeLibraryCmd>},
    {L"ttt", cad::cmdflag::modal, RunCommand<CBatchRecoverCmd>},
    {L"GroupEnts", cad::cmdflag::modal, RunCommand<CGroupEntsCmd>},
    {L"UnGroupEnts", cad::cmdflag::modal, RunCommand<CUnGroupEntsCmd>},
    {L"SetEntitySingleColor", cad::cmdflag::modal, RunCommand<CSetEntitySingleColorCmd>},
    {L"ConvertToPolyline", cad::cmdflag::modal, RunCommand<CConvertToPolylineCmd>},
    {L"JoinCurve", cad::cmdflag::modal, RunCommand<CJoinCurveCmd>},
    {L"BreakAtIntPoint", cad::cmdflag::modal, RunCommand<CBreakAtIntPointCmd>},
    {L"RevPolyline", cad::cmdflag::modal, RunCommand<CRevPolylineCmd>},
    {L"LocateEntByHandle", cad::cmdflag::modal, RunCommand<CLocateEntByHandleCmd>},
    {L"TestDbConnection", cad::cmdflag::modal, RunCommand<CTestDbConnectionCmd>},
    {L"ArxDbg", cad::cmdflag::modal, RunCommand<CArxDbgCmd>},
    {L"GetModelSpaceEntCount", cad::cmdflag::modal, RunCommand<CGetModelSpaceEntCountCmd>},
    {L"DeleteXData", cad::cmdflag::modal, RunCommand<CDeleteXDataCmd>},
    {L"ClearDictionary", cad::cmdflag::modal, RunCommand<CClearDictionaryCmd>},
    {L"tct", cad::cmdflag::modal, RunCommand<CMorvekComLibTestCmd>},
};

} // namespace

std::span<const VrelCommonCommandRow> VrelCommonCommandTable::Rows()
{
    // The span views a constexpr array with static storage, so it stays valid after the return,
    // and its length follows the table without a separate count.
    return kVrelCommonCommandRows;
}

std::wstring VrelCommonCommandTable::LocalName(const CIniFile& aliases, const std::wstring& globalName)
{
    std::wstring localName;
    // The return value decides, not whether localName is empty. For LayerOffEnts, a key
    // LayerOffEnts with the value LOE gives LOE, a key with nothing after it gives an empty
    // string, and a missing key gives LayerOffEnts.
    if (!aliases.GetValueOfKey(kAliasSection, globalName, localName))
        return globalName;
    return localName;
}

void VrelCommonCommandTable::RegisterAll(const CIniFile& aliases)
{
    auto& stack = cad::CommandStack::instance();
    // The result of addCommand is not looked at, so one refused row does not stop the loop. The
    // global name doubles as the key in the alias file: renaming a row also cuts it off from an
    // alias written for the old name.
    for (const VrelCommonCommandRow& row : Rows())
        stack.addCommand(kGroup, row.globalName, LocalName(aliases, row.globalName), row.flags, row.entry);
}

void VrelCommonCommandTable::RemoveAll()
{
    // Removal goes by group rather than by row, so it needs neither the aliases nor a record of
    // which rows were accepted. The entry functions lie in this module, so the commands have to be
    // gone before its code is unloaded.
    cad::CommandStack::instance().removeGroup(kGroup);
}
