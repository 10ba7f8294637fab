#pragma once

#include "appcommon/CCommand.h"

#include <string>

struct CSysDwgTemplate;

// InsertSysDwgTemplate: a template chosen in dialog 274 is brought in as a
// block definition named after its kind, placed at a point at 1 / the
// information scale on layer "系统图绘制模版" and exploded there.
class CInsertSysDwgTemplateCmd : public CCommand {
public:
    CInsertSysDwgTemplateCmd();
    ~CInsertSysDwgTemplateCmd() override;

    void Execute() override;

    // The kind's name; a kind named like its file gets "-id" so that two
    // such kinds keep two definitions.
    static std::wstring GetBlockName(const CSysDwgTemplate& chosen);
};
