/*
 * Sets and reads the current view, and changes the stored viewports of a drawing database. The Set
 * overloads narrow down from id to entity to two points, and like SetCenter they end in
 * MakeCurrent, which fills a new view record with centre and size only. SetIsoView instead starts
 * from GetCurrentView, which rebuilds the whole view from system variables. The zoom methods and
 * SetCurrentVisualStyle work on database records, and return without a change when a record they
 * need does not open.
 */
#include "common/drawing/CViewUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayoutUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/Entity.h"
#include "host/database/Layout.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ViewTableRecord.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/database/entities/Viewport.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/Views.h"

#include <cmath>

namespace {

const wchar_t* const kActiveViewport = L"*ACTIVE";

cad::TypedValue Variable(const wchar_t* name)
{
    // The result of getVar is not checked; if the read fails, callers work with whatever the value
    // then holds.
    cad::TypedValue value;
    cad::getVar(name, value);
    return value;
}

double ScreenAspect()
{
    const cad::Point3d size = Variable(L"SCREENSIZE").asPoint();
    // A screen of 1920 by 1080 gives about 1.78. A height of 0 gives 1.0, which also avoids the
    // division.
    return size.y != 0.0 ? size.x / size.y : 1.0;
}

cad::Point3d Transformed(const cad::Point3d& p, int from, int to, bool displacement)
{
    // Starts as the input, so there is a defined point to return if trans writes nothing. With
    // displacement true the point is treated as a direction, and the offset between the systems'
    // origins does not count.
    cad::Point3d out = p;
    cad::trans(p, from, to, displacement, out);
    return out;
}

void MakeCurrent(const cad::Point2d& center, double width, double height)
{
    // Only centre, width and height are given; everything else in the record stays as a new record
    // has it.
    cad::ViewTableRecord view;
    view.setCenterPoint(center);
    view.setWidth(width);
    view.setHeight(height);
    cad::Views::setCurrentView(view);
}

} // namespace

CViewUtil::~CViewUtil() = default;

void CViewUtil::Set(const cad::Point3d& ptA, const cad::Point3d& ptB, double dFactor)
{
    // fabs makes the order of the points irrelevant, and z is ignored. For (0, 0) and (10, 4) with
    // factor 1.2 the centre is (5, 2) and the size 12 by 4.8.
    MakeCurrent(cad::Point2d((ptA.x + ptB.x) / 2.0, (ptA.y + ptB.y) / 2.0), std::fabs(ptB.x - ptA.x) * dFactor,
                std::fabs(ptB.y - ptA.y) * dFactor);
}

bool CViewUtil::Set(const cad::Entity* pEnt, double dFactor)
{
    cad::Extents3d extents;
    // The null test must come first, since the next one calls through the pointer. Extents that
    // were read but are empty count as a failure too.
    if (!pEnt || pEnt->getGeomExtents(extents) != cad::Status::ok || extents.isEmpty())
        return false;
    Set(extents.minPoint(), extents.maxPoint(), dFactor);
    return true;
}

bool CViewUtil::Set(const cad::ObjectId& id, double dFactor)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && Set(entity.object(), dFactor);
}

void CViewUtil::SetCenter(const cad::Point2d& ptCenter)
{
    // VIEWSIZE holds only the height, so the width is derived from the screen's proportions: a
    // height of 100 on a 1920 by 1080 screen gives about 177.8.
    const double height = Variable(L"VIEWSIZE").asReal();
    MakeCurrent(ptCenter, height * ScreenAspect(), height);
}

void CViewUtil::GetCurrentView(cad::ViewTableRecord& view)
{
    // VIEWMODE is a set of bits. A value of 5 (1 + 4) means perspective on, front clipping off and
    // back clipping on.
    const int mode = Variable(L"VIEWMODE").asInt32();
    view.setPerspectiveEnabled(mode & 1);
    view.setFrontClipEnabled(mode & 2);
    view.setBackClipEnabled(mode & 4);
    // VIEWCTR is given in user coordinates, while the record wants its centre in display
    // coordinates.
    const cad::Point3d center =
        Transformed(Variable(L"VIEWCTR").asPoint(), cad::coordsys::user, cad::coordsys::display, false);
    view.setCenterPoint(cad::Point2d(center.x, center.y));
    view.setLensLength(Variable(L"LENSLENGTH").asReal());
    view.setTarget(Transformed(Variable(L"TARGET").asPoint(), cad::coordsys::user, cad::coordsys::world, false));
    // The direction is passed as a displacement, unlike the target above it. As a point it would
    // be shifted by the origin of the user coordinate system.
    view.setViewDirection(
        Transformed(Variable(L"VIEWDIR").asPoint(), cad::coordsys::user, cad::coordsys::world, true).asVector());
    const double height = Variable(L"VIEWSIZE").asReal();
    view.setHeight(height);
    view.setWidth(height * ScreenAspect());
    view.setViewTwist(Variable(L"VIEWTWIST").asReal());
    // TILEMODE 0 alone means a layout is shown. CVPORT must also be 1, the paper itself; inside a
    // floating viewport it is higher and the view is a model space view.
    const bool paperSpace = Variable(L"TILEMODE").asInt() == 0 && Variable(L"CVPORT").asInt() == 1;
    view.setIsPaperspaceView(paperSpace);
    view.setFrontClipDistance(paperSpace ? 0.0 : Variable(L"FRONTZ").asReal());
    view.setBackClipDistance(paperSpace ? 0.0 : Variable(L"BACKZ").asReal());
}

void CViewUtil::SetIsoView(const cad::Point3d& ptTarget, const cad::Vector3d& vecDirection)
{
    cad::ViewTableRecord view;
    // Size, twist, lens length and clipping are taken over from the current view; the setters
    // below replace only target, direction and centre.
    GetCurrentView(view);
    view.setTarget(ptTarget);
    view.setViewDirection(vecDirection);
    // The display system has its origin at the target.
    const cad::Point3d center = Transformed(ptTarget, cad::coordsys::world, cad::coordsys::display, false);
    view.setCenterPoint(cad::Point2d(center.x, center.y));
    cad::Views::setCurrentView(view);
}

void CViewUtil::ModelSpaceZoomExtent(cad::Database* pDb)
{
    if (!pDb)
        return;
    const cad::Extents3d extents = CDwgDatabaseUtil::GetModelSpaceExtent(pDb);
    cad::ObjectGuard<cad::ViewportTable> table(pDb->viewportTableId(), cad::OpenMode::forWrite);
    if (!table)
        return;
    cad::ObjectGuard<cad::ViewportTableRecord> active(table->getAt(kActiveViewport), cad::OpenMode::forWrite);
    if (!active)
        return;
    const cad::Point3d middle = CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
    active->setCenterPoint(cad::Point2d(middle.x, middle.y));
    // For a drawing 100 wide and 50 high the view becomes 120 by 60, which leaves 10 at each side
    // and 5 above and below.
    active->setHeight((extents.maxPoint().y - extents.minPoint().y) * 1.2);
    active->setWidth((extents.maxPoint().x - extents.minPoint().x) * 1.2);
}

void CViewUtil::LayoutZoomExtent(cad::Database* pDb, const std::wstring& strLayoutName)
{
    // Only ids and plain values leave the inner blocks, so each object is closed before the next
    // step opens another.
    cad::ObjectId blockId;
    {
        cad::ObjectGuard<cad::Layout> layout(CLayoutUtil::GetLayoutId(strLayoutName, pDb), cad::OpenMode::forRead);
        if (!layout)
            return;
        blockId = layout->getBlockTableRecordId();
    }
    cad::ObjectId own, shown;
    {
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        if (!block)
            return;
        // The first viewport found becomes own, and each later one overwrites shown. With
        // viewports A, B and C in the block, own is A and shown is C.
        for (const cad::ObjectId& id : block->entityIds()) {
            cad::ObjectGuard<cad::Viewport> viewport(id, cad::OpenMode::forRead);
            if (!viewport)
                continue;
            (own.isNull() ? own : shown) = id;
        }
    }
    if (own.isNull() || shown.isNull())
        return;
    cad::Point2d center;
    double height = 0.0;
    {
        cad::ObjectGuard<cad::Viewport> viewport(shown, cad::OpenMode::forRead);
        if (!viewport)
            return;
        center = cad::Point2d(viewport->centerPoint().x, viewport->centerPoint().y);
        height = viewport->height();
    }
    cad::ObjectGuard<cad::Viewport> viewport(own, cad::OpenMode::forWrite);
    if (!viewport)
        return;
    // The centre of the shown viewport on the paper becomes the view centre of the layout's own
    // one. A height of 200 gives a view height of 240.
    viewport->setViewCenter(center);
    viewport->setViewHeight(height * 1.2);
}

void CViewUtil::SetCurrentVisualStyle(const std::wstring& strName, cad::ObjectId visualStyleId)
{
    cad::Database* db = cad::workingDatabase();
    if (!db)
        return;
    // Tested first, so "*" clears the style even when an id is passed. In the other cases a given
    // id wins and the name is not looked at.
    if (strName == L"*") {
        visualStyleId = cad::ObjectId();
    } else if (visualStyleId.isNull()) {
        // If the dictionary does not open or lacks the name, the id stays null and the viewport
        // ends up without a visual style, as with "*".
        cad::ObjectGuard<cad::Dictionary> styles(db->visualStyleDictionaryId(), cad::OpenMode::forRead);
        if (styles)
            styles->getAt(strName, visualStyleId);
    }
    // Read access is enough for the table, because only the record inside it is changed.
    cad::ObjectGuard<cad::ViewportTable> table(db->viewportTableId(), cad::OpenMode::forRead);
    if (!table)
        return;
    cad::ObjectGuard<cad::ViewportTableRecord> active(table->getAt(kActiveViewport), cad::OpenMode::forWrite);
    if (active)
        active->setVisualStyle(visualStyleId);
}
