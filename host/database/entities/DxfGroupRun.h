#pragma once

#include "host/base/TypedValue.h"

namespace cad {

class DxfFiler;

// A run of repeated groups at its place in an entity's list of drawing-file
// fields (lightweight polyline vertices, spline knots, hatch boundary loops):
// the entity's own code files them. The writer's walk gets a DxfRunOut whose
// write files the run; the reader's walk a DxfRunIn whose read takes a group
// of the run and tells whether it did.
template <class Write> struct DxfRunOut {
    Write write;
};

template <class Read> struct DxfRunIn {
    Read read;
};

template <class Write> DxfRunOut<Write> dxfRunOut(Write write) { return {write}; }

template <class Read> DxfRunIn<Read> dxfRunIn(Read read) { return {read}; }

} // namespace cad
