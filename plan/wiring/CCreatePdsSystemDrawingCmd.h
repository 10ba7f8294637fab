#pragma once

#include "plan/wiring/CPdsSystemRow.h"

#include "appcommon/CCommand.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <string>
#include <vector>

// CreatePdsSystemDrawing: the structured-cabling system diagram from the
// table of dialog 279. One band per device floor from the bottom up, each
// opened by a floor line and its label; the rows' device blocks in one
// column, one loop interval apart, each with its count; the frame of a
// floor in the band of that floor, one feeder length left of the column,
// with a terminal per row it serves and an orthogonal wire from each
// terminal to its device block.
class CCreatePdsSystemDrawingCmd : public CCommand {
public:
    // The larger side of a device block in the diagram, in drawing units.
    static constexpr double kDeviceBlockSize = 10.0;

    CCreatePdsSystemDrawingCmd();
    ~CCreatePdsSystemDrawingCmd() override;
    void Execute() override;

    // Draws every list; the rows take their block references.
    static void DrawSystem(CPdsFrameTable& table, const cad::Point3d& ptInsert, double dLoopInterval,
                           double dFeederLength);
    static void DrawFloorLine(const cad::Point3d& pt, const std::wstring& label);
    // The frame reference and its height (0 when it could not be placed).
    static cad::ObjectId InsertFrameBlock(const cad::Point3d& pt, double& dHeight);
    // The row's device block, scaled to kDeviceBlockSize, and its count
    // beside it; the null id when the block could not be loaded.
    static cad::ObjectId InsertDeviceBlock(const cad::Point3d& pt, const CPdsSystemRow& row);
    // The centre of the entity's extents; (0,0) when it does not open.
    static cad::Point2d GetBlockCenter(cad::ObjectId id);
    static int CountFrameFloorRows(const std::wstring& floor, const std::vector<CPdsSystemRow>& rows);
    // Count circles on the frame's right edge, step apart and centred on
    // its middle; their heights ascending, none when the frame does not
    // open.
    static std::vector<double> DrawTerminals(cad::ObjectId frameId, double dStep, int nCount, double& dRightX);
    // The rows' block references from the bottom up.
    static cad::ObjectIdArray CollectBlockIds(const std::vector<CPdsSystemRow>& rows);
    // Nothing when terminals and blocks differ in number.
    static void DrawWires(const std::vector<double>& heights, const cad::ObjectIdArray& ids, double dRightX,
                          double dStep);
    // The frame's totals of the rows' PARAM_ attributes (value x count) and
    // its FORMULA_ attributes evaluated with them into their result
    // attributes; a formula that fails leaves its result as it was and is
    // named on the command line.
    static void UpdateFrameFormulas(cad::ObjectId frameId, const std::vector<CPdsSystemRow>& rows);
    // The text in the system's ANSI code page (GBK), zero-terminated, as
    // the formula evaluator reads names and formulas.
    static std::unique_ptr<char[]> ToAnsi(const std::wstring& text);
};
