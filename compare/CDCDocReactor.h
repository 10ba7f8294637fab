#pragma once

#include "host/editor/DocManagerReactor.h"

// Forgets the comparison when one of the compared drawings closes, and
// warns before a save or close while the difference colours are applied.
// It adds itself to the document manager and removes itself at the end.
class CDCDocReactor : public cad::DocManagerReactor {
public:
    CDCDocReactor();
    ~CDCDocReactor() override;

    void documentToBeDestroyed(cad::Document* doc) override;
    void documentLockModeChanged(cad::Document* doc, cad::DocLockMode myPreviousMode, cad::DocLockMode myCurrentMode,
                                 cad::DocLockMode currentMode, const std::wstring& globalCommandName) override;
};
