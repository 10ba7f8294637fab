/*
 * Reads the render mode of the viewport that the cvport variable names.
 */
#include "common/drawing/CViewportTableUtil.h"

#include "host/base/TypedValue.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/graphics/gs/GsManager.h"

CViewportTableUtil::~CViewportTableUtil() = default;

cad::GsView::RenderMode CViewportTableUtil::GetActiveViewportRenderMode()
{
    cad::TypedValue viewport;
    if (cad::getVar(L"cvport", viewport) != cad::rt::normal)
        return cad::GsView::RenderMode::optimized2D;
    const cad::GsView* view = cad::gsViewOfViewport(static_cast<int>(viewport.asInt()), false);
    // A viewport without a graphics view gives the same 2D mode as a failed read, so callers
    // cannot tell these cases apart.
    return view ? view->mode() : cad::GsView::RenderMode::optimized2D;
}
