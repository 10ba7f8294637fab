// A test module that double-clicks the drawing's last table, which opens
// the main module's table editor on it, and lists the cells of that table.
// Commands print "[tableeditor] ..." lines for the end-to-end tests.

#include "CommandModuleEntry.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/InputEvents.h"
#include "host/platform/CommandLineOutput.h"

namespace {

const wchar_t* const kTableEditorGroup = L"TABLEEDITORPROBE";

cad::ObjectId LastTable()
{
    cad::ObjectId found;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()))
        if (id.objectClass() && id.objectClass()->isDerivedFrom(OstrelDwgTable::desc()))
            found = id;
    return found;
}

// A double click on the drawing's last table, as the host passes it on.
void EditTable()
{
    const cad::ObjectId id = LastTable();
    if (id.isNull()) {
        cad::print(L"\n[tableeditor] no table\n");
        return;
    }
    cad::InputEvents::doubleClick(id.handle().toString());
}

// Every cell of the last table as "cell R,C=TEXT|DATA", then its name.
void ListTable()
{
    cad::ObjectGuard<OstrelDwgTable> table(LastTable(), cad::OpenMode::forRead);
    if (!table) {
        cad::print(L"\n[tableeditor] no table\n");
        return;
    }
    for (int r = 0; r < table->GetRowCount(); ++r)
        for (int c = 0; c < table->GetColumnCount(); ++c)
            cad::print(L"\n[tableeditor] cell %d,%d=%s|%s", r, c, table->GetCellText(r, c).c_str(),
                       table->GetCellData(r, c).c_str());
    cad::print(L"\n[tableeditor] table %s %s\n", table->GetName().c_str(), table->objectId().handle().toString().c_str());
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kTableEditorGroup, {{L"EDITDWGTABLE", EditTable}, {L"LISTDWGTABLE", ListTable}});
}

CAD_DEFINE_API_VERSION()
