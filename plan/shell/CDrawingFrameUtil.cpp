/*
 * Supports frames from definition to selection: it draws the borders into a frame block, finds the
 * title-block folder, inserts references and fills their attributes. The choice between the two
 * title-block folders lives in the ini file rather than in memory, so a change takes effect at the
 * next path lookup. Frames are recognised later by the attributes they carry, not by their block
 * name.
 */
#include "plan/shell/CDrawingFrameUtil.h"

#include "plan/shell/CDrawingFrameInfo.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

const wchar_t* const kDrawingFrameSection = L"DrawingFrameSetting";
const wchar_t* const kDrawingFrameGuoTieKey = L"bGuoTie";
constexpr double kDrawingFrameInnerBorderWidth = 150.0;

// The caller owns the returned polyline until a block accepts it.
cad::Polyline* DrawingFrameBorder(const std::array<cad::Point2d, 4>& corners)
{
    auto* polyline = new cad::Polyline();
    for (unsigned i = 0; i < corners.size(); ++i)
        polyline->addVertexAt(i, corners[i]);
    polyline->setClosed(true);
    return polyline;
}

} // namespace

CDrawingFrameUtil::~CDrawingFrameUtil() = default;

void CDrawingFrameUtil::AddFrameBorders(const cad::ObjectId& blkDefId, const CDrawingFrameInfo& info)
{
    cad::ObjectGuard<cad::BlockTableRecord> block(blkDefId, cad::OpenMode::forWrite);
    if (!block)
        return;
    // The origin is the lower-right inner corner, so the outer border reaches right and below it
    // by the margins and the rest runs to negative x. For a plain A2 sheet at scale 100, right is
    // 1007, outerLeft -58393, innerLeft -55858, top 40993 and innerTop 39986.
    const double right = info.GetScaledRightMargin();
    const double bottom = info.GetScaledBottomMargin();
    const double top = info.GetScaledHeight() - bottom;
    const double outerLeft = right - info.GetOuterWidth();
    const double innerLeft = outerLeft + info.GetScaledLeftMargin();
    const double innerTop = info.GetInnerHeight();
    cad::Polyline* outer = DrawingFrameBorder({{{right, -bottom}, {right, top}, {outerLeft, top}, {outerLeft, -bottom}}});
    cad::Polyline* inner = DrawingFrameBorder({{{0.0, 0.0}, {0.0, innerTop}, {innerLeft, innerTop}, {innerLeft, 0.0}}});
    inner->setConstantWidth(kDrawingFrameInnerBorderWidth);
    for (cad::Polyline* border : {outer, inner}) {
        // An appended border belongs to the database and is closed; one that was refused still
        // belongs to this function and is deleted.
        if (block->appendEntity(border) == cad::Status::ok)
            border->close();
        else
            delete border;
    }
}

bool CDrawingFrameUtil::PromptPaperType(int& nType)
{
    int index = 0;
    if (!CGetInputUtil::GetKeyword(L"\n选择要插入的纸张[A2(2)/A3(3)]", L"2 3", L"A2(2)", 0, index))
        return false;
    // The index follows the keyword list "2 3": 0 is A2 and 1 is A3. On a cancelled prompt nType
    // is not written.
    nType = index == 1 ? 3 : 2;
    return true;
}

std::wstring CDrawingFrameUtil::GetDrawingFrameDir()
{
    return CAppDirectoryUtility::GetBlockDirectory() + L"DrawingFrame/";
}

bool CDrawingFrameUtil::UsesGuoTie()
{
    std::wstring value = L"1";
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(kDrawingFrameSection, kDrawingFrameGuoTieKey, value);
    // A stored value other than exactly "1" selects 地铁.
    return value == L"1";
}

void CDrawingFrameUtil::SetUsesGuoTie(bool bGuoTie)
{
    CIniFile(CAppDirectoryUtility::GetIniFilePath())
        .SetValueOfKey(kDrawingFrameSection, kDrawingFrameGuoTieKey, bGuoTie ? L"1" : L"0");
}

std::wstring CDrawingFrameUtil::GetTitleBlockDir()
{
    // The trailing slash is part of the result, since callers append the file name directly.
    return GetDrawingFrameDir() + (UsesGuoTie() ? L"国铁" : L"地铁") + L"/";
}

void CDrawingFrameUtil::SetAttributes(const cad::ObjectId& blkRefId,
                                      std::initializer_list<std::pair<const wchar_t*, std::wstring>> values)
{
    // A reference that cannot be opened for write is left without any of the values, and the
    // caller is not told.
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forWrite);
    if (!reference)
        return;
    for (const auto& [tag, value] : values)
        CBlockUtil::SetBlockRefAttribute(reference.object(), tag, value);
}

cad::ObjectId CDrawingFrameUtil::InsertFrame(const cad::ObjectId& blkDefId, const cad::Point3d& ptInsert)
{
    // The scale is 1 because AddFrameBorders has already drawn the borders in drawing units.
    return CBlockUtil::InsertBlockRefWithAttribute(blkDefId, ptInsert, 1.0, 0.0, L"0");
}

// Both attributes must be present for the block to count as a frame; the values read are
// discarded.
bool CDrawingFrameUtil::IsDrawingFrame(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    std::wstring number;
    std::wstring name;
    return reference && CBlockUtil::GetAttributeValue(reference.object(), L"DRAWINGNUM", number) &&
           CBlockUtil::GetAttributeValue(reference.object(), L"DRAWINGNAME", name);
}

bool CDrawingFrameUtil::SelectFrames(const wchar_t* szPrompt, cad::ObjectIdArray& frames)
{
    cad::ObjectIdArray selected;
    if (!CSelectUtil::PromptSelectEnts(szPrompt, selected, cad::BlockReference::desc()))
        return false;
    frames.clear();
    // Picked blocks that are not frames are dropped silently. The result is true even if none
    // remain, so callers must allow for an empty list; on a cancelled pick the list keeps its old
    // contents.
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(frames), IsDrawingFrame);
    return true;
}
