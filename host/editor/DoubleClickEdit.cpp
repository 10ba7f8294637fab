/*
 * Registers the protocol class; its handlers do nothing, so subclasses override only what they
 * need.
 */
#include "host/editor/DoubleClickEdit.h"

#include "host/base/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(DoubleClickEdit, RxObject, L"", nullptr)

DoubleClickEdit::~DoubleClickEdit() = default;

void DoubleClickEdit::startEdit(Entity*, Point3d) {}

void DoubleClickEdit::finishEdit() {}

} // namespace cad
