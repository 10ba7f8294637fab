#pragma once

#include "host/base/ObjectId.h"
#include "host/editor/InputPointMonitor.h"

#include <string>

namespace cad {
class Document;
class Entity;
} // namespace cad

// The cursor tooltip of EntityInfo: the engineering data of the trays,
// trenches, paths and lead symbols under the pick box, the first of them
// highlighted. Attached to one document's input points while it lives.
class CEntInfoTip : public cad::InputPointMonitor {
public:
    // With bAttach, watches the document's cursor and becomes its record's
    // monitor; otherwise attached to nothing.
    CEntInfoTip(bool bAttach, cad::Document* pDoc);
    ~CEntInfoTip() override;
    CEntInfoTip(const CEntInfoTip&) = delete;
    CEntInfoTip& operator=(const CEntInfoTip&) = delete;

    cad::Status monitorInputPoint(const cad::InputPoint& input, cad::InputPointMonitorResult& result) override;

    // The text the entities in the aperture give, in order; entities that
    // do not open add nothing. Reads the current drawing's scale.
    static std::wstring ComposeText(const cad::ObjectIdArray& ids);
    // The text of one entity (empty for other kinds).
    static std::wstring EntityText(const cad::Entity* pEnt, int nScale);
    // The entity the tips highlighted last (shared by every document).
    static cad::ObjectId HighlightedEntity();

private:
    static void TrackHighlight(const cad::ObjectId& candidate);

    cad::Document* m_pDocument = nullptr;
    std::wstring m_strText;
};
