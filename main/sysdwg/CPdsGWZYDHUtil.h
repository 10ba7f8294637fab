#pragma once

#include "main/sysdwg/CPdsFrameInfo.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CStationRooms.h"

#include "host/base/ObjectId.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

class CDevice;
class CDimensionItem;
class CDrawingPen;
class CPdsCableStat;
class CPdsLinkLine;
class CStationModel;
class CSysDwgLineTarget;
class CTopologyMap;
namespace cad {
class BlockReference;
class Entity;
class Text;
} // namespace cad

// The generator of the structured-cabling and service-telephone drawings:
// a central distribution frame, the frames linked directly below it and the
// outlets of each frame. It loads the frames from the station model's
// devices, links and rooms and from the topology it is given, labels every connection with its cable
// statistics, and lays the drawing out the metro way (frames in a column,
// outlets in room boxes) or the railway way (frames in a row, outlets in
// two columns). Sizes are in drawing units: W the unit width, U the unit
// height, T the text height (300), D the spacing. The layouts draw into a
// pen; the metro layout copies the cabinet drawing with it, once per central
// frame and before anything else it draws, and keeps the drawing read until
// the generator goes, so the pen must post before then.
class CPdsGWZYDHUtil {
public:
    // The model stays the caller's and must outlive the generator.
    CPdsGWZYDHUtil(const CStationModel& model, const cad::ObjectId& textStyleId, int nScale,
                   const std::wstring& strLayer, int nRoomsPerRow, double dUnitWidth, double dUnitHeight,
                   const std::vector<int>& frameTypes, const std::vector<int>& terminalTypes, double dSpacing);
    virtual ~CPdsGWZYDHUtil();

    // One record per frame device, in order, the links' lengths from the
    // topology; false (with its message) when a link has no cables or not
    // exactly one frame is central.
    bool LoadFrames(const std::vector<CDevice>& frameDevices, const CTopologyMap& topology,
                    std::vector<CPdsFrameInfo>& frames);
    bool IsFrameType(int nType) const;
    bool IsTerminalType(int nType) const;

    // One "线缆" item per model (ascending, case-sensitive) with the counts
    // added and the longest link carrying it; true, for the warning colour,
    // when a UTP-5E cable (any case) runs on a link longer than 100 m, each
    // such cable also said in a message box.
    bool GetCableStatItems(const std::vector<CPdsLinkInfo>& links, std::vector<CDimensionItem>& items) const;
    bool GetLinkCableItems(const CPdsLinkInfo& link, std::vector<CDimensionItem>& items) const;
    // The same statistics as lines "count*model-lengthm" joined by "\P".
    std::wstring GetCableStatText(const std::vector<CPdsLinkInfo>& links, bool& bOverLength) const;
    std::wstring GetLinkCableText(const CPdsLinkInfo& link, bool& bOverLength) const;
    // By the numbers the texts end in (0 for none): -1, 0 or 1.
    static int CompareTrailingNumbers(const std::wstring& a, const std::wstring& b);

    // The metro layout; the pen must hold nothing yet.
    void DrawSubwayFrames(const cad::Point3d& ptInsert, const std::wstring& strBackgroundPath,
                          const cad::ObjectId& subFrameBlockId, const std::vector<CPdsFrameInfo>& frames,
                          CDrawingPen& pen);
    // A copy of the cabinet drawing whose quantity entity leads back to the
    // central frame; the trunk's start (the first "连接点" marker's centre,
    // else the origin) back, the marker dropped.
    cad::Point3d CopySubwayCabinet(const cad::Point3d& ptInsert, const CPdsFrameInfo& frame, CDrawingPen& pen) const;
    // The central frame's room rows from the trunk's start.
    void DrawSubwayCentralFrame(const cad::Point3d& ptTrunkStart, const cad::Point3d& ptInsert,
                                const CPdsFrameInfo& frame, double& dExtentX, double& dBottom, CDrawingPen& pen);
    void DrawSubwaySubFrame(const cad::ObjectId& blockId, const cad::Point3d& ptInsert, const CPdsFrameInfo& frame,
                            double dBlockWidth, double dBlockHeight, bool bJunctionBox, double& dBottom,
                            CDrawingPen& pen);
    void DrawSubFrameLink(const cad::Point2d& ptTrunkEnd, const cad::Point2d& ptAttach, int nStagger,
                          const CPdsLinkInfo& link, CDrawingPen& pen);
    void DrawRoomlessSockets(const std::vector<CPdsLinkInfo>& links, double dX, double dTopY, double& dBottomY,
                             CDrawingPen& pen);
    static bool CompareLinkLineDrop(const CPdsLinkLine& a, const CPdsLinkLine& b);

    // The railway layout.
    void DrawRailwayFrames(const cad::Point3d& ptInsert, const cad::ObjectId& centralBlockId,
                           const cad::ObjectId& regionalBlockId, const std::vector<CPdsFrameInfo>& frames,
                           CDrawingPen& pen);
    void DrawRailwayFrame(const cad::ObjectId& blockId, const cad::Point3d& ptInsert, const CPdsFrameInfo& frame,
                          double dBlockWidth, double dBlockHeight, double& dWidth, CDrawingPen& pen);
    void DrawRailwaySocketColumn(const std::vector<CPdsLinkInfo>& links, bool bLeft, const cad::Point3d& ptBase,
                                 double dBlockHeight, double dTextHeight, double& dExtent, CDrawingPen& pen);
    // The first child's number ends in the greater number.
    bool CompareSocketNumbers(const CPdsLinkInfo& a, const CPdsLinkInfo& b) const;

private:
    // The statistics map of the links; true for the warning colour.
    bool CollectCableStats(const std::vector<CPdsLinkInfo>& links, std::map<std::wstring, CPdsCableStat>& stats) const;
    void WarnOverLength(const CPdsLinkInfo& link) const;
    // Engineering quantity 1 and the plan device on the drawn block (none:
    // nothing).
    void MarkDevice(cad::Entity* pBlockRef, const CDeviceIdentity& identity) const;
    // A frame's block at the drawing scale, marked.
    void DrawFrameBlock(CDrawingPen& pen, const cad::ObjectId& blockId, const cad::Point3d& pt,
                        const CDeviceIdentity& identity) const;
    // The child's own block at its entity's x scale times the factor; the
    // pen's, null when the child has no block.
    cad::BlockReference* InsertChildBlock(CDrawingPen& pen, const CDeviceIdentity& child, const cad::Point3d& pt,
                                          double dScaleFactor, double dRotation) const;
    // The text, which stays the pen's.
    cad::Text* AddText(CDrawingPen& pen, const cad::Point3d& pt, const std::wstring& text,
                       cad::TextHorzMode horzMode, cad::TextVertMode vertMode, bool bWithWidthFactor) const;
    void AddCableLabel(CDrawingPen& pen, const cad::Point3d& pt, const std::vector<CDimensionItem>& items,
                       bool bWarning) const;
    void AddLine(CDrawingPen& pen, const cad::Point2dArray& points) const;
    // The room boxes of the frame in rows of R from (x1, y1); the rows'
    // bottom back, the x extent raised to the boxes times the factor.
    double DrawRoomRows(CDrawingPen& pen, const CPdsFrameInfo& frame, double dX1, double dY1, double dExtentFactor,
                        double& dExtentX) const;
    void FanToRow(CDrawingPen& pen, double dX1, double dRowTop, const std::vector<CSysDwgLineTarget>& targets) const;
    std::vector<const CPdsFrameInfo*> FramesOfLink(const CPdsLinkInfo& link,
                                                   const std::vector<CPdsFrameInfo>& frames) const;

    const CStationModel& m_model;
    // Collected by LoadFrames.
    CStationRooms m_rooms;
    cad::ObjectId m_textStyleId;
    int m_nScale;
    std::wstring m_strLayer;
    int m_nRoomsPerRow;
    double m_dUnitWidth;
    double m_dUnitHeight;
    std::vector<int> m_frameTypes;
    std::vector<int> m_terminalTypes;
    double m_dTextHeight = 300.0;
    double m_dSpacing;
    CTemplateDrawing m_cabinet;
};
