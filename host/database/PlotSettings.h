/*
 * Holds the plot values as plain fields behind getters and setters. Setters store what they get
 * and don't adjust other fields: a new media name doesn't change the paper size, nor a standard
 * scale type the custom scale. Each setter calls assertWriteEnabled before it stores. Values that
 * belong together, such as the window corners or the margins, are set in one call. Layout derives
 * from this class, so a layout carries its plot settings itself.
 */
#pragma once

#include "host/database/DbObject.h"
#include "host/geometry/Point2d.h"

namespace cad {

// How a layout or a page setup is plotted: device, paper, area, scale,
// rotation and placement. Devices and media are the host's own (see the
// plotting services); the values here are what a drawing keeps.
class CAD_API PlotSettings : public DbObject {
    CAD_RX_DECLARE_MEMBERS(PlotSettings)
public:
    // The numbers are written to DWG and DXF as they stand, so existing ones must keep their
    // value; new ones may be added after the last.
    enum class PlotType { display = 0, extents = 1, limits = 2, view = 3, window = 4, layout = 5 };
    // Counts quarter turns: value times 90 gives the degrees, so deg270 is 3.
    enum class PlotRotation { deg0 = 0, deg90 = 1, deg180 = 2, deg270 = 3 };
    enum class PlotPaperUnits { inches = 0, millimeters = 1, pixels = 2 };

    // The argument is just a starting value; setModelType, copyFrom or a read can change it later.
    // The class factory relies on the default, false.
    explicit PlotSettings(bool modelType = false) : modelType_(modelType) {}

    const std::wstring& getPlotSettingsName() const { return name_; }
    Status setPlotSettingsName(const std::wstring& n) { assertWriteEnabled(); name_ = n; return Status::ok; }
    const std::wstring& getPlotCfgName() const { return device_; }
    const std::wstring& getCanonicalMediaName() const { return media_; }
    const std::wstring& getCurrentStyleSheet() const { return styleSheet_; }
    PlotType plotType() const { return plotType_; }
    PlotRotation plotRotation() const { return rotation_; }
    PlotPaperUnits plotPaperUnits() const { return units_; }
    bool plotCentered() const { return centered_; }
    bool useStandardScale() const { return useStandardScale_; }
    int stdScaleType() const { return stdScaleType_; }
    void getCustomPrintScale(double& numerator, double& denominator) const
    {
        numerator = scaleNumerator_;
        denominator = scaleDenominator_;
    }
    void getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const;
    Point2d getPlotOrigin() const { return origin_; }
    void getPlotPaperSize(double& width, double& height) const
    {
        width = paperWidth_;
        height = paperHeight_;
    }
    // The order is left, bottom, right, top, the same as in the setter; all four are doubles, so
    // the compiler won't catch a swap.
    void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
    bool modelType() const { return modelType_; }
    bool scaleLineweights() const { return scaleLineweights_; }
    bool printLineweights() const { return printLineweights_; }
    bool plotViewportBorders() const { return viewportBorders_; }
    const std::wstring& getPlotViewName() const { return viewName_; }

    // Field setters. Choosing devices and media with checks goes through the
    // host's plot-settings validator, which calls these.
    void setPlotCfgName(const std::wstring& n) { assertWriteEnabled(); device_ = n; }
    void setCanonicalMediaName(const std::wstring& n) { assertWriteEnabled(); media_ = n; }
    void setCurrentStyleSheet(const std::wstring& n) { assertWriteEnabled(); styleSheet_ = n; }
    void setPlotType(PlotType t) { assertWriteEnabled(); plotType_ = t; }
    void setPlotRotation(PlotRotation r) { assertWriteEnabled(); rotation_ = r; }
    void setPlotPaperUnits(PlotPaperUnits u) { assertWriteEnabled(); units_ = u; }
    void setPlotCentered(bool on) { assertWriteEnabled(); centered_ = on; }
    void setUseStandardScale(bool on) { assertWriteEnabled(); useStandardScale_ = on; }
    void setStdScaleType(int t) { assertWriteEnabled(); stdScaleType_ = t; }
    void setCustomPrintScale(double numerator, double denominator);
    void setPlotWindowArea(double xmin, double ymin, double xmax, double ymax);
    void setPlotOrigin(const Point2d& p) { assertWriteEnabled(); origin_ = p; }
    void setPlotPaperSize(double width, double height);
    void setPlotPaperMargins(double left, double bottom, double right, double top);
    void setModelType(bool on) { assertWriteEnabled(); modelType_ = on; }
    void setScaleLineweights(bool on) { assertWriteEnabled(); scaleLineweights_ = on; }
    void setPrintLineweights(bool on) { assertWriteEnabled(); printLineweights_ = on; }
    void setPlotViewportBorders(bool on) { assertWriteEnabled(); viewportBorders_ = on; }
    void setPlotViewName(const std::wstring& n) { assertWriteEnabled(); viewName_ = n; }
    // Copies every plot field of another settings object.
    Status copyFrom(const PlotSettings* other);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    // device_ starts as the text None rather than empty; the other names start empty.
    std::wstring name_, device_ = L"None", media_, styleSheet_, viewName_;
    PlotType plotType_ = PlotType::layout;
    PlotRotation rotation_ = PlotRotation::deg0;
    PlotPaperUnits units_ = PlotPaperUnits::millimeters;
    bool centered_ = false, useStandardScale_ = false, modelType_ = false;
    bool scaleLineweights_ = false, printLineweights_ = true, viewportBorders_ = false;
    int stdScaleType_ = 16;
    double scaleNumerator_ = 1.0, scaleDenominator_ = 1.0;
    // Each array holds x at index 0 and y at index 1. The corners coincide until a window is set.
    double windowMin_[2] = {0, 0}, windowMax_[2] = {0, 0};
    Point2d origin_;
    // Matches the default limits of Layout, 420 by 297, and goes with the default unit,
    // millimeters.
    double paperWidth_ = 420.0, paperHeight_ = 297.0;
    // Left, bottom, right, top; dxfInFields finds the index as group code minus 40, so the order
    // can't change alone.
    double margins_[4] = {0, 0, 0, 0};
};

} // namespace cad
