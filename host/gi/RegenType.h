#pragma once

namespace cad {

// Why a drawable is being drawn.
enum class RegenType {
    standardDisplay,
    hideOrShadeCommand,
    renderCommand,
    forExplode,
    saveWorldDrawForProxy,
    other,
};

enum class GiFillType { fillAlways, fillNever };

// Arc kinds for circular arcs in world drawing.
enum class GiArcType { simple, sector, chord };

} // namespace cad
