/*
 * Brings one difference into view in both drawings of the pair and moves the highlight to it from
 * the difference shown before. Drawing 1 is handled first and drawing 2 second, so drawing 2 ends
 * up active and its result is the one Show returns.
 */
#include "compare/CDiffEntity.h"

#include "compare/CDrawingWriteScope.h"
#include "compare/CDwgViewSync.h"
#include "compare/DwgCompareGlobals.h"

#include "common/drawing/CDocumentUtil.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingWindows.h"
#include "host/geometry/Extents3d.h"

namespace {

bool ZoomToEntity(cad::ObjectId id, double factor)
{
    if (!id.isValid())
        return false;
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
    cad::Extents3d extents;
    // An entity that does not open or has no extents gives false, on which CDiffStepper moves on
    // to another difference.
    if (!ent || ent->getGeomExtents(extents) != cad::Status::ok)
        return false;
    return CDwgViewSync::ZoomWindow(extents.minPoint(), extents.maxPoint(), factor);
}

void HighlightEntity(cad::ObjectId id, bool on)
{
    if (!id.isValid())
        return;
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
    if (!ent)
        return;
    if (on)
        ent->highlight();
    else
        ent->unhighlight();
}

// Zooms the drawing to the difference, whichever drawing holds it; the
// difference is highlighted only in its own drawing.
bool ShowIn(int drawing, const CDiffEntity& diff, const CDiffEntity& last)
{
    const std::wstring& name = DcFilePair()[drawing];
    cad::Document* pDoc = nullptr;
    if (!CDocumentUtil::GetOpenedDocument(name, pDoc))
        return false;
    CDocumentUtil::Activate(name);
    const CDrawingWriteScope scope(pDoc);
    // The old highlight goes before the new one comes: in the reverse order, showing the same
    // entity twice would leave it without any.
    if (last.m_nDrawing == drawing)
        HighlightEntity(last.m_id, false);
    const bool shown = ZoomToEntity(diff.m_id, 2.0);
    if (diff.m_nDrawing == drawing)
        HighlightEntity(diff.m_id, true);
    return shown;
}

} // namespace

bool CDiffEntity::Show() const
{
    if (!DcFilePairReady())
        return false;
    cad::DrawingWindows::setMaximised(cad::DocumentManager::instance().mdiActiveDocument(), false);
    CDiffEntity& last = DcLastShownDiff();
    ShowIn(0, *this, last);
    const bool shown = ShowIn(1, *this, last);
    // Remembered even when the zoom failed, because the highlight may have been set all the same.
    last = *this;
    return shown;
}
