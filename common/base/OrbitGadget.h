#pragma once

#include "host/gi/GiDrawable.h"

// The drawable every preview adds to its view, in a model of its own. It
// draws nothing and says so completely, so no viewport drawing is asked of
// it; the graphics node the view gives it is kept by the drawable base.
class OrbitGadget : public cad::GiDrawable {
public:
    OrbitGadget();
    ~OrbitGadget() override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override;
};
