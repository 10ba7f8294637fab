#pragma once

namespace cad {

// ZOOM, PAN, REDRAW, REGEN, -VIEW, PLAN and SHADEMODE.
class ViewCommands {
public:
    // Window corners, a scale ("2x"), All, Center, Extents, Previous,
    // Scale, Window.
    static void zoom();
    // Moves the view by two points (or a displacement and Enter).
    static void pan();
    // Clears the temporary vectors.
    static void redrawView();
    static void regen();
    // Named views (?, Save, Restore, Delete, Window) and the orthographic
    // and isometric directions (Top ... NWiso).
    static void view();
    // The plan view of the current user system or the world.
    static void plan();
    static void shadeMode();
};

} // namespace cad
