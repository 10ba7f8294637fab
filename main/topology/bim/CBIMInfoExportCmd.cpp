/*
 * Runs the BIM export as a command: opens the database, writes the placeholders, asks for the
 * scope, writes the entities and then reports. The print helpers read the finished summary and the
 * row record and change neither. Details come first and the verdict last: PrintClosing either says
 * the export is done or gathers what was left undone into one line and one reported refusal.
 */
#include "main/topology/bim/CBIMInfoExportCmd.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimExport.h"
#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDeviceLink.h"

#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CFilesWithDrawing.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "entities/device/CRoomJiGui.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Refusals.h"

#include <algorithm>

namespace {

// The keys of a table's rows as the command line names them: a key of
// several columns with "/" between them.
std::wstring KeyList(const std::vector<std::wstring>& keys)
{
    // Key columns are joined by tabs inside a key, so a key of 12, tab, 3 is shown as 12/3, while
    // separate keys are parted by a comma.
    std::wstring list;
    for (const std::wstring& key : keys) {
        std::wstring shown = key;
        std::replace(shown.begin(), shown.end(), L'\t', L'/');
        list += (list.empty() ? L"" : L", ") + shown;
    }
    return list;
}

// The rows of this drawing given a position, and those without one.
void PrintPositions(const CBimDrawingRows& rows, bool bAxisGridMissing)
{
    // The three messages are independent: an export may fill in some positions and still list rows
    // without one.
    if (rows.FilledCount() > 0)
        cad::printToCommandLine(cad::format(L"\n%d行补上了此前没有的位置.", rows.FilledCount()));
    if (bAxisGridMissing)
        cad::printToCommandLine(L"\n当前图形中没有轴网, 行的位置为空: 先用ExtractAxisGrid提取轴网, 再次导出时补上位置.");
    for (const auto& [table, keys] : rows.RowsWithoutPosition())
        cad::printToCommandLine(cad::format(L"\n表%s中%d行没有位置(不在任何轴网内): %s", table.c_str(),
                                            static_cast<int>(keys.size()), KeyList(keys).c_str()));
}

// Rows whose keys another drawing's rows hold, or rows this drawing wrote
// for changes given up since, and a record of the rows that could not be
// read or kept.
void PrintRowsNotWritten(const CBimDrawingRows& rows, const CBimExportSummary& summary)
{
    for (const auto& [table, keys] : rows.ForeignRows())
        cad::printToCommandLine(
            cad::format(L"\n表%s中%d行未写入: 其键已是另一图形写入的行(键是对象的句柄, 另一图形的对象可有相同的句柄): %s",
                        table.c_str(), static_cast<int>(keys.size()), KeyList(keys).c_str()));
    for (const auto& [table, keys] : rows.GivenUpRows())
        cad::printToCommandLine(cad::format(
            L"\n表%s中%d行未写入: 其键已是本图形为随后放弃的修改写入的行(那些修改没有保存, 新对象取了它们的句柄; 行仍在数据库中): %s",
            table.c_str(), static_cast<int>(keys.size()), KeyList(keys).c_str()));
    // Empty when the drawing has no file of this kind; the noFile message below therefore does
    // without the path.
    const std::wstring record =
        CFilesWithDrawing::FileOf(CBimDrawingRows::Files(), CDocumentUtil::GetCurFileName()).value_or(L"");
    switch (summary.rowsRecord) {
    case CBimExportSummary::RowsRecord::refused:
        cad::printToCommandLine(cad::format(
            L"\n%s不是可读的BIM导出记录, 未使用也未替换: 数据库中已有的行都视为另一图形的行, 本次写入的行没有记下.",
            record.c_str()));
        cad::Refusals::report(L"BIMOutput: the rows written were not recorded: " + record + L" is no record of rows");
        break;
    case CBimExportSummary::RowsRecord::noFile:
        // This outcome is only printed, while refused and unwritten are also reported as refusals.
        cad::printToCommandLine(cad::format(
            L"\n当前图形尚未保存到文件, 本次写入的%d行没有记下: 再次导出时它们将视为另一图形的行.", rows.WrittenCount()));
        break;
    case CBimExportSummary::RowsRecord::unwritten:
        cad::printToCommandLine(cad::format(
            L"\n无法写入%s(%s), 本次写入的%d行没有记下: 再次导出时它们将视为另一图形的行.", record.c_str(),
            summary.rowsRecordWhy.c_str(), rows.WrittenCount()));
        cad::Refusals::report(L"BIMOutput: the rows written were not recorded: cannot write " + record);
        break;
    // Nothing to tell for these outcomes. They are listed by name instead of under a default, so a
    // new outcome has to be placed here deliberately.
    case CBimExportSummary::RowsRecord::heldBack:
    case CBimExportSummary::RowsRecord::kept:
    case CBimExportSummary::RowsRecord::unchanged:
        break;
    }
}

// The closing line: done, or each part of what was asked that was not done
// (which also fails a run nobody watches).
void PrintClosing(const CBimExportSummary& summary, const CBimDrawingRows& rows)
{
    const int nForeignRows = rows.ForeignCount();
    const int nGivenUpRows = rows.GivenUpCount();
    std::wstring strNotDone;
    std::wstring strReason;
    // Builds two texts side by side: the user's line and the reason for the refusal. Each part of
    // the user's line keeps its leading comma because it is appended to an opening phrase; reasons
    // are parted by semicolons only from the second on. With 2 failed statements and 3 unwritten
    // rows the line ends in ", 2条语句执行失败, 3行未写入.".
    const auto notDone = [&](const std::wstring& strPart, const std::wstring& strWhy) {
        strNotDone += L", " + strPart;
        strReason += (strReason.empty() ? L"" : L"; ") + strWhy;
    };
    if (summary.failedStatements > 0)
        notDone(cad::format(L"%d条语句执行失败", summary.failedStatements),
                cad::format(L"%d statements failed", summary.failedStatements));
    // Both sorts of unwritten rows make one part: 3 foreign and 2 given-up rows show as 5 to the
    // user, while the reason also gives the 3 and the 2.
    if (nForeignRows + nGivenUpRows > 0)
        notDone(cad::format(L"%d行未写入", nForeignRows + nGivenUpRows),
                cad::format(L"%d rows not written, their keys hold rows of another drawing (%d) or rows written for "
                            L"changes given up (%d)",
                            nForeignRows + nGivenUpRows, nForeignRows, nGivenUpRows));
    if (summary.linksLeftOut > 0)
        notDone(cad::format(L"%d个连接的线缆未写入", summary.linksLeftOut),
                cad::format(L"the cables of %d links not written, no routes file could be loaded", summary.linksLeftOut));
    // Empty means none of the three counts was above zero. Rows without a position and a record
    // that was not kept do not count here; they have messages of their own.
    if (strNotDone.empty()) {
        cad::printToCommandLine(L"\n完成BIM信息导出.");
        return;
    }
    cad::printToCommandLine(L"\nBIM信息导出未完成" + strNotDone + L".");
    cad::Refusals::report(L"BIMOutput: BIM信息导出未完成: " + strReason);
}

} // namespace

CBIMInfoExportCmd::CBIMInfoExportCmd() = default;

CBIMInfoExportCmd::~CBIMInfoExportCmd() = default;

void CBIMInfoExportCmd::Execute()
{
    // One attempt before anything else: an unreachable server is reported
    // once instead of by every statement.
    CBimConnection connection;
    if (!connection.IsOpen()) {
        cad::Refusals::report(L"BIMOutput: 没有导出任何BIM信息: the BIM database cannot be opened");
        return;
    }
    // The export calls these back while it works, so their lines appear ahead of the summary
    // messages printed at the end.
    CBimExport::Notes notes;
    notes.cabinetListed = [](const CRoomJiGui& cabinet) {
        cad::printToCommandLine(cad::format(L"\n机柜名称%s, 机柜id %d", cabinet.name.c_str(), cabinet.sequence));
    };
    notes.unreachable = [](const CDeviceLink& link) {
        cad::printToCommandLine(cad::format(L"\n从设备编号%s设备编号%s的连接没有有效路径可达.",
                                            link.parentDeviceIdentity.GetDevice().GetNumber().c_str(),
                                            link.childDeviceIdentity.GetDevice().GetNumber().c_str()));
    };
    CBimExport bimExport(connection, std::move(notes));
    // Comes before the scope question, so a user who cancels the prompt leaves the command with
    // this step already carried out.
    bimExport.WritePlaceholders();
    cad::ObjectIdArray ids;
    if (!AskScope(ids))
        return;
    // The same ids are passed twice: as the scope itself and as the station model read from it.
    const CBimExportSummary summary = bimExport.WriteEntities(ids, CStationModel::ReadEntities(ids));
    // The command goes on after this message, since rows that need no routes may have been
    // written; links left out are counted in the closing line.
    if (summary.topologyMissing)
        cad::printToCommandLine(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.");
    const CBimDrawingRows& rows = bimExport.DrawingRows();
    PrintPositions(rows, summary.axisGridMissing);
    PrintRowsNotWritten(rows, summary);
    PrintClosing(summary, rows);
}

// Returns false when the user gives no scope, on which Execute stops without writing entities.
bool CBIMInfoExportCmd::AskScope(cad::ObjectIdArray& ids) const
{
    int nScope = 0;
    if (!CGetInputUtil::GetKeyword(L"\n选择范围进行BIM导出[全图(A)/选择范围内(S)]", L"A S", L"A", 0, nScope))
        return false;
    // nScope is the place of the chosen keyword in the list "A S": 0 takes the whole drawing, and
    // S goes on to the selection prompt, whose outcome is returned as it is.
    if (nScope == 0) {
        ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, nullptr);
        return true;
    }
    return CSelectUtil::PromptSelectEnts(L"\n请选择待导出的范围", ids);
}
