#pragma once

#include "host/geometry/Extents2d.h"
#include "host/geometry/Vector3d.h"
#include "host/graphics/OverlayVector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cad {

enum class RenderFormat { png, svg, pdf };

// How a model-space picture seen from aside shows faces: as wires (the plan
// picture), hidden (faces in the background colour, their edges drawn),
// shaded (faces in their colour, lit from the viewer) or shaded with edges.
enum class RenderShade { wireframe, hidden, shaded, shadedWithEdges };

// What a rendering looks like and where it goes. Sizes are pixels for PNG
// and points (1/72 inch) for SVG and PDF, unless a paper size is given.
struct CAD_API RenderOptions {
    RenderFormat format = RenderFormat::png;
    int width = 1024;
    // 0: the height that gives a fitted picture its own aspect at this width
    // (model space and blocks; a layout has its paper).
    int height = 768;
    // A paper size in millimetres replaces width and height: PNG gets it at
    // dpi, SVG and PDF get it as their page size.
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    double dpi = 96.0;
    // The part of the world shown (plan view); without it the drawing's
    // extents with the margin around them.
    bool useWindow = false;
    Extents2d window;
    // Share of the extents added on every side when fitting them.
    double margin = 0.05;
    // Paper millimetres per drawing unit for plots of layouts and windows on
    // paper; 0 fits the window into the page.
    double scale = 0.0;
    // Quarter turns of the picture on the page, counter-clockwise (0-3).
    int rotation = 0;
    // The window centred on the page; otherwise its lower-left corner lies
    // at the page's lower-left corner.
    bool centered = true;
    std::uint32_t background = 0xFFFFFF; // 0x00RRGGBB
    // On a light background, colours too light to read against it (yellow,
    // cyan, light greys) are drawn darker, as plot styles do for paper.
    bool darkenLightColors = false;
    // Lineweights in millimetres as line widths; without them every line is
    // one pixel (or half a point) wide.
    bool lineweights = true;
    // Leaves out layers that are not to be plotted.
    bool plotting = false;
    bool antialias = true;
    // Colours of the 256 colour indexes (0x00RRGGBB) when not the standard
    // ones; with a palette index 7 is the palette's colour on any background.
    std::vector<std::uint32_t> palette;
    // Vectors drawn over the picture; a fitted picture shows them too.
    std::vector<OverlayVector> overlay;
    // The direction model space is seen from (towards the viewer) and the
    // view's twist. A direction that is not along Z with a shade other than
    // wireframe makes the 3D picture: entities draw their hide/shade
    // graphics, fitted as they are seen, and the faces of their shells are
    // filled, far ones first. Otherwise the picture is the plan.
    Vector3d viewDirection{0.0, 0.0, 1.0};
    double viewTwist = 0.0;
    RenderShade shade = RenderShade::wireframe;

    // The background of the drawing windows (a dark model space).
    static constexpr std::uint32_t kWindowBackground = 0x212830;

    bool isShadedView() const;
    // The colour drawn for an entity's colour: itself, or with
    // darkenLightColors on a light background, the same hue darkened until
    // it stands out from the background by a contrast of 3:1.
    std::uint32_t drawnColor(std::uint32_t rgb) const;

    // png, svg or pdf by the file's extension (case ignored); nothing for
    // another extension.
    static std::optional<RenderFormat> formatNamedBy(const std::wstring& path);
    // The same, png for anything else.
    static RenderFormat formatOf(const std::wstring& path);
    // Device units per millimetre of paper.
    double unitsPerMm() const { return format == RenderFormat::png ? dpi / 25.4 : 72.0 / 25.4; }
    double deviceWidth() const { return paperWidth > 0.0 ? paperWidth * unitsPerMm() : width; }
    double deviceHeight() const { return paperHeight > 0.0 ? paperHeight * unitsPerMm() : height; }
};

} // namespace cad
