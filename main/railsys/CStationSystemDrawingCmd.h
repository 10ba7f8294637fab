#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

class CDevice;
class CSysDwgLineLabel;
class CTopologyMap;

// The frame of the station drawings generated from the device model of the
// drawing, the links between devices and the cable routes of the topology
// (metro video surveillance, metro integrated display, ticketing, railway
// video surveillance). A command derives from it, sets its drawing name
// (also the name of its layer) and text height, and runs the steps below in
// its own order: scale check, layer, topology, head devices, insertion
// point, drawing, and the report of the routes the topology could not give.
class CStationSystemDrawingCmd : public CCommand {
public:
    // The two wordings of the missing drawing scale.
    static constexpr const wchar_t* kScaleMessageA = L"绘图比例未设置.\n请设置绘图比例后重试.";
    static constexpr const wchar_t* kScaleMessageB = L"\n绘图比例未设置,请设置绘图比例后重试.";
    static constexpr const wchar_t* kPointPrompt = L"\n拾取系统图的插入点:";
    static constexpr const wchar_t* kReportFileName = L"计算连接线缆长度.txt";
    static constexpr const wchar_t* kTextStyleName = L"宋体";
    static constexpr double kWidthFactor = 0.7;
    static constexpr int kLayerColor = 7;

    ~CStationSystemDrawingCmd() override;

protected:
    // The text style is the working drawing's "宋体" (null without one); the
    // template folder is the block folder followed by the sub-folder, empty
    // for a drawing without template.
    CStationSystemDrawingCmd(const std::wstring& strDrawingName, double dTextHeight,
                             const std::wstring& strTemplateSubFolder = std::wstring());

    // The layer named by the drawing name, colour 7 when it is new.
    void CreateDrawingLayer() const;
    // The module's topology object.
    static const CTopologyMap& Topology();
    // Every device of the drawing, in device-list order.
    static std::vector<CDevice> GetAllDevices();
    // The top-level devices of the type (a link with neither parent nor
    // loop), in list order.
    static std::vector<CDevice> GetHeadDevices(const std::vector<CDevice>& devices, int nHeadType);
    // False when no point was given.
    static bool AskInsertionPoint(cad::Point3d& pt);
    // Writes and opens the report in the output folder; an empty list
    // writes nothing.
    static void SaveReport(const std::vector<std::wstring>& reportLines);
    // The command's text settings on its layer, in the colour.
    CSysDwgLineLabel LabelSettings(std::uint16_t nColor) const;
    // Copies the template drawing of the template folder to the point at
    // scale 1; false, ids untouched, when it cannot be read.
    bool InsertTemplateFile(const std::wstring& strFileName, const cad::Point3d& pt, cad::ObjectIdArray& ids) const;

    std::wstring m_strDrawingName;
    double m_dTextHeight;
    double m_dWidthFactor = kWidthFactor;
    cad::ObjectId m_textStyleId;
    // Filled by the scale check.
    int m_nDrawingScale = 0;
    std::wstring m_strTemplateFolder;
};
