#pragma once

#include "main/fasbas/CFasWiringBox.h"

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

// FASMKXPXJHT: the wiring diagram of every FAS module box of the drawing,
// one below the other from a picked point, and to the right the allocation
// table "监控设备分配表" (CFasWiringLayout). The topology of the drawing is
// built for the routes' lengths, a failure reported in
// "计算连接线缆长度.txt" of the output folder.
class CFASMKXPXJHTCmd : public CCommand {
public:
    CFASMKXPXJHTCmd();
    ~CFASMKXPXJHTCmd() override;

    void Execute() override;

    // The FAS block of the name at the point (CFasWiringLayout::
    // InsertFasBlock), posted: the reference's id, null without the block.
    static cad::ObjectId InsertFasBlock(const cad::Point3d& point, const std::wstring& strBlockName,
                                        const std::wstring& strNameValue);
    // The allocation table of the boxes the run collected at the point, and
    // its title above it.
    void DrawAllocationTable(const cad::Point3d& point) const;

private:
    std::vector<CFasWiringBox> m_boxes;
    // "HZ8" of the drawing, null when it has none.
    cad::ObjectId m_textStyleId;
};
