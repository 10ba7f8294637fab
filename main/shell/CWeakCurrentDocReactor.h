#pragma once

#include "host/editor/DocManagerReactor.h"

// Gives every drawing created or opened while the module is loaded a scale
// record when it has none (the settings' scales, CDwgScaleSettings) and a
// scale pane on its status bar, which goes again before the drawing
// closes. One instance listens from CreateWeakCurrentDocReactor to
// DeleteWeakCurrentDocReactor.
class CWeakCurrentDocReactor : public cad::DocManagerReactor {
public:
    CWeakCurrentDocReactor();
    ~CWeakCurrentDocReactor() override;
    CWeakCurrentDocReactor(const CWeakCurrentDocReactor&) = delete;
    CWeakCurrentDocReactor& operator=(const CWeakCurrentDocReactor&) = delete;

    // The drawing the document holds, which at this moment is not yet the
    // working one.
    void documentCreated(cad::Document* doc) override;
    void documentToBeDestroyed(cad::Document* doc) override;
};

// Creates the one reactor unless it exists.
void CreateWeakCurrentDocReactor();
// Deletes it when it exists.
void DeleteWeakCurrentDocReactor();
