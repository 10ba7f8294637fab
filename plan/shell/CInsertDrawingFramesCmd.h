#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

#include <string>

class CDrawingFrameInfo;

// A row of A2 sheets for a drawing set from the dialog: two cover sheets,
// then one numbered frame per further name, 30 units apart.
class CInsertDrawingFramesCmd : public CCommand {
public:
    void Execute() override;

private:
    // The cover sheet's block, made from its file with the borders of the
    // sheet when the drawing has none; null when the file cannot be read.
    static cad::ObjectId GetCoverBlock(const std::wstring& strName, const CDrawingFrameInfo& info);
};
