/*
 * Picks one entity, prints its linetype scale to four decimals and stores a typed replacement. The
 * selection hands the entity over open, so each path after a successful pick must reach close().
 */
#include "plan/shell/CSetEntLinetypeScaleCmd.h"

#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "host/database/Entity.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

void CSetEntLinetypeScaleCmd::Execute()
{
    cad::Entity* entity = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择实体:", entity, cad::Entity::desc()))
        return;
    const double current = entity->linetypeScale();
    cad::printToCommandLine(cad::format(L"\n当前线型比例:%.4f", current));
    double scale = current;
    if (CGetInputUtil::GetReal(L"\n输入新的线型比例:", current, scale))
        entity->setLinetypeScale(scale);
    entity->close();
}
