#pragma once

#include "host/graphics/GiRenderContext.h"

#include <vector>

namespace cad {

// Renders drawables' hide/shade graphics for a picture seen from aside:
// lines, arcs and texts are drawn as they come, the faces of shells are
// kept and painted by paintFaces, far ones first, so that nearer faces
// cover what lies behind them. Hidden pictures fill the faces with the
// background and draw their edges; shaded ones fill them with their colour
// lit from the viewer (and draw the edges when asked to).
class CAD_API GiShadedRenderContext : public GiRenderContext {
public:
    GiShadedRenderContext(_cairo* cr, const ViewTransform& view, const RenderOptions& options, Database* db);
    ~GiShadedRenderContext() override;

    void paintFaces();

protected:
    bool onShellFace(const GiShellFace& face) override;

private:
    struct KeptFace {
        GiShellFace face;
        Resolved resolved;
        double depth; // towards the viewer
        double light; // 0 to 1
    };

    void paintFace(const KeptFace& kept);

    std::vector<KeptFace> faces_;
};

} // namespace cad
