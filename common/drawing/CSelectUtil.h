#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"
#include "host/database/SubentPath.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

namespace cad {
class Entity;
class RxClass;
} // namespace cad

// Getting entities from the user or from the working drawing's model space.
// An entity is of a class when it is of that class or derived from it (a
// null class takes every entity); only the sample filter compares classes
// exactly. Entities handed back open are the caller's to close; pick points
// come back in world coordinates.
class VRELCOMMONLIB_API CSelectUtil {
public:
    CSelectUtil() = default;
    CSelectUtil(const CSelectUtil&) = default;
    CSelectUtil& operator=(const CSelectUtil&) = default;
    virtual ~CSelectUtil();

    // While on, the picks and the class-filtered selections highlight every
    // entity they accept and remember it (each once) in m_highLightIds.
    static bool m_bHighLight;
    static cad::ObjectIdArray m_highLightIds;
    static void SetHighLightStatus(bool bHighLight);
    // Removes the highlight of every remembered entity and forgets them.
    static void UnHighLightEnts();

    // Asks for one entity until one of the class (or of any listed class) is
    // picked; a wrong one is refused with a message. True with the entity
    // open for write or read as bOpenForWrite says; false with a null entity
    // on a miss, Enter or Escape, or when the picked entity cannot be opened
    // (reported with the status).
    static bool PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc,
                                   cad::Point3d& pickPoint, bool bOpenForWrite);
    static bool PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt,
                                   const std::vector<cad::RxClass*>& classDescs, cad::Point3d& pickPoint,
                                   bool bOpenForWrite);
    // Without the pick point the entity is opened for write, whatever
    // bOpenForWrite says.
    static bool PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc,
                                   bool bOpenForWrite = true);
    static bool PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt,
                                   const std::vector<cad::RxClass*>& classDescs, bool bOpenForWrite = true);
    // Asks again after a pick that meets nothing, until Enter, Space, the
    // right button or Escape ends it (bEscaped true only for Escape and a
    // cancel).
    static bool PromptSelectEntity2(const wchar_t* szPrompt, cad::Entity*& pEnt,
                                    const std::vector<cad::RxClass*>& classDescs, cad::Point3d& pickPoint,
                                    bool& bEscaped, bool bOpenForWrite);
    static bool PromptSelectEntity2(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc,
                                    cad::Point3d& pickPoint, bool& bEscaped, bool bOpenForWrite);

    // One pick through a filter: the entity and the selection marker of what
    // was picked; true when the marker is not 0.
    static bool SelectComplexEnt(cad::ObjectId& id, cad::GsMarker& marker, const cad::ResBuf* filter);
    // The same for the system's surface entities; the class is not used.
    static bool SelectComplexEnt(cad::ObjectId& id, cad::GsMarker& marker, cad::RxClass* classDesc);
    // The edge under the pick as a new entity (the caller deletes it), or
    // null when there is none; false only when nothing was picked.
    static bool SelectComplexEnt(cad::ObjectId& id, cad::Entity*& pSubEnt, const cad::ResBuf* filter);

    // Prints the prompt and lets the user select; on success the ids are
    // replaced by the selection.
    static bool PromptSelectEnts(const wchar_t* szPrompt, const cad::ResBuf* filter, cad::ObjectIdArray& ids);
    static bool PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids);
    // Clears the ids, prints the prompt, lets the user select and keeps the
    // entities of the classes in selection order; true when any was kept.
    static bool PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids,
                                 const std::vector<cad::RxClass*>& classDescs);
    static bool PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids, cad::RxClass* classDesc);
    // A sample entity gives the class (exact), layer or colour index that
    // the selected entities must share; they are appended to the ids.
    static bool PromptSelectEnts(cad::ObjectIdArray& ids);

    // Crossing selection of a 0.002 square around the point; appends and
    // returns the number found, -1 when none.
    static int SelectAtPoint(const cad::Point3d& pt, const cad::ResBuf* filter, cad::ObjectIdArray& ids);
    // Crossing selection between the corners at elevation 0; appends.
    static void GetEntityInRectangleBySSet(const cad::Point2d& pt1, const cad::Point2d& pt2, cad::ObjectIdArray& ids);
    // Appends every model-space entity whose extents, seen from above, meet
    // the rectangle.
    static void GetEntityInRectangle(const cad::Point2d& pt1, const cad::Point2d& pt2, cad::ObjectIdArray& ids);
    // Replace the ids by the model-space entities on the layer(s); false,
    // with no ids, when a layer does not exist.
    static bool GetEntityOnLayer(const wchar_t* szLayerName, cad::ObjectIdArray& ids);
    static bool GetEntityOnLayers(const std::vector<std::wstring>& layerNames, cad::ObjectIdArray& ids);
    // Append the model-space entities of the classes, in model-space order.
    static void Select(std::vector<cad::RxClass*> classDescs, cad::ObjectIdArray& ids);
    static void Select(cad::RxClass* classDesc, cad::ObjectIdArray& ids);
};
