/*
 * Reports its drawing as finished without touching the draw context.
 */
#include "common/base/OrbitGadget.h"

OrbitGadget::OrbitGadget() = default;

OrbitGadget::~OrbitGadget() = default;

bool OrbitGadget::subWorldDraw(cad::GiWorldDraw*) { return true; }
