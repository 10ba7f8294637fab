#pragma once

#include "host/graphics/gs/GsModel.h"

#include <memory>
#include <vector>

namespace cad {

class GsView;

// Makes and deletes the views and models of the graphics system, and knows
// them all, so that a model going away leaves no view showing it.
class CAD_API GsClassFactory {
public:
    GsClassFactory();
    ~GsClassFactory();
    GsClassFactory(const GsClassFactory&) = delete;
    GsClassFactory& operator=(const GsClassFactory&) = delete;

    // The arguments of other hosts (client view information, per-view layer
    // visibility) are accepted and not used.
    GsView* createView(const void* clientViewInfo = nullptr, bool enableLayerVisibilityPerView = false);
    void deleteView(GsView* view);
    // A model of a render type; the database id and node callbacks of other
    // hosts are accepted and not used beyond keeping the id.
    GsModel* createModel(GsModel::RenderType type = GsModel::RenderType::main, ObjectId databaseId = ObjectId(),
                         const void* getNode = nullptr, const void* releaseNode = nullptr);
    // Every view lets go of the model; a model this factory made is deleted.
    void deleteModel(GsModel* model);

    bool ownsView(const GsView* view) const;
    bool ownsModel(const GsModel* model) const;
    std::size_t viewCount() const { return views_.size(); }
    std::size_t modelCount() const { return models_.size(); }

private:
    std::vector<std::unique_ptr<GsView>> views_;
    std::vector<std::unique_ptr<GsModel>> models_;
};

} // namespace cad
