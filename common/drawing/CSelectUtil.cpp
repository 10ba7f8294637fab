#include "common/drawing/CSelectUtil.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

namespace {

bool IsOfClass(const cad::Entity& entity, const cad::RxClass* classDesc)
{
    return !classDesc || entity.isKindOf(classDesc);
}

} // namespace

CSelectUtil::~CSelectUtil() = default;

bool CSelectUtil::PromptSelectEntity(const wchar_t* szPrompt, cad::Entity*& pEnt, cad::RxClass* classDesc, bool)
{
    pEnt = nullptr;
    for (;;) {
        cad::ObjectId id;
        cad::Point3d pickPoint;
        if (cad::entSel(szPrompt, id, pickPoint) != cad::rt::normal)
            return false;
        const cad::Status status = cad::openObject(pEnt, id, cad::OpenMode::forWrite);
        if (status != cad::Status::ok) {
            cad::printToCommandLine(cad::format(L"\n拾取实体失败!(%d)", static_cast<int>(status)));
            return false;
        }
        if (IsOfClass(*pEnt, classDesc))
            return true;
        pEnt->close();
        pEnt = nullptr;
        cad::printToCommandLine(L"选择的实体类型不合要求, 请再次选择...\n");
    }
}

bool CSelectUtil::PromptSelectEnts(const wchar_t* szPrompt, cad::ObjectIdArray& ids, cad::RxClass* classDesc)
{
    ids.clear();
    cad::printToCommandLine(szPrompt ? szPrompt : L"");
    cad::SelectionSet selection;
    if (cad::ssGet(nullptr, nullptr, nullptr, nullptr, selection) != cad::rt::normal)
        return false;
    for (const cad::ObjectId& id : selection.ids()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && IsOfClass(*entity.object(), classDesc))
            ids.push_back(id);
    }
    return !ids.empty();
}
