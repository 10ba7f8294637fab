#pragma once

#include "host/database/Entity.h"
#include "host/graphics/GiCommonDraw.h"

#include <functional>

// A custom entity that draws whatever the test gives it and leaves extents,
// explode and the rest to the host's defaults.
class DrawnEntity : public cad::Entity {
public:
    explicit DrawnEntity(std::function<void(cad::GiWorldDraw*)> body) : body_(std::move(body)) {}

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override
    {
        body_(wd);
        return true;
    }

private:
    std::function<void(cad::GiWorldDraw*)> body_;
};
