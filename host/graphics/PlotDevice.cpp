/*
 * Holds the fixed table of plot devices and the media they offer. paperMedia and screenMedia build
 * the lists, all() creates the devices from them on its first call, and the find functions search
 * by name. The order of the lists matters, because the first medium is the device's default.
 */
#include "host/graphics/PlotDevice.h"

#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

namespace cad {

namespace {

using Units = PlotSettings::PlotPaperUnits;

// Gives canonical names such as "ISO_A4_(297.00_x_210.00_MM)". PlotDevice::medium compares the
// whole name, so a change of the format here breaks lookups by names already stored.
std::wstring sizeName(const wchar_t* prefix, double w, double h, const wchar_t* unit)
{
    return format(L"%s_(%.2f_x_%.2f_%s)", prefix, w, h, unit);
}

// ISO A sizes in both orientations, then the ANSI sizes in inches. Each size
// is listed landscape first: a search that takes the first medium fitting a
// frame either way (upright or turned) then puts the landscape frames of a
// drawing set upright on their sheets.
std::vector<PlotMedium> paperMedia()
{
    struct Sheet {
        const wchar_t* name;
        double w, h;
    };
    // The tables hold upright sizes; the loop swaps them for the landscape entry. A4 gives 297 x
    // 210 first and then 210 x 297, which makes landscape A4 the default of the PDF device.
    const Sheet iso[] = {{L"ISO_A4", 210, 297}, {L"ISO_A3", 297, 420}, {L"ISO_A2", 420, 594},
                         {L"ISO_A1", 594, 841}, {L"ISO_A0", 841, 1189}};
    std::vector<PlotMedium> media;
    for (const Sheet& s : iso) {
        media.push_back({sizeName(s.name, s.h, s.w, L"MM"), s.h, s.w, Units::millimeters});
        media.push_back({sizeName(s.name, s.w, s.h, L"MM"), s.w, s.h, Units::millimeters});
    }
    const Sheet ansi[] = {{L"ANSI_A", 8.5, 11}, {L"ANSI_B", 11, 17}, {L"ANSI_C", 17, 22}, {L"ANSI_D", 22, 34}};
    for (const Sheet& s : ansi) {
        media.push_back({sizeName(s.name, s.h, s.w, L"Inches"), s.h, s.w, Units::inches});
        media.push_back({sizeName(s.name, s.w, s.h, L"Inches"), s.w, s.h, Units::inches});
    }
    return media;
}

std::vector<PlotMedium> screenMedia()
{
    struct Screen {
        const wchar_t* name;
        double w, h;
    };
    const Screen screens[] = {{L"VGA", 640, 480},     {L"SVGA", 800, 600},   {L"XGA", 1024, 768},
                              {L"SXGA", 1280, 1024},  {L"UXGA", 1600, 1200}, {L"Full_HD", 1920, 1080}};
    std::vector<PlotMedium> media;
    for (const Screen& s : screens)
        media.push_back({sizeName(s.name, s.w, s.h, L"Pixels"), s.w, s.h, Units::pixels});
    // The unit test keeps the ISO sheets and leaves out the ANSI ones, which are in inches.
    // Appending them after the screens keeps VGA as the default.
    for (const PlotMedium& m : paperMedia())
        if (m.units == Units::millimeters)
            media.push_back(m);
    return media;
}

} // namespace

PlotDevice::PlotDevice(std::wstring name, RenderFormat format, std::vector<PlotMedium> media)
    : name_(std::move(name)), format_(format), media_(std::move(media))
{
}

// The pointer leads into this device's own list, so it lives as long as the device.
const PlotMedium* PlotDevice::medium(const std::wstring& name) const
{
    for (const PlotMedium& m : media_)
        if (equalsNoCase(m.name, name))
            return &m;
    return nullptr;
}

std::wstring PlotDevice::extension() const { return format_ == RenderFormat::png ? L".png" : L".pdf"; }

const std::vector<PlotDevice>& PlotDevice::all()
{
    // Built once and kept until the program ends, so pointers from find stay valid. Both media
    // lists are non-empty, which defaultMedium relies on.
    static const std::vector<PlotDevice> devices = {
        PlotDevice(L"DWG To PDF.pc3", RenderFormat::pdf, paperMedia()),
        PlotDevice(L"PublishToWeb PNG.pc3", RenderFormat::png, screenMedia()),
    };
    return devices;
}

const PlotDevice* PlotDevice::find(const std::wstring& name)
{
    for (const PlotDevice& d : all())
        if (equalsNoCase(d.name(), name))
            return &d;
    return nullptr;
}

} // namespace cad
