#include "host/graphics/gs/GsModel.h"

#include "host/gi/GiDrawable.h"
#include "host/graphics/gs/GsNode.h"

namespace cad {

GsModel::GsModel(RenderType type, ObjectId databaseId) : renderType_(type), databaseId_(databaseId) {}

GsModel::~GsModel()
{
    // Drawables that point at their nodes are alive: their owners take them
    // out of the views before they delete them.
    for (auto& [drawable, node] : nodes_)
        if (node->isAttached() && drawable->gsNode() == node.get())
            drawable->setGsNode(nullptr);
}

GsNode* GsModel::addReference(GiDrawable* drawable)
{
    auto& node = nodes_[drawable];
    if (!node) {
        const bool attach = !drawable->isPersistent();
        node = std::make_unique<GsNode>(this, drawable, attach);
        if (attach)
            drawable->setGsNode(node.get());
    }
    node->addReference();
    return node.get();
}

void GsModel::releaseReference(GiDrawable* drawable)
{
    const auto it = nodes_.find(drawable);
    if (it == nodes_.end() || it->second->releaseReference() > 0)
        return;
    if (it->second->isAttached() && drawable->gsNode() == it->second.get())
        drawable->setGsNode(nullptr);
    nodes_.erase(it);
}

} // namespace cad
