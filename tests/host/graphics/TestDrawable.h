#pragma once

#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiDrawable.h"

#include <functional>

// A drawable (not an entity) that draws whatever the test gives it.
class TestDrawable : public cad::GiDrawable {
public:
    explicit TestDrawable(std::function<void(cad::GiWorldDraw*)> body) : body_(std::move(body)) {}

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override
    {
        body_(wd);
        return true;
    }

private:
    std::function<void(cad::GiWorldDraw*)> body_;
};
