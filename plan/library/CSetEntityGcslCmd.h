#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/CGcslItem.h"

namespace cad {
class Entity;
}

// SetEntityGcsl: the engineering-quantity lines of one entity of any kind,
// edited in dialog 337 and written back on OK. An entity without lines
// starts with one default line.
class CSetEntityGcslCmd : public CCommand {
public:
    CSetEntityGcslCmd();
    ~CSetEntityGcslCmd() override;

    void Execute() override;

    // The block's name for a block reference, else "设备名称"; one "个", in
    // "PDS", a "设备".
    static CGcslItem DefaultItem(const cad::Entity* pEnt);
};
