/*
 * Replaces picked texts one at a time: each is opened for write, an attribute definition is built
 * from it and posted to model space, and the text is erased once that has succeeded. A cancelled
 * selection changes nothing.
 */
#include "plan/shell/CCreatPropertyByTextCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Text.h"

namespace {

// Returns a new definition that is not yet in any database; Execute hands it straight to the
// posting call.
cad::AttributeDefinition* PropertyFromText(const cad::Text& text)
{
    const std::wstring& content = text.textString();
    auto* definition =
        new cad::AttributeDefinition(text.position(), content, content, content, text.textStyle());
    // The field length is the character count of the text, so a text of 12 characters gives 12.
    definition->setFieldLength(static_cast<int>(content.size()));
    definition->setWidthFactor(text.widthFactor());
    definition->setHeight(text.height());
    definition->setRotation(text.rotation());
    definition->setColorIndex(text.colorIndex());
    double width = 0.0;
    double height = 0.0;
    CTextUtil::GetTextHeightAndWidth(content.c_str(), text.height(), text.widthFactor(), text.textStyle(), width,
                                     height);
    definition->setHorizontalMode(cad::TextHorzMode::center);
    definition->setVerticalMode(cad::TextVertMode::top);
    const cad::Point3d& position = text.position();
    // The anchor is the middle of the top edge of the measured box: a text at (100, 50) measuring
    // 20 by 4 gets (110, 54).
    definition->setAlignmentPoint(cad::Point3d(position.x + width / 2.0, position.y + height, position.z));
    return definition;
}

} // namespace

void CCreatPropertyByTextCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要转换的文字", ids, cad::Text::desc()))
        return;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forWrite);
        // An id that cannot be opened as a text is passed over and the rest are still converted.
        if (!text)
            continue;
        // A text whose definition cannot be posted stays, so nothing is lost.
        if (!CDwgDatabaseUtil::PostToModelSpace(PropertyFromText(*text.object())).isNull())
            text->erase();
    }
}

void RunCreatPropertyByText()
{
    RunPlanCommand<CCreatPropertyByTextCmd>();
}
