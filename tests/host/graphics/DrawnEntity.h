#pragma once

#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/gi/GiCommonDraw.h"

#include <functional>

// A custom entity, registered as a module registers its classes, that
// draws whatever the test gives it and leaves extents, explode and the rest
// to the host's defaults.
class DrawnEntity : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(DrawnEntity)
public:
    DrawnEntity() { rxInit(); }
    explicit DrawnEntity(std::function<void(cad::GiWorldDraw*)> body) : body_(std::move(body)) { rxInit(); }

    static void rxInit()
    {
        if (!cad::RxClass::find(L"DrawnEntity"))
            cad::rxInitClass<DrawnEntity>(L"DrawnEntity", L"Entity", 29, 6, 0, L"DRAWNENTITY", L"GraphicsTestApp");
    }

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override
    {
        if (body_)
            body_(wd);
        return true;
    }

private:
    std::function<void(cad::GiWorldDraw*)> body_;
};
