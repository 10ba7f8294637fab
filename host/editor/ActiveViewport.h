#pragma once

#include "host/CadApi.h"
#include "host/editor/ViewState.h"

namespace cad {

class Document;

// Keeps a document's view and its "*Active" viewport record in step both
// ways: a change of the view is written into the record, a change of the
// record (by anyone) becomes the view.
class CAD_API ActiveViewport {
public:
    // The drawing window: its size in pixels (SCREENSIZE).
    static constexpr int kScreenWidth = 1600;
    static constexpr int kScreenHeight = 1000;
    static double screenAspect() { return double(kScreenWidth) / kScreenHeight; }

    // The record into the view (and starts watching the record).
    static void readView(Document& doc);
    // The view into the record.
    static void writeView(Document& doc);
    // A new view: written into the record; editor reactors hear viewChanged.
    static void setView(Document& doc, const ViewState& view);
};

} // namespace cad
