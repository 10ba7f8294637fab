#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/graphics/gs/GsView.h"

// The viewports of the current drawing.
class VRELCOMMONLIB_API CViewportTableUtil {
public:
    CViewportTableUtil() = default;
    virtual ~CViewportTableUtil();

    // The render mode of the current viewport's graphics view (the system
    // variable CVPORT names the viewport); optimized2D when it has none.
    static cad::GsView::RenderMode GetActiveViewportRenderMode();
};
