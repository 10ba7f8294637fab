#pragma once

#include "host/CadApi.h"

namespace cad {

class GiDrawable;
class GsModel;

// What a model keeps for one drawable shown in its views. A drawable that
// is not a database object holds a pointer to it (GiDrawable::gsNode) while
// it is shown; database objects are not told, so a drawing may go away
// before the views that showed it.
class CAD_API GsNode {
public:
    GsNode(GsModel* model, GiDrawable* drawable, bool attached)
        : model_(model), drawable_(drawable), attached_(attached)
    {
    }

    GsModel* model() const { return model_; }
    GiDrawable* drawable() const { return drawable_; }
    // Whether the drawable points at this node.
    bool isAttached() const { return attached_; }
    // How many views show the drawable in this model.
    int references() const { return references_; }
    void addReference() { ++references_; }
    int releaseReference() { return --references_; }

private:
    GsModel* model_;
    GiDrawable* drawable_;
    bool attached_;
    int references_ = 0;
};

} // namespace cad
