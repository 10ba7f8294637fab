/*
 * Owns the views and models it makes and hands out plain pointers, which stay good until the
 * matching delete call or the factory's end. Views hold pointers to models, so a model has to be
 * taken out of the views before it is destroyed.
 */
#include "host/graphics/gs/GsClassFactory.h"

#include "host/graphics/gs/GsView.h"

#include <algorithm>

namespace cad {

GsClassFactory::GsClassFactory() = default;

GsClassFactory::~GsClassFactory()
{
    // Views release their drawables before the models they point to go.
    views_.clear();
    models_.clear();
}

GsView* GsClassFactory::createView(const void*, bool)
{
    views_.push_back(std::make_unique<GsView>());
    return views_.back().get();
}

void GsClassFactory::deleteView(GsView* view)
{
    // Destroying the view also releases its drawables and takes it off its device. A pointer not
    // found here is ignored.
    std::erase_if(views_, [&](const std::unique_ptr<GsView>& v) { return v.get() == view; });
}

GsModel* GsClassFactory::createModel(GsModel::RenderType type, ObjectId databaseId, const void*, const void*)
{
    models_.push_back(std::make_unique<GsModel>(type, databaseId));
    return models_.back().get();
}

void GsClassFactory::deleteModel(GsModel* model)
{
    if (!model)
        return;
    // Must come before the deletion, since eraseModel calls back into the model to release each
    // drawable. A model made elsewhere is also taken out of these views, but then matches nothing
    // below and stays with its owner.
    for (const auto& v : views_)
        v->eraseModel(model);
    std::erase_if(models_, [&](const std::unique_ptr<GsModel>& m) { return m.get() == model; });
}

bool GsClassFactory::ownsView(const GsView* view) const
{
    return std::any_of(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; });
}

bool GsClassFactory::ownsModel(const GsModel* model) const
{
    return std::any_of(models_.begin(), models_.end(), [&](const auto& m) { return m.get() == model; });
}

} // namespace cad
