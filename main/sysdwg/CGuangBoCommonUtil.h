#pragma once

#include "appcommon/projectdb/CDevice.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <string>
#include <vector>

class CDrawingPen;
class CEntitySpatialIndex;
class CGuangBoDeviceGroup;
class CGuangBoDeviceRoom;
class CGuangBoLoop;
class CStationModel;
class CSysDwgLineTarget;
class CTemplateDrawing;
class CTopologyMap;
namespace cad {
class BlockReference;
}

// The broadcast system drawing of one run: the output controller (1501)
// with its loops and directly linked devices, checked and loaded with their
// cables, route lengths and speaker power, then drawn in one of two ways:
// the room-group drawing (a controller rectangle, one block per group of
// equal devices in one room) or the rows drawing (the cabinet background,
// one block per device, rows wrapping after a given count). Everything goes
// on the layer "广播系统图" in the style "弱电文字", drawn into a pen.
class CGuangBoCommonUtil {
public:
    static constexpr int kControllerType = 1501;

    // Both drawn from the station model, which stays the caller's and must
    // outlive the generator.
    // The rows drawing: row height 1000.
    CGuangBoCommonUtil(const CStationModel& model, int nDrawingScale, int nDevicesPerRow);
    // The room-group drawing: row height 2000.
    CGuangBoCommonUtil(const CStationModel& model, int nDrawingScale);
    virtual ~CGuangBoCommonUtil();

    // Asks for the insertion point, then sets up the drawing for the model's
    // devices; false, nothing changed, when the point is cancelled.
    bool PrepareDrawing(cad::Point3d& ptInsert);
    // The same, then the cabinet background file of the block folder; false
    // with a message box when it is missing.
    bool PrepareCabinetDrawing(cad::Point3d& ptInsert, std::wstring& strBackgroundFile);
    // Text style, layer and the device size unit (the largest block of the
    // broadcast devices 1502 to 1507 at the drawing scale).
    void SetUpDrawing(const std::vector<CDevice>& devices);

    // The one output controller of the model; false, with the message box,
    // unless there is exactly one.
    bool FindController(CDevice& controller) const;
    // Reads the loops (the rooms first, for the room-group drawing), lengths
    // from the topology; the cable mismatches and speakers without power are
    // written as reports. False (with its message) stops the command.
    bool LoadLoops(const CDevice& controller, const CTopologyMap& topology, std::vector<CGuangBoLoop>& directLoops,
                   std::vector<CGuangBoLoop>& loops);
    // The loops of the controller from the model's links; false (with its
    // message box) when a link has no cables. The report lines are added to.
    bool ReadLoops(const CDevice& controller, const CTopologyMap& topology, std::vector<CGuangBoLoop>& directLoops,
                   std::vector<CGuangBoLoop>& loops, std::vector<std::wstring>& mismatchLines,
                   std::vector<std::wstring>& missingPowerLines) const;
    // The named rooms of the working drawing in drawing order, indexed.
    void CollectRooms();

    // The header line of a loop from (x, top - offset), 0.75 of the length
    // long, its caption (counted) when wanted and its cable dimension.
    void DrawLoopHeader(double dTopY, double dOffset, double dStartX, double dLength, const CGuangBoLoop& loop,
                        double dUnit, int nTextAlignment, bool bCaption, int& nLoopCounter, double& dHeaderY,
                        double& dHeaderEndX, CDrawingPen& pen) const;
    // The room-group drawing below and beside the controller rectangle.
    void DrawSystemDrawing(const cad::Point3d& ptInsert, const CDevice& controller,
                           const std::vector<CGuangBoLoop>& directLoops, const std::vector<CGuangBoLoop>& loops,
                           CDrawingPen& pen) const;
    // The rows drawing hanging from the cabinet background's connection
    // point. The background (read, kept until the pen posts) is copied with
    // the pen first; its marker is read from the copy and dropped.
    void DrawCabinetSystemDrawing(const cad::Point3d& ptInsert, const CTemplateDrawing& background,
                                  const CDevice& controller, const std::vector<CGuangBoLoop>& directLoops,
                                  const std::vector<CGuangBoLoop>& loops, CDrawingPen& pen) const;

    // The room of each link's child (first named room in drawing order that
    // holds its position); false with a message box at a link without cables.
    bool FindDeviceRooms(const std::vector<CDeviceLink>& links, std::vector<CGuangBoDeviceRoom>& deviceRooms) const;
    // Equal devices (name and power ignoring case) in the same named room
    // join the first group they match; the rest stand alone.
    void GroupDevicesByRoom(const std::vector<CGuangBoDeviceRoom>& deviceRooms,
                            std::vector<CGuangBoDeviceGroup>& groups) const;

    double GetDeviceHeight() const { return m_dDeviceHeight; }
    double GetDeviceWidth() const { return m_dDeviceWidth; }
    double GetRowHeight() const { return m_dRowHeight; }

private:
    void AddText(CDrawingPen& pen, const cad::Point3d& position, const std::wstring& text, double dHeight,
                 bool bTopAligned) const;
    // The fan links from the point to the targets, drawn once per row.
    void DrawFanLinks(CDrawingPen& pen, const cad::Point3d& ptStart,
                      const std::vector<CSysDwgLineTarget>& targets) const;
    // A device's symbol with its quantity and, when there are any, its
    // source identities; a target of its extents is added when asked for.
    cad::BlockReference* AddDeviceBlock(CDrawingPen& pen, const cad::ObjectId& blockId, const cad::Point3d& position,
                                        double dScale, const CDevice& device, double dQuantity,
                                        const std::vector<CDeviceIdentity>& sources,
                                        std::vector<CSysDwgLineTarget>* targets) const;
    // A directly linked device's header, stub, block and number.
    void DrawDirectLoop(const CGuangBoLoop& loop, double dTopY, double dOffset, double dStartX, double dLength,
                        int nTextAlignment, double dNumberDrop, bool bSourceIdentity, CDrawingPen& pen) const;

    cad::ObjectId m_textStyleId;
    double m_dTextHeight = 300.0;
    double m_dRowHeight = 1000.0;
    std::wstring m_strLayer;
    const CStationModel& m_model;
    int m_nDrawingScale = 1;
    int m_nDevicesPerRow = 15;
    bool m_bRoomGroup = false;
    cad::ObjectIdArray m_roomIds;
    std::unique_ptr<CEntitySpatialIndex> m_roomIndex;
    double m_dDeviceHeight = 0.0;
    double m_dDeviceWidth = 0.0;
};
