#pragma once

#include "host/editor/DocManagerReactor.h"

// Watches the host's documents for the module: every new drawing shows the
// side panel again (it is destroyed with the last drawing). Listens from
// construction to destruction.
class CWcpDocReactor : public cad::DocManagerReactor {
public:
    CWcpDocReactor();
    ~CWcpDocReactor() override;
    CWcpDocReactor(const CWcpDocReactor&) = delete;
    CWcpDocReactor& operator=(const CWcpDocReactor&) = delete;

    void documentCreated(cad::Document* doc) override;
};
