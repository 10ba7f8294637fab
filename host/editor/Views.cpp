/*
 * Sets, reads and fits the view of the current document, and measures the drawing extents such
 * views are fitted to. Methods that alter the view take a copy of the document's ViewState, edit
 * it and pass it to change(), which stores the old view in a per-document history before setting
 * the new one. zoomPrevious() takes views back out of that history and sets them directly, so
 * going back is not itself remembered. The overload of zoomExtents() that takes a Database uses
 * neither document nor history: it edits the viewport record itself.
 */
#include "host/editor/Views.h"

#include "host/base/DrawingNumber.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentData.h"
#include "host/editor/DocumentManager.h"

#include <vector>

namespace cad {

namespace {

DocumentData<std::vector<ViewState>> history;

Document* currentDocument() { return DocumentManager::instance().curDocument(); }

bool holdsDrawingNumbers(const Extents3d& e)
{
    const Point3d& a = e.minPoint();
    const Point3d& b = e.maxPoint();
    return isDrawingNumber(a.x) && isDrawingNumber(a.y) && isDrawingNumber(a.z) && isDrawingNumber(b.x) &&
           isDrawingNumber(b.y) && isDrawingNumber(b.z);
}

Status change(const ViewState& view)
{
    Document* doc = currentDocument();
    if (!doc)
        return Status::noDatabase;
    auto& previous = *history.get(doc);
    // The old view must be saved before setView() below replaces it. The newest entry is at the
    // back.
    previous.push_back(doc->view());
    // The list reaches eleven entries for a moment; dropping the oldest one limits zoomPrevious()
    // to ten steps back.
    if (previous.size() > 10)
        previous.erase(previous.begin());
    ActiveViewport::setView(*doc, view);
    return Status::ok;
}

Point2d display(const ViewState& view, const Point3d& world)
{
    // Only x and y are kept: a view's centre and size are measured in this display plane, and
    // depth plays no part in them.
    const Point3d p = view.worldToDisplay() * world;
    return {p.x, p.y};
}

Point2d display(const Document& doc, const Point3d& world) { return display(doc.view(), world); }

// The view looking as the given one looks that shows world extents.
ViewState showing(ViewState view, const Extents3d& ext)
{
    const Point3d& a = ext.minPoint();
    const Point3d& b = ext.maxPoint();
    // The bounds start inverted, so the first corner replaces both of them.
    Point2d lo(1e300, 1e300), hi(-1e300, -1e300);
    // Bits 0, 1 and 2 of i pick the upper or lower x, y and z; i = 5 gives (b.x, a.y, b.z). All
    // eight corners are projected because in a turned view any of them can be the outermost.
    for (int i = 0; i < 8; ++i) {
        const Point2d p = display(view, Point3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
        lo = Point2d(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Point2d(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    view.showBox(lo, hi, ActiveViewport::screenAspect());
    // Both sizes grow by the same factor, so their ratio stays: 200 by 100 becomes 220 by 110,
    // which leaves 5 percent of the old size free on each side.
    view.height *= 1.1;
    view.width *= 1.1;
    return view;
}

} // namespace

Status Views::setCurrentView(const AbstractViewTableRecord& record)
{
    Document* doc = currentDocument();
    if (!doc)
        return Status::noDatabase;
    ViewState view = doc->view();
    view.readFrom(record);
    view.fitAspect(ActiveViewport::screenAspect());
    return change(view);
}

Status Views::getCurrentView(AbstractViewTableRecord& record)
{
    Document* doc = currentDocument();
    if (!doc)
        return Status::noDatabase;
    doc->view().writeTo(record);
    return Status::ok;
}

Status Views::zoomWindow(const Point3d& a, const Point3d& b)
{
    Document* doc = currentDocument();
    if (!doc)
        return Status::noDatabase;
    ViewState view = doc->view();
    // The corners go from user to world to display coordinates, projected with the view that is
    // still current.
    view.showBox(display(*doc, ucsToWorld(a)), display(*doc, ucsToWorld(b)), ActiveViewport::screenAspect());
    return change(view);
}

Status Views::zoomCenter(const Point3d& center, double height)
{
    Document* doc = currentDocument();
    // Written as a negation so that NaN is refused too; height <= 0 would let it through.
    if (!doc || !(height > 0))
        return Status::invalidInput;
    ViewState view = doc->view();
    view.center = display(*doc, ucsToWorld(center));
    view.height = height;
    // The aspect is width over height: a height of 10 on a screen of aspect 1.5 gives a width of
    // 15.
    view.width = height * ActiveViewport::screenAspect();
    return change(view);
}

Status Views::zoomScale(double factor)
{
    Document* doc = currentDocument();
    if (!doc || !(factor > 0))
        return Status::invalidInput;
    ViewState view = doc->view();
    // Dividing makes a factor above 1 zoom in: factor 2 turns a height of 100 into 50. The centre
    // stays, and the factor is relative to the present view.
    view.height /= factor;
    view.width /= factor;
    return change(view);
}

Extents3d Views::drawingExtents(Database* db)
{
    Extents3d ext;
    BlockTableRecord* space = nullptr;
    // A null database or a space that can't be opened gives the same empty result as a space with
    // nothing to measure, so callers need to test only isEmpty().
    if (!db || openObject(space, db->currentSpaceId(), OpenMode::forRead) != Status::ok)
        return ext;
    for (const ObjectId& id : space->entityIds()) {
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forRead) != Status::ok)
            continue;
        Extents3d e;
        // An entity whose size overflows would leave no view to show the others.
        if (entity->visibility() == Visibility::visible && entity->getGeomExtents(e) == Status::ok &&
            holdsDrawingNumbers(e))
            ext.addExt(e);
        entity->close();
    }
    space->close();
    return ext;
}

bool Views::zoomExtents()
{
    Document* doc = currentDocument();
    if (!doc)
        return false;
    const Extents3d ext = drawingExtents(doc->database());
    if (ext.isEmpty())
        return false;
    return change(showing(doc->view(), ext)) == Status::ok;
}

bool Views::zoomExtents(Database& db)
{
    const Extents3d ext = drawingExtents(&db);
    ViewportTable* table = nullptr;
    // The extents are tested first, so for an empty drawing the table is never opened and this
    // return has nothing to close.
    if (ext.isEmpty() || db.getViewportTable(table, OpenMode::forRead) != Status::ok)
        return false;
    ObjectId activeId;
    table->getAt(L"*Active", activeId);
    table->close();
    ViewportTableRecord* record = nullptr;
    if (openObject(record, activeId, OpenMode::forWrite) != Status::ok)
        return false;
    // With no document to supply a view, it is rebuilt from the record, fitted, and written back
    // into the same record.
    ViewState view;
    view.readFrom(*record);
    showing(view, ext).writeTo(*record);
    record->close();
    return true;
}

bool Views::zoomPrevious()
{
    Document* doc = currentDocument();
    if (!doc || history.get(doc)->empty())
        return false;
    auto& previous = *history.get(doc);
    // A copy, because pop_back() destroys the element that back() refers to.
    const ViewState view = previous.back();
    previous.pop_back();
    ActiveViewport::setView(*doc, view);
    return true;
}

Status Views::setViewDirection(const Vector3d& direction)
{
    Document* doc = currentDocument();
    if (!doc || direction.isZeroLength())
        return Status::invalidInput;
    ViewState view = doc->view();
    // Direction and twist, and the target below, must be set before showing() is called, since it
    // projects the extents with the view it is given.
    view.direction = direction.normal();
    view.twist = 0;
    const Extents3d ext = drawingExtents(doc->database());
    if (!ext.isEmpty()) {
        view.target = ext.center();
        view = showing(view, ext);
    } else {
        // With nothing to fit, the size and target stay as they were and only the centre is reset.
        view.center = Point2d();
    }
    return change(view);
}

void Views::regen()
{
    Document* doc = currentDocument();
    if (!doc)
        return;
    const Extents3d ext = drawingExtents(doc->database());
    // An empty drawing keeps the extents stored before.
    if (ext.isEmpty())
        return;
    // The early returns all come before this call, so each beginHostWrite() is matched by
    // endHostWrite().
    DocumentManager::instance().beginHostWrite();
    doc->database()->setExtmin(ext.minPoint());
    doc->database()->setExtmax(ext.maxPoint());
    DocumentManager::instance().endHostWrite();
}

void Views::vportsToVportTableRecords()
{
    if (Document* doc = currentDocument())
        ActiveViewport::writeView(*doc);
}

void Views::vportTableRecordsToVports()
{
    if (Document* doc = currentDocument())
        ActiveViewport::readView(*doc);
}

} // namespace cad
