#pragma once

#include "host/database/PlotSettings.h"
#include "host/graphics/RenderOptions.h"

#include <string>
#include <vector>

namespace cad {

// A paper size a plot device offers: its canonical name, its size as the
// device reports it (width and height in its units) and those units.
struct CAD_API PlotMedium {
    std::wstring name;
    double width = 0.0;
    double height = 0.0;
    PlotSettings::PlotPaperUnits units = PlotSettings::PlotPaperUnits::millimeters;
};

// One of the host's own plot devices: "DWG To PDF.pc3" writes PDF files on
// ISO and ANSI paper, "PublishToWeb PNG.pc3" writes PNG pictures of screen
// sizes in pixels (and ISO paper at 150 dpi).
class CAD_API PlotDevice {
public:
    PlotDevice(std::wstring name, RenderFormat format, std::vector<PlotMedium> media);

    const std::wstring& name() const { return name_; }
    RenderFormat format() const { return format_; }
    const std::vector<PlotMedium>& media() const { return media_; }
    // The medium of a canonical name (case ignored), or null.
    const PlotMedium* medium(const std::wstring& name) const;
    // The medium a device starts with.
    const PlotMedium& defaultMedium() const { return media_.front(); }
    // File name extension of its output (".pdf", ".png").
    std::wstring extension() const;
    // Pixels per inch of raster output.
    static constexpr double kRasterDpi = 150.0;

    // The host's devices, and one by name (case ignored; null when unknown).
    static const std::vector<PlotDevice>& all();
    static const PlotDevice* find(const std::wstring& name);

private:
    std::wstring name_;
    RenderFormat format_;
    std::vector<PlotMedium> media_;
};

} // namespace cad
