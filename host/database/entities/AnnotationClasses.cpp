// Registers the text, block, viewport, image and multiline classes when the
// library loads, so that they are found by name and by drawing-file name
// before first use (and new drawings get their default multiline style).
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/MInsertBlock.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Mline.h"
#include "host/database/entities/MlineStyle.h"
#include "host/database/entities/RasterImage.h"
#include "host/database/entities/RasterImageDef.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Viewport.h"

namespace cad {

namespace {

struct RegisterAnnotationClasses {
    RegisterAnnotationClasses()
    {
        for (auto desc : {&Text::desc, &AttributeText::desc, &AttributeDefinition::desc, &Attribute::desc,
                          &BlockReference::desc, &MInsertBlock::desc, &MText::desc, &Viewport::desc,
                          &RasterImageDef::desc, &RasterImage::desc, &MlineStyle::desc, &Mline::desc})
            desc();
    }
};

const RegisterAnnotationClasses registerAnnotationClasses;

} // namespace

} // namespace cad
