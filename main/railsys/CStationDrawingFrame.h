#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDrawingPen;
class CGcslCatalogRun;
class CStationModel;
class CSysDwgLineLabel;

// What the station drawings generated from the devices, their links and the
// cable routes of the topology share (metro video surveillance, metro
// integrated display, ticketing, railway video surveillance): the text
// settings they write with and the steps their commands take around the
// layout (layer, insertion point, the report of the routes the topology
// could not give, the template folder).
class CStationDrawingFrame {
public:
    // The two wordings of the missing drawing scale.
    static constexpr const wchar_t* kScaleMessageA = L"绘图比例未设置.\n请设置绘图比例后重试.";
    static constexpr const wchar_t* kScaleMessageB = L"\n绘图比例未设置,请设置绘图比例后重试.";
    static constexpr const wchar_t* kPointPrompt = L"\n拾取系统图的插入点:";
    static constexpr const wchar_t* kReportFileName = L"计算连接线缆长度.txt";
    static constexpr const wchar_t* kTextStyleName = L"宋体";
    static constexpr double kWidthFactor = 0.7;
    static constexpr int kLayerColor = 7;

    // The drawing's layer (named after the drawing) and its texts.
    struct Style {
        std::wstring strLayer;
        double dTextHeight = 250.0;
        double dWidthFactor = kWidthFactor;
        cad::ObjectId textStyleId;

        // These settings on the layer, in the colour.
        CSysDwgLineLabel Label(std::uint16_t nColor) const;
    };

    // The style with the working drawing's "宋体" (null without one).
    static Style WorkingStyle(const std::wstring& strLayer, double dTextHeight);
    // The layer, colour 7 when it is new.
    static void CreateLayer(const std::wstring& strLayer);
    // False when no point was given.
    static bool AskInsertionPoint(cad::Point3d& pt);
    // Writes and opens the report in the output folder; an empty list
    // writes nothing.
    static void SaveReport(const std::vector<std::wstring>& reportLines);
    // What a drawing draws at the point, from the model, into the pen, its
    // quantities from the run, adding the routes the topology could not
    // give to the report.
    using DrawAt = std::function<void(const CStationModel& model, CGcslCatalogRun& catalog, const cad::Point3d& pt,
                                      CDrawingPen& pen, std::vector<std::wstring>& reportLines)>;
    // The steps a tree drawing ends with: the cable cache refreshed (the
    // cable labels name each cable by its catalogue row; without the cache
    // every label would ask for it again), the model read, the point asked
    // and, when one is given, the drawing drawn there with a catalogue run
    // of its own and posted at once; then the report saved.
    static void DrawAtAskedPoint(const DrawAt& draw);
    // The block folder followed by the sub-folder.
    static std::wstring TemplateFolder(const std::wstring& strSubFolder);
};
