#pragma once

#include "host/base/ObjectId.h"

#include <memory>
#include <unordered_map>

namespace cad {

class GiDrawable;
class GsNode;

// A graphics-system model: the drawables views show in it, each with the
// node the model gives it. Drawing is done from the drawables themselves
// when a device updates, so a model caches nothing else.
class CAD_API GsModel {
public:
    enum class RenderType { main = 0, sprite = 1, direct = 2, highlight = 3, highlightSelection = 4,
                            directTopmost = 5, contrast = 6 };

    explicit GsModel(RenderType type = RenderType::main, ObjectId databaseId = ObjectId());
    ~GsModel();
    GsModel(const GsModel&) = delete;
    GsModel& operator=(const GsModel&) = delete;

    RenderType renderType() const { return renderType_; }
    ObjectId databaseId() const { return databaseId_; }

    // The drawable's node, made on its first view (and set on drawables
    // that are not database objects).
    GsNode* addReference(GiDrawable* drawable);
    // Called when a view stops showing the drawable; the last view drops
    // the node and clears it on the drawable.
    void releaseReference(GiDrawable* drawable);
    std::size_t nodeCount() const { return nodes_.size(); }

    // Asks the views that show this model to draw again.
    void invalidate() { ++generation_; }
    // Changes with every invalidation (devices compare it).
    unsigned generation() const { return generation_; }

private:
    RenderType renderType_;
    ObjectId databaseId_;
    std::unordered_map<GiDrawable*, std::unique_ptr<GsNode>> nodes_;
    unsigned generation_ = 0;
};

} // namespace cad
