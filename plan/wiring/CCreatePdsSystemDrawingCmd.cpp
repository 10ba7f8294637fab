/*
 * Draws the cabling diagram from the table the dialog returns. DrawSystem walks the lists by frame
 * floor and carries the band position, padding and row number from one list to the next, so bands
 * stack upwards in the order the rows arrive. For each list the blocks come first, then terminals,
 * wires and formulas, because those need the frame's extents and the rows' block references. When
 * a list's frame was not placed, the null id makes the later steps draw and write nothing.
 */
#include "plan/wiring/CCreatePdsSystemDrawingCmd.h"

#include "plan/wiring/CCreatePdsSystemDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CCalculateExpresstionUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CCircleUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/geometry/Extents3d.h"
#include "host/ui/ResourceScope.h"
#include "plan/shell/PlanCommandEntry.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>

namespace {

constexpr double kPdsBandPad = 20.0;
constexpr double kPdsTerminalStep = 5.0;
constexpr double kPdsTerminalRadius = 1.0;
constexpr double kPdsWireOffset = 12.0;
constexpr double kPdsFloorLineLength = 500.0;
constexpr double kPdsTextHeight = 3.5;
constexpr int kPdsFloorLineColor = 33;
constexpr int kPdsTextColor = 41;
const wchar_t* const kPdsFrameBlockName = L"配线架";
const wchar_t* const kPdsParamPrefix = L"PARAM_";
const wchar_t* const kPdsFormulaPrefix = L"FORMULA_";

// A single-line text on layer "0" in the drawing's current style, in the
// diagram's text colour.
void AddPdsText(const cad::Point3d& pt, const std::wstring& text)
{
    const cad::ObjectId id =
        CTextUtil::Add(pt, text.c_str(), kPdsTextHeight, 1.0, cad::workingDatabase()->textstyle(), 0.0, L"0", nullptr);
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    if (entity)
        entity->setColorIndex(kPdsTextColor);
}

// False both when the entity does not open and when it has no extents, so callers need a single
// check.
bool PdsExtentsOf(cad::ObjectId id, cad::Extents3d& extents)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && entity->getGeomExtents(extents) == cad::Status::ok;
}

// The definition of that name, loaded from the file when the drawing
// lacks it.
cad::ObjectId PdsBlockDefinition(const std::wstring& name, const std::wstring& file)
{
    return CBlockUtil::InsertDwgBlockDef(file, name, false, cad::workingDatabase());
}

// The symbol's own size decides: attribute definitions (the outlets' port
// counts stand beside the symbol) do not count.
double PdsDeviceScale(cad::ObjectId blockDefId)
{
    cad::Extents3d extents;
    cad::ObjectGuard<cad::BlockTableRecord> block(blockDefId, cad::OpenMode::forRead);
    // A definition that does not open yields an empty list, which leaves the extents empty and the
    // scale at 1.
    for (const cad::ObjectId& id : block ? block->entityIds() : cad::ObjectIdArray()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d own;
        if (entity && !cad::AttributeDefinition::cast(entity.object()) &&
            entity->getGeomExtents(own) == cad::Status::ok)
            extents.addExt(own);
    }
    if (extents.isEmpty())
        return 1.0;
    const double side = std::max(extents.maxPoint().x - extents.minPoint().x,
                                 extents.maxPoint().y - extents.minPoint().y);
    // A symbol of 4 by 2.5 gets 10 / 4 = 2.5. The threshold avoids dividing by a size of
    // practically zero.
    return side > 1e-9 ? CCreatePdsSystemDrawingCmd::kDeviceBlockSize / side : 1.0;
}

void PostPdsWire(double rightX, double terminalY, double jogX, const cad::Point3d& devicePoint)
{
    // Right from the terminal to the jog, up or down to the device's height, then right to the
    // device's insertion point.
    CPolylineUtil::Add(cad::Point2dArray{{rightX, terminalY}, {jogX, terminalY}, {jogX, devicePoint.y},
                                         {devicePoint.x, devicePoint.y}},
                       0.0);
}

// The totals of the PARAM_ attributes of the drawn rows' blocks.
std::map<std::wstring, double> PdsParamTotals(const std::vector<CPdsSystemRow>& rows)
{
    // Keyed by the tag without its prefix, the name under which formulas refer to the total.
    std::map<std::wstring, double> totals;
    for (const CPdsSystemRow& row : rows) {
        cad::ObjectGuard<cad::BlockReference> block(row.blockRefId, cad::OpenMode::forRead);
        if (!block)
            continue;
        std::vector<std::wstring> tags;
        CBlockUtil::GetBlcokAttributeTexts(block.object(), tags);
        for (const std::wstring& tag : tags) {
            if (!CStringUtil::StartWith(tag, kPdsParamPrefix))
                continue;
            std::wstring text;
            CBlockUtil::GetAttributeValue(block.object(), tag, text);
            // A value of 2 on a row counting 12 devices adds 24; a second row with 1 and 6 brings
            // the total to 30. Text that does not start with a number adds 0.
            totals[tag.substr(std::wcslen(kPdsParamPrefix))] +=
                static_cast<double>(std::wcstol(text.c_str(), nullptr, 10)) * row.deviceCount;
        }
    }
    return totals;
}

} // namespace

void RunCreatePdsSystemDrawing() { RunPlanCommand<CCreatePdsSystemDrawingCmd>(); }

CCreatePdsSystemDrawingCmd::CCreatePdsSystemDrawingCmd() = default;

CCreatePdsSystemDrawingCmd::~CCreatePdsSystemDrawingCmd() = default;

void CCreatePdsSystemDrawingCmd::Execute()
{
    CPdsSystemInput input;
    {
        // The inner scope ends the dialog and the resource switch before the point prompt, so the
        // result is copied out first.
        const cad::ResourceScope resources(cad::thisModuleResources());
        CCreatePdsSystemDlg dlg;
        if (dlg.doModal() != cad::Dialog::kOk)
            return;
        input = dlg.GetResult();
    }
    // OK on a grid with only its header gives an empty table, and the user is not asked for a
    // point.
    if (input.Table.empty())
        return;
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n选择插入点:", ptInsert))
        return;
    DrawSystem(input.Table, ptInsert, input.LoopInterval, input.FeederLength);
}

void CCreatePdsSystemDrawingCmd::DrawSystem(CPdsFrameTable& table, const cad::Point3d& ptInsert,
                                            double dLoopInterval, double dFeederLength)
{
    double pad = kPdsBandPad;
    // Devices stand one feeder length left of the picked point and frames one further: with a pick
    // at x = 1000 and a length of 160, devices are at 840 and frames at 680.
    cad::Point3d band(ptInsert.x - dFeederLength, ptInsert.y, ptInsert.z);
    std::wstring currentFloor;
    int rowInBand = 0;
    for (auto& [frameFloor, rows] : table) {
        cad::ObjectId frameId;
        std::vector<CPdsSystemRow> drawn;
        for (CPdsSystemRow& row : rows) {
            bool firstOfBand = false;
            if (row.deviceFloor != currentFloor) {
                // Moves up by the height of the band just finished: 3 rows at interval 30 with
                // padding 20 give 2 * 30 + 40 = 100. This must use the old row number and padding,
                // so both are reset only afterwards. The first band has nothing below it.
                if (!currentFloor.empty())
                    band.y += (rowInBand - 1) * dLoopInterval + 2 * pad;
                currentFloor = row.deviceFloor;
                rowInBand = 1;
                firstOfBand = true;
                DrawFloorLine(band, row.deviceFloor + L"F");
                pad = kPdsBandPad;
            } else {
                ++rowInBand;
            }
            // The frame goes in when the band of its own floor opens, before that band's first
            // device, because its height changes the padding the devices use.
            if (firstOfBand && row.deviceFloor == row.frameFloor) {
                double height = 0.0;
                frameId = InsertFrameBlock(cad::Point3d(band.x - dFeederLength, band.y + pad, 0.0), height);
                // A frame 60 high on a floor with 3 rows adds 30 / 3 = 10, so devices start 30
                // above the floor line instead of 20. The frame itself keeps the smaller padding.
                pad += height * 0.5 / CountFrameFloorRows(frameFloor, rows);
            }
            const cad::Point3d devicePoint(band.x, band.y + pad + (rowInBand - 1) * dLoopInterval, 0.0);
            // The reference must be stored before the row is copied into drawn, since wires and
            // formulas work from the copies.
            row.blockRefId = InsertDeviceBlock(devicePoint, row);
            drawn.push_back(row);
        }
        double rightX = 0.0;
        const std::vector<double> heights =
            DrawTerminals(frameId, kPdsTerminalStep, static_cast<int>(drawn.size()), rightX);
        DrawWires(heights, CollectBlockIds(drawn), rightX, kPdsTerminalStep);
        UpdateFrameFormulas(frameId, drawn);
    }
    // Closes the last band with a line along its top, because the loop draws a line only where a
    // band begins.
    band.y += (rowInBand - 1) * dLoopInterval + 2 * pad;
    DrawFloorLine(band, L"");
}

void CCreatePdsSystemDrawingCmd::DrawFloorLine(const cad::Point3d& pt, const std::wstring& label)
{
    // The line runs 425 units left and 75 right of the device column, and the label starts 5 units
    // before its right end.
    auto* line = new cad::Line(cad::Point3d(pt.x - 0.85 * kPdsFloorLineLength, pt.y, pt.z),
                               cad::Point3d(pt.x + 0.15 * kPdsFloorLineLength, pt.y, pt.z));
    // The colour is set before the line is handed over; the pointer is not used after that.
    line->setColorIndex(kPdsFloorLineColor);
    CDwgDatabaseUtil::PostToModelSpace(line);
    AddPdsText(cad::Point3d(pt.x + 0.15 * kPdsFloorLineLength - 5.0, pt.y + 0.5, pt.z), label);
}

cad::ObjectId CCreatePdsSystemDrawingCmd::InsertFrameBlock(const cad::Point3d& pt, double& dHeight)
{
    // Set first so that a failed load reports height 0, which leaves the band's padding unchanged.
    dHeight = 0.0;
    const cad::ObjectId definition =
        PdsBlockDefinition(kPdsFrameBlockName, CAppDirectoryUtility::GetBlockDirectory() + L"DistributeFrame\\1.dwg");
    if (definition.isNull())
        return {};
    const cad::ObjectId frameId = CBlockUtil::InsertBlockRefWithAttribute(definition, pt, 1.0, 0.0);
    cad::Extents3d extents;
    if (PdsExtentsOf(frameId, extents))
        dHeight = std::abs(extents.maxPoint().y - extents.minPoint().y);
    return frameId;
}

cad::ObjectId CCreatePdsSystemDrawingCmd::InsertDeviceBlock(const cad::Point3d& pt, const CPdsSystemRow& row)
{
    const std::wstring id = std::to_wstring(row.deviceId);
    // The name joins device name and id, so two devices with the same name do not share a
    // definition. The file is found by id alone.
    const cad::ObjectId definition = PdsBlockDefinition(
        row.deviceName + L"_" + id, CAppDirectoryUtility::GetBlockDirectory() + L"Device\\" + id + L".dwg");
    if (definition.isNull())
        return {};
    // Inserted with attributes because PdsParamTotals later reads the PARAM_ values from this
    // reference.
    const cad::ObjectId blockId =
        CBlockUtil::InsertBlockRefWithAttribute(definition, pt, PdsDeviceScale(definition), 0.0);
    // The insertion point need not be the middle of the symbol, so the count is placed from the
    // centre of the extents.
    const cad::Point2d centre = GetBlockCenter(blockId);
    AddPdsText(cad::Point3d(centre.x + 15.0, centre.y - 0.5 * kPdsTextHeight, 0.0), std::to_wstring(row.deviceCount));
    return blockId;
}

cad::Point2d CCreatePdsSystemDrawingCmd::GetBlockCenter(cad::ObjectId id)
{
    cad::Extents3d extents;
    if (!PdsExtentsOf(id, extents))
        return {};
    return {(extents.minPoint().x + extents.maxPoint().x) / 2, (extents.minPoint().y + extents.maxPoint().y) / 2};
}

int CCreatePdsSystemDrawingCmd::CountFrameFloorRows(const std::wstring& floor, const std::vector<CPdsSystemRow>& rows)
{
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [&floor](const CPdsSystemRow& row) { return row.deviceFloor == floor; }));
}

std::vector<double> CCreatePdsSystemDrawingCmd::DrawTerminals(cad::ObjectId frameId, double dStep, int nCount,
                                                              double& dRightX)
{
    cad::Extents3d extents;
    if (!PdsExtentsOf(frameId, extents))
        return {};
    const double mid = (extents.minPoint().y + extents.maxPoint().y) / 2;
    dRightX = extents.maxPoint().x;
    std::vector<double> heights;
    // n heights step apart centred on the middle: from the lowest up.
    for (int i = 0; i < nCount; ++i)
        heights.push_back(mid + dStep * (i - (nCount - 1) / 2.0));
    for (double y : heights)
        CCircleUtil::Add(cad::Point3d(dRightX, y, 0.0), kPdsTerminalRadius);
    return heights;
}

cad::ObjectIdArray CCreatePdsSystemDrawingCmd::CollectBlockIds(const std::vector<CPdsSystemRow>& rows)
{
    cad::ObjectIdArray ids;
    for (const CPdsSystemRow& row : rows)
        ids.push_back(row.blockRefId);
    // DrawWires pairs blocks with terminals by index, so the ids must run upwards as the terminal
    // heights do.
    if (!ids.empty())
        CBlockUtil::Sort(ids, false, true, true);
    return ids;
}

void CCreatePdsSystemDrawingCmd::DrawWires(const std::vector<double>& heights, const cad::ObjectIdArray& ids,
                                           double dRightX, double dStep)
{
    // Also covers a frame that was not placed: it has no terminals, so the rows stay without
    // wires.
    if (heights.size() != ids.size())
        return;
    const int count = static_cast<int>(ids.size());
    // Devices below their terminal from the bottom up, those at or above it
    // from the top down, each set with its own jogs: no wire crosses another.
    double jogX = dRightX + kPdsWireOffset;
    // Terminals at 95 and 100 lead to devices at 50 and 80. The lower wire turns first; if it
    // turned further out, its run at 95 would cut the other wire's drop from 100 to 80.
    for (int k = 0; k < count; ++k) {
        const cad::Point3d devicePoint = CBlockUtil::GetInsertPoint(ids[k]);
        if (CMathUtil::IsLessOrEqual(heights[k], devicePoint.y))
            break;
        // The step is added before use, so the first jog lies 12 + 5 = 17 units right of the
        // frame.
        jogX += dStep;
        PostPdsWire(dRightX, heights[k], jogX, devicePoint);
    }
    // Starting again at the same offset is possible because these wires rise from their terminals,
    // while the first set drops.
    jogX = dRightX + kPdsWireOffset;
    for (int k = count - 1; k >= 0; --k) {
        const cad::Point3d devicePoint = CBlockUtil::GetInsertPoint(ids[k]);
        if (!CMathUtil::IsLessOrEqual(heights[k], devicePoint.y))
            break;
        jogX += dStep;
        PostPdsWire(dRightX, heights[k], jogX, devicePoint);
    }
}

void CCreatePdsSystemDrawingCmd::UpdateFrameFormulas(cad::ObjectId frameId, const std::vector<CPdsSystemRow>& rows)
{
    cad::ObjectGuard<cad::BlockReference> frame(frameId, cad::OpenMode::forWrite);
    if (!frame)
        return;
    // Read from the placed device blocks, so this step has to follow their insertion.
    const std::map<std::wstring, double> totals = PdsParamTotals(rows);
    std::vector<std::wstring> tags;
    CBlockUtil::GetBlcokAttributeTexts(frame.object(), tags);
    for (const std::wstring& tag : tags) {
        if (!CStringUtil::StartWith(tag, kPdsFormulaPrefix))
            continue;
        std::wstring formula;
        CBlockUtil::GetAttributeValue(frame.object(), tag, formula);
        // The result goes to the attribute named by the rest of the tag: FORMULA_A is evaluated
        // and written to A.
        const std::wstring target = tag.substr(std::wcslen(kPdsFormulaPrefix));
        double value = 0.0;
        if (!CCalculateExpresstionUtil::Evaluate(formula, totals, value)) {
            CRefusalUtil::Print(
                cad::format(L"\n配线架属性%s的公式\"%s\"无法计算, 属性值未修改.", target.c_str(), formula.c_str()),
                L"the frame's attribute " + target + L" was not set: its formula " + formula + L" cannot be computed");
            // One failed formula does not stop the others.
            continue;
        }
        CBlockUtil::SetBlockRefAttribute(frame.object(), target, CConvertUtil::ToString(value, 0, false));
    }
}

std::unique_ptr<char[]> CCreatePdsSystemDrawingCmd::ToAnsi(const std::wstring& text)
{
    return CCalculateExpresstionUtil::ToAnsiString(text);
}
