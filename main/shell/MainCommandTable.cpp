/*
 * Holds the table of the module's commands and puts them on the host's command stack. A bound row
 * carries a lambda without captures, which converts to the plain function pointer the stack takes
 * and calls a global Run function. RegisterAll registers the first row under its fixed name, then
 * opens the alias file and works through the rest. Each row goes through Register, which leaves
 * out unbound ones, to RegisterCommand, which settles name clashes. All rows share one group, and
 * RemoveAll relies on that to take them off in a single call.
 */
#include "main/shell/MainCommandTable.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniFileBatch.h"
#include "host/base/Status.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandStack.h"

// A bound row names its entry function, which is defined (outside any
// namespace) in the folder that builds the command; binding a row is
// replacing its nullptr with MAIN_ENTRY(function), nothing else in this file.
#define MAIN_ENTRY(function)                                                                                   \
    [] {                                                                                                       \
        void function();                                                                                       \
        function();                                                                                            \
    }

// At file scope, outside any namespace: the entry functions declared in the
// rows belong to the global namespace. TEST comes first: it is registered
// before the alias file is opened.
constexpr CCommandTableRow kMainCommandRows[] = {
    {L"TEST", L"TEST", cad::cmdflag::modal, MAIN_ENTRY(RunTEST)},
    {L"QonTest", L"qnt", cad::cmdflag::modal, MAIN_ENTRY(RunQonTest)},
    {L"2dTopologyMap", L"2dtmap", cad::cmdflag::modal, MAIN_ENTRY(Run2dTopologyMap)},
    {L"3dTopologyMap", L"tmap", cad::cmdflag::session, MAIN_ENTRY(Run3dTopologyMap)},
    {L"ShowPavrixInfo", L"show", cad::cmdflag::modal, MAIN_ENTRY(RunShowPavrixInfo)},
    {L"NewProject", L"newp", cad::cmdflag::modal, MAIN_ENTRY(RunNewProject)},
    {L"LoadProject", L"loadp", cad::cmdflag::modal, MAIN_ENTRY(RunLoadProject)},
    {L"ViewProject", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunViewProject)},
    {L"SetDwgScale", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSetDwgScale)},
    {L"WeakCurrentOption", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunWeakCurrentOption)},
    {L"LabelCables", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunLabelCables)},
    {L"CheckIntPoint", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunCheckIntPoint)},
    {L"CalculateLinkCable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunCalculateLinkCable)},
    {L"ListDeviceTypes", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunListDeviceTypes)},
    {L"ListWcQuantities", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunListWcQuantities)},
    {L"UpdateGCSLB", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunUpdateGCSLB)},
    {L"DeviceLegendTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunDeviceLegendTable)},
    {L"UpdateDeviceLegendTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunUpdateDeviceLegendTable)},
    {L"Sbclb", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSbclb)},
    {L"DingEList", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunDingEList)},
    {L"MergeTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunMergeTable)},
    {L"MultiDwgMergeTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunMultiDwgMergeTable)},
    {L"SplitTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSplitTable)},
    {L"ImportTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunImportTable)},
    {L"ExportTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunExportTable)},
    {L"ExtractTextTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunExtractTextTable)},
    {L"UnitTransform", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunUnitTransform)},
    {L"FASSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunFASSystemDrawing)},
    {L"FasMkDeviceDiDoConfig", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunFasMkDeviceDiDoConfig)},
    {L"FasMkxPXJHB", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunFasMkxPXJHB)},
    {L"FASMKXPXJHT", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunFASMKXPXJHT)},
    {L"FASJKSBFPB", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunFASJKSBFPB)},
    {L"BASSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBASSystemDrawing)},
    {L"BasMkxJhpxt", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBasMkxJhpxt)},
    {L"BasExportToExcel", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBasExportToExcel)},
    {L"BASDeviceInterfaceSTAT", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBASDeviceInterfaceSTAT)},
    {L"BasMkxPeiZhi", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBasMkxPeiZhi)},
    {L"BasMkxPXJHB", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBasMkxPXJHB)},
    {L"BasMkxJHPXB", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBasMkxJHPXB)},
    {L"BASMkxConfigTable", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBASMkxConfigTable)},
    {L"DefineUserNode", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunDefineUserNode)},
    {L"PlaneToSystem", L"aaa", cad::cmdflag::modal, MAIN_ENTRY(RunPlaneToSystem)},
    {L"CheckCapacity", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunCheckCapacity)},
    {L"SubwayPDSSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSubwayPDSSystemDrawing)},
    {L"RailwayPDSSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunRailwayPDSSystemDrawing)},
    {L"GongWuZhuanYongDiangHuaSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunGongWuZhuanYongDiangHuaSystemDrawing)},
    {L"SubwayGuangBoSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSubwayGuangBoSystemDrawing)},
    {L"RailwayGuangBoSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunRailwayGuangBoSystemDrawing)},
    {L"ShiPinJianKongSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunShiPinJianKongSystemDrawing)},
    {L"SPJKSubwaySystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSPJKSubwaySystemDrawing)},
    {L"ZongHeXianShiSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunZongHeXianShiSystemDrawing)},
    {L"ZHXSSubwaySystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunZHXSSubwaySystemDrawing)},
    {L"PiaoWuSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunPiaoWuSystemDrawing)},
    {L"DiTieShiZhongSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunDiTieShiZhongSystemDrawing)},
    {L"GuoTieShiZhongSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunGuoTieShiZhongSystemDrawing)},
    {L"RailwayMenJinSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunRailwayMenJinSystemDrawing)},
    {L"RailwayRuQinBaoJingSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunRailwayRuQinBaoJingSystemDrawing)},
    {L"GuoTieChaXunSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunGuoTieChaXunSystemDrawing)},
    {L"GuoTieQiuZhuSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunGuoTieQiuZhuSystemDrawing)},
    {L"SubwayMenJinSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSubwayMenJinSystemDrawing)},
    {L"SubwayAFCWLSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSubwayAFCWLSystemDrawing)},
    {L"SubwayAFCGDSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSubwayAFCGDSystemDrawing)},
    {L"SysDwgTemplateManage", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSysDwgTemplateManage)},
    {L"InsertSysDwgTemplate", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunInsertSysDwgTemplate)},
    {L"PosDevBetweenPlaneSystemGraph", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunPosDevBetweenPlaneSystemGraph)},
    {L"StandardSystemDrawing", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunStandardSystemDrawing)},
    {L"CheckBasDeviceLink", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunCheckBasDeviceLink)},
    {L"DZMKConfig", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunDZMKConfig)},
    {L"SaveAsCommonDwg", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunSaveAsCommonDwg)},
    {L"AboutWeakCurrent", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunAboutWeakCurrent)},
    {L"ExportToBxf", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunExportToBxf)},
    {L"BIMOutput", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunBIMOutput)},
    {L"WemTest", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunWemTest)},
    {L"wcttt", nullptr, cad::cmdflag::modal, MAIN_ENTRY(RunWcttt)},
};

// The span views the constant array itself, so nothing is copied and it stays valid for as long as
// the module is loaded. Its length comes from the array, so a new row is registered without any
// count to change. RegisterAll counts on at least one row, as it takes the front one separately.
std::span<const CCommandTableRow> MainCommandTable::Rows()
{
    return kMainCommandRows;
}

// Registers one row under the local name the caller has worked out. A row whose entry is null is
// passed over in silence, so a command can stand in the table before its function exists, and its
// names stay free on the stack meanwhile.
void MainCommandTable::Register(const CCommandTableRow& row, const std::wstring& localName)
{
    // A lambda from MAIN_ENTRY never converts to a null pointer, so this test leaves out just the
    // rows written with nullptr.
    if (row.entry)
        RegisterCommand(kGroup, row.globalName, localName, row.flags, row.entry);
}

// Adds one command, if need be under a second choice of local name. The group is a parameter here,
// while Register passes kGroup for every row of the table.
void MainCommandTable::RegisterCommand(const std::wstring& group, const std::wstring& globalName,
                                       const std::wstring& localName, int flags, void (*entry)())
{
    auto& stack = cad::CommandStack::instance();
    // A duplicate is taken as a clash over the local name, and the command is added again with its
    // global name in both places, so that it can still be typed. If qnt is already taken, for
    // instance, QonTest is added as QonTest with the local name QonTest. Any other status is
    // accepted as it is, with no second try.
    if (stack.addCommand(group, globalName, localName, flags, entry) == cad::Status::duplicateKey)
        stack.addCommand(group, globalName, globalName, flags, entry);
}

// Registers in table order, which decides clashes: of two rows asking for the same local name, the
// earlier gets it and the later falls back to its global name. Moving rows can therefore change
// what a short name starts.
void MainCommandTable::RegisterAll(const std::wstring& aliasFile)
{
    const auto rows = Rows();
    // The first row's fixed name is used directly and becomes a std::wstring, which must not be
    // built from a null pointer. TEST has such a name, but many other rows hold nullptr there, so
    // none of those may be moved to the front.
    Register(rows.front(), rows.front().fixedLocalName);
    // The batch object declared after this one is not named again, yet it is needed: it works
    // through its lifetime and has to stay in scope until the loop is done. Without it the aliases
    // would no longer come from a single reading.
    const CIniFile aliases(aliasFile);
    // Every command's alias from one reading of the file.
    const CIniFileBatch aliasText(aliasFile);
    // Starts at the second row, since the first is registered above and would otherwise be added
    // twice. LocalName gets the open file, the section and the function that reads an alias, and
    // settles the name for rows with a fixed local name, such as 2dtmap, and for rows without one.
    for (const CCommandTableRow& row : rows.subspan(1))
        Register(row, row.LocalName(aliases, kAliasSection, &ReadCommandAlias));
}

void MainCommandTable::RemoveAll()
{
    // Removing by group needs no walk through the table and also covers commands that fell back to
    // their global name. A command registered through RegisterCommand under another group would
    // stay on the stack.
    cad::CommandStack::instance().removeGroup(kGroup);
}
