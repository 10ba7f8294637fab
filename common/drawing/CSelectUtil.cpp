/*
 * Gets entities in three ways: by single picks, by the host's selection sets, and by walking the
 * ids of the drawing. The single picks by class share PickOfClasses, which asks, opens, checks the
 * class and either hands the entity over open or closes it and asks again. The walks share
 * ForEachEntity, which opens entities for read one at a time, so these functions return ids
 * instead of open entities. Accepted entities pass through HighlightAccepted in the class-filtered
 * prompts, and the ids it collects in the static array stay there until UnHighLightEnts is called.
 */
#include "common/drawing/CSelectUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/commands/FilterPickKeys.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CGeRectangleUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/UserInput.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cwctype>

namespace {

const wchar_t* const kWrongClass = L"选择的实体类型不合要求, 请再次选择...\n";

// One matching class is enough. A null entry matches whatever the entity is, while an empty list
// matches nothing.
bool IsOfAny(const cad::Entity& entity, const std::vector<cad::RxClass*>& classDescs)
{
    return std::any_of(classDescs.begin(), classDescs.end(),
                       [&](const cad::RxClass* c) { return !c || entity.isKindOf(c); });
}

// Highlights an accepted entity and remembers it, while highlighting is on.
void HighlightAccepted(const cad::Entity& entity)
{
    if (!CSelectUtil::m_bHighLight)
        return;
    entity.highlight();
    // The highlight is applied again on a repeated pick, but the id is stored once, so the array
    // holds no duplicates when UnHighLightEnts walks it.
    cad::ObjectIdArray& remembered = CSelectUtil::m_highLightIds;
    if (std::find(remembered.begin(), remembered.end(), entity.objectId()) == remembered.end())
        remembered.push_back(entity.objectId());
}

// The host's pick while FilterPickKeys notes the key that may end it.
int PickNotingKeys(const wchar_t* szPrompt, cad::ObjectId& id, cad::Point3d& picked)
{
    // Reset before the pick, so that the key PickOfClasses reads afterwards belongs to this pick
    // and not to an earlier one.
    ResetPickKey();
    // A failed registration is reported and the pick still runs, just without the filter noting
    // keys. The flag also keeps the removal below from being called for a filter that was not
    // registered.
    const bool noting = cad::registerFilterWinMsg(FilterPickKeys);
    if (!noting)
        cad::printToCommandLine(L"VrelCommonLib: 无法注册钩子函数FilterWinMsg\n");
    const int code = cad::entSel(szPrompt, id, picked);
    if (noting)
        cad::removeFilterWinMsg(FilterPickKeys);
    return code;
}

// The pick loop of every PromptSelectEntity form. With pEscaped the loop
// asks again after a pick that gave nothing without a key of interest (in
// the host: an empty answer typed as a line), and tells Escape from the
// other keys.
bool PickOfClasses(const wchar_t* szPrompt, cad::Entity*& pEnt, const std::vector<cad::RxClass*>& classDescs,
                   cad::Point3d& pickPoint, bool bOpenForWrite, bool* pEscaped)
{
    // Set to null before the first prompt, so a return on a failed pick leaves the caller with a
    // null pointer instead of an old one.
    pEnt = nullptr;
    for (;;) {
        cad::ObjectId id;
        cad::Point3d picked;
        const int code = pEscaped ? PickNotingKeys(szPrompt, id, picked) : cad::entSel(szPrompt, id, picked);
        if (code != cad::rt::normal) {
            if (!pEscaped)
                return false;
            const PickKey key = LastPickKey();
            // Asks again just for code none with no key noted. Code none with a noted key other
            // than Escape ends the loop with *pEscaped false; code cancel, or Escape as the noted
            // key, ends it with true. Any other failing code also ends the loop.
            if (code == cad::rt::none && key == kPickKeyNone) {
                cad::printToCommandLine(L"\n未选择到任何实体, 请再次选择(如果需要退出可按下右键/空格/回车):");
                continue;
            }
            *pEscaped = code == cad::rt::cancel || key == kPickKeyEscape;
            return false;
        }
        const cad::Status status =
            cad::openObject(pEnt, id, bOpenForWrite ? cad::OpenMode::forWrite : cad::OpenMode::forRead);
        // An entity that cannot be opened ends the prompt instead of asking again, and pEnt goes
        // back to null whatever openObject left in it.
        if (status != cad::Status::ok) {
            pEnt = nullptr;
            CRefusalUtil::Print(cad::format(L"\n拾取实体失败!(%d)", static_cast<int>(status)),
                                L"the entity picked could not be opened");
            return false;
        }
        if (IsOfAny(*pEnt, classDescs)) {
            // The pick comes in user coordinates and is converted here. pickPoint is written for
            // an accepted entity alone, so it keeps its old value on failure. The entity stays
            // open, and closing it passes to the caller.
            pickPoint = CConvertUtil::UcsToWcsPoint(picked);
            HighlightAccepted(*pEnt);
            return true;
        }
        // A refused entity has to be closed before the next prompt, since pEnt is about to be
        // reused and nobody else could close it.
        pEnt->close();
        pEnt = nullptr;
        cad::printToCommandLine(kWrongClass);
    }
}

// Gives an empty array when there is no working database or its model space cannot be opened, so
// callers simply walk nothing. The ids are copied out, and the block table record is released
// before the entities are opened.
cad::ObjectIdArray WorkingModelSpaceIds()
{
    cad::Database* db = cad::workingDatabase();
    if (!db)
        return {};
    cad::ObjectGuard<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), cad::OpenMode::forRead);
    return modelSpace ? modelSpace->entityIds() : cad::ObjectIdArray();
}

// Opens each id for read and hands the entity to fn; ids that cannot be
// opened are skipped.
template <class Fn> void ForEachEntity(const cad::ObjectIdArray& ids, Fn fn)
{
    // The guard lives for one pass, so an entity is released before the next is opened. fn must
    // not add to or remove from the array being walked, because that would invalidate the loop's
    // iterators.
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            fn(*entity.object());
    }
}

// The host's selection of a single pick through the filter, with the marker
// of what was picked.
bool PickWithMarker(const cad::ResBuf* filter, cad::ObjectId& id, cad::GsMarker& marker)
{
    cad::SelectionSet selection;
    // The mode string asks for a single selection, so entry 0 is the one of interest. id and
    // marker are written at the end and keep their old values when the selection fails.
    if (cad::ssGet(L"_:S", nullptr, nullptr, filter, selection) != cad::rt::normal)
        return false;
    cad::SelectedObject first;
    if (!selection.nameX(0, first))
        return false;
    id = first.id;
    marker = first.gsMarker;
    return true;
}

// What the sample filter compares.
struct Sample {
    cad::RxClass* classDesc = nullptr;
    cad::ObjectId layer;
    int colorIndex = 0;
};

} // namespace

bool CSelectUtil::m_bHighLight = false;
cad::ObjectIdArray CSelectUtil::m_highLightIds;

CSelectUtil::~CSelectUtil() = default;

void CSelectUtil::SetHighLightStatus(bool bHighLight) { m_bHighLight = bHighLight; }

void CSelectUtil::UnHighLightEnts()
{
    // An entity that can no longer be opened, such as an erased one, is skipped but still
    // forgotten by the clear below. The clear has to follow the walk, which reads this same array.
    ForEachEntity(m_highLightIds, [](const cad::Entity& entity) { entity.unhighlight(); });
    m_highLightIds.clear();
}

bool CSelectUtil::PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc,
                                     cad::Point3d& pickPoint, bool bOpenForWrite)
{
    // The single class becomes a list of one, so a null class accepts the first entity that opens.
    // The null last argument makes a failed pick end the prompt at once instead of asking again.
    return PickOfClasses(szPrompt, pEnt, {classDesc}, pickPoint, bOpenForWrite, nullptr);
}

bool CSelectUtil::PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt,
                                     const std::vector<cad::RxClass*>& classDescs, cad::Point3d& pickPoint,
                                     bool bOpenForWrite)
{
    return PickOfClasses(szPrompt, pEnt, classDescs, pickPoint, bOpenForWrite, nullptr);
}

bool CSelectUtil::PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc, bool)
{
    // Receives the point PickOfClasses needs to write and is then dropped.
    cad::Point3d pickPoint;
    return PickOfClasses(szPrompt, pEnt, {classDesc}, pickPoint, true, nullptr);
}

bool CSelectUtil::PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt,
                                     const std::vector<cad::RxClass*>& classDescs, bool)
{
    cad::Point3d pickPoint;
    return PickOfClasses(szPrompt, pEnt, classDescs, pickPoint, true, nullptr);
}

bool CSelectUtil::PromptSelectEntity2(const wchar_t* szPrompt, cad::Entity*& pEnt,
                                      const std::vector<cad::RxClass*>& classDescs, cad::Point3d& pickPoint,
                                      bool& bEscaped, bool bOpenForWrite)
{
    // Starts as false because the loop writes it just when a pick fails; a success or an entity
    // that cannot be opened leaves it so.
    bEscaped = false;
    return PickOfClasses(szPrompt, pEnt, classDescs, pickPoint, bOpenForWrite, &bEscaped);
}

bool CSelectUtil::PromptSelectEntity2(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc,
                                      cad::Point3d& pickPoint, bool& bEscaped, bool bOpenForWrite)
{
    // The explicit vector selects the list overload; passing classDesc itself would call this same
    // function again without end.
    return PromptSelectEntity2(szPrompt, pEnt, std::vector<cad::RxClass*>{classDesc}, pickPoint, bEscaped,
                               bOpenForWrite);
}

bool CSelectUtil::SelectComplexEnt(cad::ObjectId& id, cad::GsMarker& marker, const cad::ResBuf* filter)
{
    // On a pick with marker 0 the result is false, yet id and marker have already been written.
    return PickWithMarker(filter, id, marker) && marker != 0;
}

bool CSelectUtil::SelectComplexEnt(cad::ObjectId& id, cad::GsMarker& marker, cad::RxClass*)
{
    // The -4 entries bracket an OR group, so an entity passes when its type name is either of the
    // two between them. The address passed below selects the filter overload, and the list
    // outlives that call.
    const cad::ResBuf surfaces{{-4, L"<OR"},
                               {0, L"OSTRELTRIANGLESURFACE"},
                               {0, L"OSTRELCOONSSURFACE"},
                               {-4, L"OR>"}};
    return SelectComplexEnt(id, marker, &surfaces);
}

bool CSelectUtil::SelectComplexEnt(cad::ObjectId& id, cad::Entity*& pSubEnt, const cad::ResBuf* filter)
{
    // Cleared first because two paths below return true without an edge: the picked entity cannot
    // be opened, or the marker leads to no edge path. Callers have to test pSubEnt as well as the
    // result.
    pSubEnt = nullptr;
    cad::GsMarker marker = 0;
    if (!PickWithMarker(filter, id, marker))
        return false;
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    if (!entity)
        return true;
    std::vector<cad::FullSubentPath> paths;
    if (entity->getSubentPathsAtGsMarker(cad::SubentType::edge, marker, cad::Point3d(), cad::Matrix3d(), paths) ==
            cad::Status::ok &&
        !paths.empty())
        pSubEnt = entity->subentPtr(paths.front());
    return true;
}

bool CSelectUtil::PromptSelectEnts(const wchar_t* szPrompt, const cad::ResBuf* filter, cad::ObjectIdArray& ids)
{
    cad::printToCommandLine(szPrompt ? szPrompt : L"");
    cad::SelectionSet selection;
    if (cad::ssGet(nullptr, nullptr, nullptr, filter, selection) != cad::rt::normal)
        return false;
    // Reached after a successful selection, so a cancelled one leaves the caller's ids as they
    // were.
    ids = selection.ids();
    return true;
}

bool CSelectUtil::PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids)
{
    return PromptSelectEnts(szPrompt, nullptr, ids);
}

bool CSelectUtil::PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids,
                                   const std::vector<cad::RxClass*>& classDescs)
{
    // Cleared before the prompt, so a cancelled selection leaves an empty array here, unlike in
    // the filter form. The raw selection goes to its own array because the walk below adds the
    // accepted ids to the caller's.
    ids.clear();
    cad::ObjectIdArray selected;
    if (!PromptSelectEnts(szPrompt, nullptr, selected))
        return false;
    ForEachEntity(selected, [&](const cad::Entity& entity) {
        if (!IsOfAny(entity, classDescs))
            return;
        ids.push_back(entity.objectId());
        HighlightAccepted(entity);
    });
    return !ids.empty();
}

bool CSelectUtil::PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids, cad::RxClass* classDesc)
{
    return PromptSelectEnts(szPrompt, ids, std::vector<cad::RxClass*>{classDesc});
}

// Runs in three steps: pick a sample, choose what to compare, then select and keep the matches.
// Failing or cancelling a step returns false with ids unchanged.
bool CSelectUtil::PromptSelectEnts(cad::ObjectIdArray& ids)
{
    cad::ObjectId sampleId;
    cad::Point3d picked;
    if (cad::entSel(L"\n选择一个实体以获取过滤参数:", sampleId, picked) != cad::rt::normal)
        return false;
    Sample sample;
    {
        // The needed values are copied inside this block, so the sample is closed again before the
        // user is asked anything more.
        cad::ObjectGuard<cad::Entity> entity(sampleId, cad::OpenMode::forRead);
        if (!entity)
            return false;
        sample = {entity->isA(), entity->layerId(), entity->colorIndex()};
    }
    cad::initGet(0, L"E L C B");
    std::wstring keyword;
    const int code = cad::getKword(L"\n输入选择过滤方式([实体类型(E)|图层(L)|颜色(C)])<所有(B)>:", keyword);
    // Enter gives code none and keeps B. A keyword gives its first letter in upper case, so "e"
    // becomes E. Any other outcome, such as a cancel, sets 0, which the check below turns into the
    // end of the command.
    wchar_t mode = L'B';
    if (code == cad::rt::normal && !keyword.empty())
        mode = static_cast<wchar_t>(std::towupper(keyword.front()));
    else if (code != cad::rt::none)
        mode = 0;
    if (mode != L'E' && mode != L'L' && mode != L'C' && mode != L'B') {
        cad::printToCommandLine(L"\n未指定任何关键字, 结束命令.");
        return false;
    }
    cad::SelectionSet selection;
    if (cad::ssGet(nullptr, nullptr, nullptr, nullptr, selection) != cad::rt::normal)
        return false;
    ForEachEntity(selection.ids(), [&](const cad::Entity& entity) {
        const bool sameClass = entity.isA() == sample.classDesc;
        const bool sameLayer = entity.layerId() == sample.layer;
        const bool sameColor = entity.colorIndex() == sample.colorIndex;
        // B requires all three to agree. For a sample circle on layer X with colour 1, a circle on
        // layer X with colour 2 matches under E and L but not under C or B.
        const bool match = mode == L'E'   ? sameClass
                           : mode == L'L' ? sameLayer
                           : mode == L'C' ? sameColor
                                          : sameClass && sameLayer && sameColor;
        if (match)
            ids.push_back(entity.objectId());
    });
    return !ids.empty();
}

int CSelectUtil::SelectAtPoint(const cad::Point3d& pt, const cad::ResBuf* filter, cad::ObjectIdArray& ids)
{
    // For a point at (10, 5) the corners are (9.999, 4.999) and (10.001, 5.001). The height of the
    // point is dropped.
    const cad::Point3d corner1(pt.x - 0.001, pt.y - 0.001, 0.0);
    const cad::Point3d corner2(pt.x + 0.001, pt.y + 0.001, 0.0);
    cad::SelectionSet selection;
    if (cad::ssGet(L"C", &corner1, &corner2, filter, selection) != cad::rt::normal || selection.empty())
        return -1;
    // Past this point at least one entity was found, so the result is 1 or more; -1 stands for
    // nothing found, and ids is then unchanged.
    const cad::ObjectIdArray found = selection.ids();
    ids.insert(ids.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}

void CSelectUtil::GetEntityInRectangleBySSet(const cad::Point2d& pt1, const cad::Point2d& pt2,
                                             cad::ObjectIdArray& ids)
{
    const cad::Point3d corner1(pt1, 0.0), corner2(pt2, 0.0);
    cad::SelectionSet selection;
    if (cad::ssGet(L"C", &corner1, &corner2, nullptr, selection) != cad::rt::normal)
        return;
    const cad::ObjectIdArray found = selection.ids();
    ids.insert(ids.end(), found.begin(), found.end());
}

void CSelectUtil::GetEntityInRectangle(const cad::Point2d& pt1, const cad::Point2d& pt2, cad::ObjectIdArray& ids)
{
    // Compares bounding boxes from the database instead of asking the host to select. A line from
    // (0, 0) to (10, 10) therefore counts for the rectangle (8, 0) to (10, 2), although the line
    // itself misses it. Entities without usable extents are left out.
    ForEachEntity(WorkingModelSpaceIds(), [&](const cad::Entity& entity) {
        cad::Extents3d extents;
        if (entity.getGeomExtents(extents) != cad::Status::ok || extents.isEmpty())
            return;
        if (CGeRectangleUtil::IntersectWithRectangle(extents.minPoint().convert2d(), extents.maxPoint().convert2d(),
                                                     pt1, pt2, 1e-7))
            ids.push_back(entity.objectId());
    });
}

bool CSelectUtil::GetEntityOnLayer(const wchar_t* szLayerName, cad::ObjectIdArray& ids)
{
    return GetEntityOnLayers({szLayerName ? szLayerName : L""}, ids);
}

bool CSelectUtil::GetEntityOnLayers(const std::vector<std::wstring>& layerNames, cad::ObjectIdArray& ids)
{
    ids.clear();
    // All names are resolved to ids before an entity is opened, so one unknown layer returns false
    // with ids still empty. An empty list of names succeeds and finds nothing.
    cad::ObjectIdArray layers;
    for (const std::wstring& name : layerNames) {
        const cad::ObjectId layer = CLayerUtil::GetLayerId(name, cad::workingDatabase());
        if (layer.isNull())
            return false;
        layers.push_back(layer);
    }
    ForEachEntity(WorkingModelSpaceIds(), [&](const cad::Entity& entity) {
        if (std::find(layers.begin(), layers.end(), entity.layerId()) != layers.end())
            ids.push_back(entity.objectId());
    });
    return true;
}

void CSelectUtil::Select(std::vector<cad::RxClass*> classDescs, cad::ObjectIdArray& ids)
{
    // Matches are added behind what ids already holds; callers wanting just this result have to
    // clear it first.
    ForEachEntity(CDwgDatabaseUtil::GetAllEntityIds(nullptr, nullptr), [&](const cad::Entity& entity) {
        if (IsOfAny(entity, classDescs))
            ids.push_back(entity.objectId());
    });
}

void CSelectUtil::Select(cad::RxClass* classDesc, cad::ObjectIdArray& ids)
{
    Select(std::vector<cad::RxClass*>{classDesc}, ids);
}
