#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <initializer_list>
#include <utility>

#include <string>

class CDrawingFrameInfo;

// What the frame commands share: the borders of a frame block, the paper
// prompt and the folders of the title blocks and cover sheets.
class CDrawingFrameUtil {
public:
    CDrawingFrameUtil() = default;
    virtual ~CDrawingFrameUtil();

    // Appends the outer border and the thick inner border to the block;
    // nothing when the block cannot be opened.
    static void AddFrameBorders(const cad::ObjectId& blkDefId, const CDrawingFrameInfo& info);
    // 2 or 3; false when cancelled.
    static bool PromptPaperType(int& nType);
    static std::wstring GetDrawingFrameDir();
    // The 国铁 or 地铁 folder, as the setting "bGuoTie" says (1 when missing).
    static std::wstring GetTitleBlockDir();
    static bool UsesGuoTie();
    static void SetUsesGuoTie(bool bGuoTie);
    // Sets each tag that the reference's block defines; the reference must
    // be closed.
    static void SetAttributes(const cad::ObjectId& blkRefId,
                              std::initializer_list<std::pair<const wchar_t*, std::wstring>> values);
    // A frame, for the index and the batch plot: a block reference with both
    // the attributes DRAWINGNUM and DRAWINGNAME.
    static bool IsDrawingFrame(const cad::ObjectId& id);
    // The frames among the block references selected with the prompt; false
    // when nothing was selected.
    static bool SelectFrames(const wchar_t* szPrompt, cad::ObjectIdArray& frames);
    // At the point, scale 1, rotation 0, on layer "0", with its attributes.
    static cad::ObjectId InsertFrame(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert);
};
