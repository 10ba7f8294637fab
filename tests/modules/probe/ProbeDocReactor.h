#pragma once

#include "host/editor/DocManagerReactor.h"

// Tells which documents come and go, and refuses the lock asked for by
// the command name PROBEVETOED.
class ProbeDocReactor : public cad::DocManagerReactor {
public:
    ProbeDocReactor();
    ~ProbeDocReactor() override;
    void documentCreated(cad::Document* doc) override;
    void documentToBeDestroyed(cad::Document* doc) override;
    void documentLockModeChanged(cad::Document* doc, cad::DocLockMode myPrevious, cad::DocLockMode myCurrent,
                                 cad::DocLockMode current, const std::wstring& globalCommandName) override;
};
