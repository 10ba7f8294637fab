/*
 * Keeps a frame rectangle and a maximised flag with each document, made on first use and held in
 * the document's own data slot, so that no table of windows stands here.
 */
#include "host/editor/DrawingWindows.h"

#include "host/editor/ActiveViewport.h"
#include "host/editor/Document.h"

#include <memory>

namespace cad {

namespace {

// Its address is the key of the data slot; the value is not read.
const char kDrawingFrameKey = 0;

std::shared_ptr<DrawingFrame> frameData(Document* doc)
{
    auto frame = std::static_pointer_cast<DrawingFrame>(doc->data(&kDrawingFrameKey));
    if (!frame) {
        frame = std::make_shared<DrawingFrame>();
        frame->rect = DrawingWindows::viewClientRect(doc);
        doc->setData(&kDrawingFrameKey, frame);
    }
    return frame;
}

} // namespace

DrawingFrame DrawingWindows::frame(Document* doc) { return doc ? *frameData(doc) : DrawingFrame(); }

void DrawingWindows::moveFrame(Document* doc, const UiRect& rect)
{
    if (!doc)
        return;
    auto frame = frameData(doc);
    frame->rect = rect;
    frame->maximised = false;
}

void DrawingWindows::setMaximised(Document* doc, bool maximised)
{
    // The rectangle is left alone, so the one last set is there when the window stops being
    // maximised.
    if (doc)
        frameData(doc)->maximised = maximised;
}

UiRect DrawingWindows::viewClientRect(Document*) { return {0, 0, ActiveViewport::kScreenWidth, ActiveViewport::kScreenHeight}; }

} // namespace cad
