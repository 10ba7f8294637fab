#pragma once

#include "host/editor/DocManagerReactor.h"

struct CDocData;

namespace cad {
class Document;
}

// The module's per-document records, watching the document manager: a
// document about to be destroyed takes its tooltip with it, and the
// module's unload (Release) takes every tooltip away, so no monitor
// outlives its document or the module.
class AsdkDataManager : public cad::DocManagerReactor {
public:
    // The module's manager, made and added as a reactor on first use.
    static AsdkDataManager& Instance();
    // Deletes every document's tooltip, removes the reactor and deletes it.
    static void Release();

    // The document's record (the current document when null); null when
    // there is no document.
    CDocData* DocData(cad::Document* pDoc = nullptr);

    void documentToBeDestroyed(cad::Document* pDoc) override;

private:
    AsdkDataManager();
    ~AsdkDataManager() override;
    void DeleteTipOf(cad::Document* pDoc);
};
