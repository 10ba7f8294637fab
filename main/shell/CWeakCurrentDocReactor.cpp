/*
 * Gives each document a scale record and a scale pane as it is created, and takes the pane away
 * before it is destroyed. The object registers itself with the document manager when constructed
 * and unregisters when destroyed, so creating and deleting the one global instance starts and
 * stops the listening.
 */
#include "main/shell/CWeakCurrentDocReactor.h"

#include "main/shell/CDwgScaleSettings.h"
#include "main/shell/CStatusBarUtil.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

namespace {

CWeakCurrentDocReactor* g_pWeakCurrentDocReactor = nullptr;

} // namespace

CWeakCurrentDocReactor::CWeakCurrentDocReactor() { cad::DocumentManager::instance().addReactor(this); }

CWeakCurrentDocReactor::~CWeakCurrentDocReactor() { cad::DocumentManager::instance().removeReactor(this); }

void CWeakCurrentDocReactor::documentCreated(cad::Document* doc)
{
    int nInfoScale = CDwgScaleSettings::kDefaultInfoScale, nLabelScale = CDwgScaleSettings::kDefaultLabelScale;
    // A drawing that already has a scale keeps it; the settings fill in only where there is none.
    if (!CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, doc->database())) {
        CDwgScaleSettings::Read(nInfoScale, nLabelScale);
        CDwgScaleUtil::SetScale(nInfoScale, nLabelScale, doc->database());
    }
    // Added last, because the new pane reads its scale from the drawing at once.
    CStatusBarUtil::AddDwgScalePane(doc);
}

void CWeakCurrentDocReactor::documentToBeDestroyed(cad::Document* doc) { CStatusBarUtil::RemoveAllPanes(doc); }

void CreateWeakCurrentDocReactor()
{
    if (!g_pWeakCurrentDocReactor)
        g_pWeakCurrentDocReactor = new CWeakCurrentDocReactor();
}

void DeleteWeakCurrentDocReactor()
{
    delete g_pWeakCurrentDocReactor;
    // Cleared so that a later create call makes a new reactor.
    g_pWeakCurrentDocReactor = nullptr;
}
