/*
 * Works out the pen for whatever is being drawn and leaves the drawing itself to derived classes.
 * enterDrawable pushes resolved properties and leaveDrawable pops them, so that currentPen can
 * resolve the present traits against the enclosing drawable. The rules for layers, colours,
 * linetypes and weights match those in GiRenderContext.cpp, and a change to one has to be made in
 * the other for both to agree.
 */
#include "host/graphics/GiStyleContext.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

namespace {

constexpr double kDefaultLineWeightMm = 0.25;

bool nameIs(ObjectId id, const wchar_t* name)
{
    const auto* rec = SymbolTableRecord::cast(id.object());
    return rec && equalsNoCase(rec->getName(), name);
}

// The parent's weight is used only for ByBlock on the drawable itself; a layer set to ByBlock
// gives the default instead.
double lineWeightMm(LineWeight w, const LayerTableRecord* layer, double parent)
{
    switch (w) {
    case LineWeight::byLayer:
        return layer && layer->lineWeight() != LineWeight::byLayer && layer->lineWeight() != LineWeight::byBlock
                   ? lineWeightMm(layer->lineWeight(), nullptr, parent)
                   : kDefaultLineWeightMm;
    case LineWeight::byBlock: return parent;
    case LineWeight::byLineWeightDefault: return kDefaultLineWeightMm;
    default: return static_cast<int>(w) / 100.0;
    }
}

bool isLight(std::uint32_t rgb)
{
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b > 127.5;
}

} // namespace

GiStyleContext::GiStyleContext(const RenderOptions& options, Database* db, RegenType regenType)
    : GiWorldDrawContext(regenType, db), options_(options),
      foreground_(isLight(options.background) ? 0x000000 : 0xFFFFFF)
{
    // Without a database the linetype scale stays at 1.0.
    if (Database* d = database())
        ltscale_ = d->ltscale();
}

GiStyleContext::~GiStyleContext() = default;

std::uint32_t GiStyleContext::indexColor(int index) const
{
    // With no layer or parent passed, the result depends only on the palette, the background and
    // drawnColor.
    return options_.drawnColor(rgbOf(Color::fromIndex(index), nullptr, std::nullopt));
}

// The result is the plain colour, before drawnColor. Nested drawables inherit it through ByBlock,
// so applying drawnColor here would apply it again at each level and once more in currentPen.
std::uint32_t GiStyleContext::rgbOf(const Color& color, const LayerTableRecord* layer,
                                    const std::optional<Resolved>& parent) const
{
    switch (color.method()) {
    case Color::Method::byLayer:
        return layer && !layer->color().isByLayer() && !layer->color().isByBlock() ? rgbOf(layer->color(), nullptr, parent)
                                                                                  : foreground_;
    case Color::Method::byBlock: return parent ? parent->rgb : foreground_;
    case Color::Method::byColor: return color.rgb24();
    case Color::Method::byAci: {
        const int index = color.colorIndex();
        if (options_.palette.size() == 256)
            return options_.palette[index] & 0xFFFFFF;
        return index == 7 ? foreground_ : Color::indexToRgb24(index);
    }
    case Color::Method::none: break;
    }
    return foreground_;
}

// The result serves both as the pen's source and, on the stack, as the parent of nested drawables.
// Only layer, colour, linetype and weight pass down from a parent; the linetype scale and
// visibility are worked out afresh.
GiStyleContext::Resolved GiStyleContext::resolve(const std::optional<Resolved>& parent) const
{
    Resolved r;
    // Inside a block, what lies on layer 0 takes the reference's layer.
    r.layer = layerId();
    if (parent && !parent->layer.isNull() && (r.layer.isNull() || nameIs(r.layer, L"0")))
        r.layer = parent->layer;
    const auto* layer = LayerTableRecord::cast(r.layer.object());
    r.visible = !(layer && (layer->isOff() || layer->isFrozen() || (options_.plotting && !layer->isPlottable()))) &&
                std::find(hiddenLayers_.begin(), hiddenLayers_.end(), r.layer) == hiddenLayers_.end();
    r.rgb = rgbOf(trueColor(), layer, parent);

    ObjectId lt = lineTypeId();
    if (lt.isNull() || nameIs(lt, L"ByLayer"))
        lt = layer ? layer->linetypeObjectId() : ObjectId();
    else if (nameIs(lt, L"ByBlock"))
        lt = parent ? parent->linetype : ObjectId();
    // Null stands for continuous, also when ByLayer or ByBlock finds no layer or parent to ask, so
    // currentPen needs one test.
    r.linetype = nameIs(lt, L"Continuous") ? ObjectId() : lt;
    r.linetypeScale = lineTypeScale() > 0.0 ? lineTypeScale() : 1.0;
    r.lineWeightMm = lineWeightMm(lineWeight(), layer, parent ? parent->lineWeightMm : kDefaultLineWeightMm);
    return r;
}

RenderPen GiStyleContext::currentPen() const
{
    const Resolved r =
        resolve(stack_.size() >= 2 ? std::optional<Resolved>(stack_[stack_.size() - 2]) : std::nullopt);
    RenderPen pen;
    pen.layer = r.layer;
    pen.rgb = options_.drawnColor(r.rgb);
    pen.lineWeightMm = r.lineWeightMm;
    pen.visible = r.visible;
    // An invisible or continuous pen keeps its default pattern. Otherwise both scales multiply: an
    // entity scale of 0.5 under a drawing scale of 10 stretches the pattern by 5.
    if (r.visible && !r.linetype.isNull())
        pen.pattern =
            LinetypePattern::fromRecord(LinetypeTableRecord::cast(r.linetype.object()), r.linetypeScale * ltscale_);
    return pen;
}

bool GiStyleContext::enterDrawable(GiDrawable*, const Entity* entity)
{
    if (entity) {
        if (entity->visibility() == Visibility::invisible)
            return false;
        // A frozen layer hides everything a block reference on it holds.
        const auto* own = LayerTableRecord::cast(entity->layerId().object());
        if (own && own->isFrozen())
            return false;
        if (std::find(hiddenLayers_.begin(), hiddenLayers_.end(), entity->layerId()) != hiddenLayers_.end())
            return false;
    }
    // Reached only by accepted drawables, so a refused one adds no entry and must not be matched
    // by a pop.
    stack_.push_back(resolve(stack_.empty() ? std::nullopt : std::optional<Resolved>(stack_.back())));
    return true;
}

void GiStyleContext::leaveDrawable(GiDrawable*, const Entity*)
{
    if (!stack_.empty())
        stack_.pop_back();
}

} // namespace cad
