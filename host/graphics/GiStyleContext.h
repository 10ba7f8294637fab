#pragma once

#include "host/graphics/GiWorldDrawContext.h"
#include "host/graphics/RenderOptions.h"
#include "host/graphics/RenderPen.h"

#include <optional>

namespace cad {

class LayerTableRecord;

// A world-draw consumer that knows what everything is drawn with: colours
// by index (7 black on a light background and white on a dark one) or true
// colour, ByLayer and ByBlock resolved through layers and the enclosing
// block reference (entities on layer 0 inside a block take the reference's
// layer), linetypes scaled by LTSCALE and the entity's scale, lineweights,
// and what is hidden: entities on layers that are off or frozen (or not
// plotted, when plotting) and the layers hidden in one view.
class CAD_API GiStyleContext : public GiWorldDrawContext {
public:
    GiStyleContext(const RenderOptions& options, Database* db, RegenType regenType = RegenType::standardDisplay);
    ~GiStyleContext() override;

    // Layers hidden in this view only (a viewport's frozen layers).
    void setHiddenLayers(ObjectIdArray layers) { hiddenLayers_ = std::move(layers); }
    // The colour of index 7 (and of by-block at top level) on this background.
    std::uint32_t foreground() const { return foreground_; }
    // The colour of a colour index as this context shows it.
    std::uint32_t indexColor(int index) const;
    const RenderOptions& options() const { return options_; }

protected:
    // The pen of what is drawn now (relative to the drawable that encloses
    // the current one).
    RenderPen currentPen() const;
    bool enterDrawable(GiDrawable* drawable, const Entity* entity) override;
    void leaveDrawable(GiDrawable* drawable, const Entity* entity) override;

private:
    // Properties after ByLayer and ByBlock are resolved; the linetype stays
    // a record, so that nested drawables resolve ByBlock linetypes through it.
    struct Resolved {
        ObjectId layer;
        std::uint32_t rgb = 0;
        ObjectId linetype; // null: continuous
        double linetypeScale = 1.0;
        double lineWeightMm = 0.25;
        bool visible = true;
    };

    Resolved resolve(const std::optional<Resolved>& parent) const;
    std::uint32_t rgbOf(const Color& color, const LayerTableRecord* layer, const std::optional<Resolved>& parent) const;

    RenderOptions options_;
    std::uint32_t foreground_;
    double ltscale_ = 1.0;
    std::vector<Resolved> stack_;
    ObjectIdArray hiddenLayers_;
};

} // namespace cad
