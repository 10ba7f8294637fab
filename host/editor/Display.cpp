/*
 * Keeps the temporary vectors and an update count for each document, apart from the drawing
 * itself. grDraw adds vectors, redraw drops them and screenVectors reads them back. Both grDraw
 * and screenVectors first compare the stored view with the document's, since that is where a
 * changed view is noticed.
 */
#include "host/editor/Display.h"

#include "host/editor/CoordinateSystems.h"
#include "host/editor/DocumentData.h"
#include "host/editor/ResultCode.h"
#include "host/editor/ViewState.h"

namespace cad {

namespace {

// What a document's screen shows besides the drawing: vectors belong to the
// view they were drawn over, so a new view has none.
struct Screen {
    ViewState view;
    std::vector<ScreenVector> vectors;
    int updates = 0;

    void keepFor(const ViewState& current)
    {
        // The new view is stored along with the clearing; otherwise the next call would find a
        // difference again and drop vectors drawn since.
        if (!(view == current)) {
            vectors.clear();
            view = current;
        }
    }
};

DocumentData<Screen>& screens()
{
    static DocumentData<Screen> data;
    return data;
}

} // namespace

int grDraw(const Point3d& from, const Point3d& to, int color, int highlight)
{
    Document* doc = DocumentManager::instance().curDocument();
    Screen* screen = screens().get(doc);
    if (!screen)
        return rt::error;
    screen->keepFor(doc->view());
    // The points are stored in world coordinates, so a later change of the user system does not
    // move vectors already drawn.
    screen->vectors.push_back({ucsToWorld(from), ucsToWorld(to), color, highlight != 0});
    return rt::normal;
}

int redraw()
{
    Screen* screen = screens().get();
    if (!screen)
        return rt::error;
    screen->vectors.clear();
    return rt::normal;
}

std::vector<ScreenVector> screenVectors(Document* doc)
{
    if (!doc)
        doc = DocumentManager::instance().curDocument();
    Screen* screen = screens().get(doc);
    if (!screen)
        return {};
    screen->keepFor(doc->view());
    return screen->vectors;
}

int updateDisplay()
{
    Screen* screen = screens().get();
    if (!screen)
        return rt::error;
    ++screen->updates;
    return rt::normal;
}

int displayUpdates(Document* doc)
{
    const Screen* screen = screens().get(doc);
    return screen ? screen->updates : 0;
}

} // namespace cad
