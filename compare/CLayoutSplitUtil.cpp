/*
 * Splits a drawing into one sheet drawing per paper layout, in which the viewports are replaced by
 * the model objects they show, cut and scaled onto the paper. SplitByLayouts lists the layouts,
 * has BuildSheetDrawing make each sheet and passes it to the writer. BuildSheetDrawing first
 * copies the paper objects, then adds the content of one viewport after another through a
 * temporary database. Sheets and temporary databases are held by unique_ptr, so they are freed on
 * each path.
 */
#include "compare/CLayoutSplitUtil.h"

#include "compare/CSheetFileName.h"
#include "compare/CSheetWindow.h"
#include "compare/CSheetWindowUtil.h"
#include "compare/CSheetWriter.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/Database.h"
#include "host/database/Layout.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Viewport.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/TextCase.h"

#include <cmath>

namespace {

// The viewport's boundary on paper: its clip curve, or its rectangle.
std::unique_ptr<cad::Polyline> PaperBoundaryOf(const cad::Viewport* pViewport)
{
    if (pViewport->isNonRectClipOn()) {
        cad::ObjectGuard<cad::Curve> clip(pViewport->nonRectClipEntityId(), cad::OpenMode::forRead);
        if (!clip)
            return nullptr;
        // The boundary is moved into model coordinates later, so the caller gets a copy and the
        // clip curve in the source stays where it is.
        if (const auto* polyline = cad::Polyline::cast(clip.object()))
            return std::unique_ptr<cad::Polyline>(static_cast<cad::Polyline*>(polyline->clone()));
        return std::unique_ptr<cad::Polyline>(CPolylineUtil::CurveToPoly(clip.object()));
    }
    // A viewport centred at (100, 50), 40 wide and 20 high, gives a frame from (80, 40) to (120,
    // 60).
    const cad::Point3d c = pViewport->centerPoint();
    const double hw = pViewport->width() / 2, hh = pViewport->height() / 2;
    auto frame = std::make_unique<cad::Polyline>();
    frame->addVertexAt(0, cad::Point2d(c.x - hw, c.y - hh));
    frame->addVertexAt(1, cad::Point2d(c.x + hw, c.y - hh));
    frame->addVertexAt(2, cad::Point2d(c.x + hw, c.y + hh));
    frame->addVertexAt(3, cad::Point2d(c.x - hw, c.y + hh));
    frame->setClosed(true);
    return frame;
}

// The model objects one viewport shows, cut at its edge and placed on paper
// in the sheet drawing.
void AddViewportContent(cad::Database* pSource, const cad::Viewport* pViewport, cad::Database* pSheet)
{
    std::unique_ptr<cad::Polyline> boundary = PaperBoundaryOf(pViewport);
    const double scale = pViewport->customScale();
    // Written as !(scale > 0) so that a NaN is rejected along with zero and negative scales; the
    // scale is a divisor below.
    if (!boundary || !(scale > 0) || !std::isfinite(scale))
        return;
    const cad::Point3d paperCentre = pViewport->centerPoint();
    const cad::Point3d viewCentre(pViewport->viewCenter().x, pViewport->viewCenter().y, 0);
    // The right-hand factor applies first: scale about the paper centre, then move to the view
    // centre. With scale 0.01, paper centre (100, 50) and view centre (5000, 3000), the paper
    // corner (120, 60) becomes (7000, 4000). The toPaper matrix undoes these steps in reverse
    // order and brings it back to (120, 60).
    const cad::Matrix3d toModel =
        cad::Matrix3d::translation(viewCentre - paperCentre) * cad::Matrix3d::scaling(1.0 / scale, paperCentre);
    const cad::Matrix3d toPaper =
        cad::Matrix3d::scaling(scale, paperCentre) * cad::Matrix3d::translation(paperCentre - viewCentre);
    boundary->transformBy(toModel);

    cad::Extents3d extents;
    if (boundary->getGeomExtents(extents) != cad::Status::ok)
        return;
    // The extents box makes a first selection; the cut along the actual boundary follows on the
    // copied entities, not on the source.
    const cad::ObjectIdArray ids = CSheetWindowUtil::CollectEntitiesInWindow(pSource, CSheetWindow(extents), false);
    cad::Database* pTemp = nullptr;
    if (ids.empty()) {
        // A viewport that shows nothing still goes on with an empty drawing, so that its
        // rectangular frame reaches the sheet.
        pTemp = new cad::Database(true, true);
    } else if (pSource->wblock(pTemp, ids, cad::Point3d(0, 0, 0)) != cad::Status::ok || !pTemp) {
        delete pTemp;
        return;
    }
    const std::unique_ptr<cad::Database> temp(pTemp);
    // Clipping must come before the move to paper, while boundary and entities are both in model
    // coordinates, and before the frame is posted, so that the frame is not clipped by itself.
    CSheetWindowUtil::ClipEntitiesToBoundary(boundary.get(), temp.get());
    // Once posted, the frame belongs to the temporary database, and releasing the pointer prevents
    // a second delete. If posting fails, the id is null and the pointer keeps ownership.
    if (!pViewport->isNonRectClipOn() &&
        !CDwgDatabaseUtil::PostToModelSpace(boundary.get(), nullptr, temp.get()).isNull())
        boundary.release();
    // The posted frame is among these entities, so it returns to its place on paper with the rest.
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, temp.get())) {
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
        if (ent)
            ent->transformBy(toPaper);
    }
    // The entities already have paper coordinates, hence the identity matrix.
    pSheet->insert(cad::Matrix3d(), temp.get());
}

} // namespace

cad::ObjectIdArray CLayoutSplitUtil::GetLayoutList(cad::Database* pDb)
{
    cad::ObjectIdArray layouts;
    cad::ObjectGuard<cad::BlockTable> table(pDb->blockTableId(), cad::OpenMode::forRead);
    if (!table)
        return layouts;
    for (const cad::ObjectId& recordId : table->recordIds()) {
        cad::ObjectGuard<cad::BlockTableRecord> record(recordId, cad::OpenMode::forRead);
        if (!record || !record->isLayout())
            continue;
        cad::ObjectGuard<cad::Layout> layout(record->getLayoutId(), cad::OpenMode::forRead);
        // The model tab is a layout block as well, so it is left out by its name, in whatever
        // case.
        if (layout && cad::toLower(layout->getLayoutName()) != L"model")
            layouts.push_back(record->getLayoutId());
    }
    return layouts;
}

std::unique_ptr<cad::Database> CLayoutSplitUtil::BuildSheetDrawing(cad::Database* pSource,
                                                                   const cad::BlockTableRecord* pLayoutBlock)
{
    cad::ObjectIdArray viewports, objects;
    auto it = pLayoutBlock->newIterator();
    for (it->start(); !it->done(); it->step()) {
        cad::ObjectGuard<cad::Entity> ent(it->getEntityId(), cad::OpenMode::forRead);
        // Viewports are kept apart because their content is rebuilt as ordinary entities. Their
        // iteration order must be kept, since the loop below skips the first.
        if (ent)
            (cad::Viewport::cast(ent.object()) ? viewports : objects).push_back(it->getEntityId());
    }
    // A layout of viewports only gives an empty sheet.
    cad::Database* pSheet = nullptr;
    if (objects.empty() || pSource->wblock(pSheet, objects, cad::Point3d(0, 0, 0)) != cad::Status::ok || !pSheet) {
        delete pSheet;
        pSheet = new cad::Database(true, true);
    }
    std::unique_ptr<cad::Database> sheet(pSheet);
    // The first viewport is the layout's own paper viewport.
    for (size_t i = 1; i < viewports.size(); ++i) {
        cad::ObjectGuard<cad::Viewport> viewport(viewports[i], cad::OpenMode::forRead);
        if (viewport)
            AddViewportContent(pSource, viewport.object(), sheet.get());
    }
    return sheet;
}

int CLayoutSplitUtil::SplitByLayouts(cad::Database* pSource, const std::wstring& sourcePath,
                                     const std::wstring& prefix, const Progress& progress, const CSheetWriter& writer)
{
    std::wstring folder, title;
    CSheetFileName::SplitSourcePath(sourcePath, folder, title);
    const cad::ObjectIdArray layouts = GetLayoutList(pSource);
    int written = 0;
    for (size_t i = 0; i < layouts.size(); ++i) {
        // Progress runs from 20 up to just below 100: four layouts report 20, 40, 60 and 80. With
        // no layouts the loop body, and so the division, is not reached.
        progress(20 + static_cast<int>(80 * i / layouts.size()), prefix + L"拆分...");
        cad::ObjectGuard<cad::Layout> layout(layouts[i], cad::OpenMode::forRead);
        if (!layout)
            continue;
        cad::ObjectGuard<cad::BlockTableRecord> block(layout->getBlockTableRecordId(), cad::OpenMode::forRead);
        if (!block)
            continue;
        const std::unique_ptr<cad::Database> sheet = BuildSheetDrawing(pSource, block.object());
        // For title "Plan" and a second layout "A1", the two names passed are "Plan-A1" and
        // "Plan-2". The number is the place in the layout list, so a skipped layout leaves a gap.
        const std::wstring path =
            CSheetFileName::InFolder(folder, title + L"-" + layout->getLayoutName(), title + L"-" + std::to_wstring(i + 1));
        written += writer.SaveSheet(sheet.get(), path);
    }
    return written;
}
