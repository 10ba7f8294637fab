#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

#include <string>

// Gives the selected group labels and leaders one text style, height
// (the dialog's paper height times the drawing's label scale), width factor
// and, when asked, one absolute rotation; each recomputes its length.
class CEditDimTextStyleCmd : public CCommand {
public:
    void Execute() override;

    struct TextLook {
        cad::ObjectId styleId;
        double dHeight = 0.0;
        double dWidthFactor = 0.0;
        bool bRotate = false;
        double dRotation = 0.0; // radians
    };
    // An entity that cannot be opened for write is left out.
    static void Apply(const cad::ObjectIdArray& ids, const TextLook& look);
};
