/*
 * Doubles the size of a double-clicked marker, holding a document lock around the change, and
 * ignores other entities before any lock is taken.
 */
#include "ProbeDoubleClick.h"

#include "ProbeMarker.h"

#include "host/editor/DocumentManager.h"
#include "host/platform/CommandLineOutput.h"

void ProbeDoubleClick::startEdit(cad::Entity* entity, cad::Point3d)
{
    auto* marker = ProbeMarker::cast(entity);
    if (!marker)
        return;
    auto& docs = cad::DocumentManager::instance();
    docs.lockDocument(docs.curDocument());
    // setSize asserts write access, so the upgrade has to succeed first.
    if (marker->upgradeOpen() == cad::Status::ok) {
        marker->setSize(marker->size() * 2);
        cad::print(L"\n[probe] marker doubled to %.4f", marker->size());
        marker->close();
    }
    docs.unlockDocument(docs.curDocument());
}

void ProbeDoubleClick::finishEdit() { cad::print(L"\n[probe] edit finished\n"); }
