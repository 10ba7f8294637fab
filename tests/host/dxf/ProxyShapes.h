#pragma once

#include "host/base/RxClass.h"
#include "host/database/Entity.h"

// A custom entity that draws one of every primitive kind around its
// position, changing colour, layer ("线缆", when the drawing has it),
// linetype ("DASHED"), lineweight, linetype scale and fill on the way, and a
// nested line on layer 0 in ByBlock colour: what its proxy graphics must
// carry. It files only its position.
class ProxyShapes : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(ProxyShapes)
public:
    cad::Point3d position;

    static void rxInit()
    {
        if (!cad::RxClass::find(L"ProxyShapes"))
            cad::rxInitClass<ProxyShapes>(L"ProxyShapes", L"Entity", 29, 6, 1, L"PROXYSHAPES", L"HostTestApp");
    }

    cad::Status dwgOutFields(cad::DwgFiler* filer) const override;
    cad::Status dwgInFields(cad::DwgFiler* filer) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* wd) override;
};
