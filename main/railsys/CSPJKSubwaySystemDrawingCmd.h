#pragma once

#include "main/railsys/CStationSystemDrawingCmd.h"

#include <string>
#include <vector>

class CDevice;
class CDeviceLink;
class CSysDwgTreeNode;
class CTopologyMap;

// SPJKSubwaySystemDrawing: the metro video surveillance drawing. The
// template "SPJK.dwg" is copied to the picked point; every device linked
// directly under the first top-level integrated video device (2001) stands
// in columns beside it, from the template's marker 1 down to the level of
// its marker 2, joined to the column's bus line by a signal line and, when
// it has a power supply (2004), a power line, each with its cable label.
class CSPJKSubwaySystemDrawingCmd : public CStationSystemDrawingCmd {
public:
    static constexpr int kHeadType = 2001;
    static constexpr int kPowerType = 2004;
    static constexpr double kTextHeight = 250.0;
    // From a column's bus line to the right edge of its devices.
    static constexpr double kDeviceOffset = 12000.0;
    static constexpr double kRowGap = 200.0;
    static constexpr double kColumnGap = 1000.0;
    static constexpr const wchar_t* kNoHeadMessage = L"\n没有发现顶级综合视频设备!";
    static constexpr const wchar_t* kNoSpaceMessage = L"\n视频监控模版中标记1与标记2之间的空间不足,无法继续绘制.";

    CSPJKSubwaySystemDrawingCmd();
    ~CSPJKSubwaySystemDrawingCmd() override;

    void Execute() override;

    // The whole drawing of the head device at the point. A row that can
    // never fit between the markers ends the layout with a message.
    void DrawDeviceColumns(const CDevice& head, const std::vector<CDevice>& devices, const cad::Point3d& pt,
                           const CTopologyMap& topology, std::vector<std::wstring>& reportLines);
    // Copies "SPJK.dwg" of the template folder to the point at scale 1.
    bool InsertTemplate(const cad::Point3d& pt, cad::ObjectIdArray& ids) const;

private:
    // The child's symbol, number and quantity in the row below the point,
    // then its signal and power lines with their labels.
    void DrawDeviceRow(const CDevice& head, const CSysDwgTreeNode& child, const cad::Point3d& ptRow,
                       double dRowHeight, double dBlockWidth, const CTopologyMap& topology,
                       std::vector<std::wstring>& reportLines);
    void DrawLinkLine(const cad::Point3d& ptFrom, const cad::Point3d& ptTo, const CDeviceLink& link, double dLength,
                      const std::wstring& strSubSystem, bool bUpperTakesMore) const;
};
