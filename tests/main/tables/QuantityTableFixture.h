/*
 * Gives tests a drawing in which quantity tables can be drawn from item rows and read back into
 * rows, with the dialog resources loaded for commands that open one. SetUp prepares the drawing
 * first and the resources after it, and TearDown undoes this in reverse. Rows made by the helpers
 * go through DrawTable into the drawing, and ReadRows brings them back for comparison.
 */
#pragma once

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialOffUtil.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/TablesTestSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/ui/Resources.h"

#include <cstdlib>
#include <vector>

// Quantity tables drawn as the take-off and the merges draw them, at label
// scale 1, with the module's dialogs loaded for the commands that ask.
class QuantityTableTest : public TablesDrawingTest {
protected:
    void SetUp() override
    {
        TablesDrawingTest::SetUp();
        CDwgScaleUtil::SetScale(1, 1, db());
        // Without the variable the resources are looked for below the current directory, so the
        // tests must then be started from the source root.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path folder =
            std::filesystem::path(source ? source : ".") / "resources" / "OstrelWeakCurrent_x64";
        // Unloading first makes the module's resources come from these two files and not from an
        // earlier load.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.merge.rc.json"}));
    }
    void TearDown() override
    {
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        TablesDrawingTest::TearDown();
    }

    // Spec, unit and kind are fixed, so two rows differ only in what the caller passes.
    static CMaterialItem Row(const std::wstring& name, double quantity, const std::wstring& subSystem = L"广播",
                             const std::wstring& remark = L"")
    {
        CMaterialItem item;
        item.m_strName = name;
        item.m_strSpec = L"S";
        item.m_strUnit = L"个";
        item.m_dQuantity = quantity;
        item.m_strRemark = remark;
        item.m_strSubSystem = subSystem;
        item.m_strKind = L"设备";
        return item;
    }
    // Rows(3) gives R1, R2 and R3 with quantities 1, 2 and 3, so a row can be told by its name or
    // its quantity; a count of 0 gives no rows.
    static std::vector<CMaterialItem> Rows(int count)
    {
        std::vector<CMaterialItem> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back(Row(L"R" + std::to_wstring(i), i));
        return rows;
    }
    cad::ObjectId DrawTable(const std::vector<CMaterialItem>& rows, const cad::Point3d& at = {0, 0, 0},
                            const std::wstring& name = L"工程数量表", const std::wstring& layer = L"0") const
    {
        // The layer is added before the table that is drawn on it.
        CLayerUtil::Add(layer, 7, db());
        return CDrawTableUtil::DrawQuantityTable(at, name, name, rows, layer,
                                                 CMaterialOffUtil::GetDefaultOutputColumns(), {});
    }
    static std::vector<CMaterialItem> ReadRows(const cad::ObjectId& id)
    {
        std::vector<CMaterialItem> rows;
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        // An id that cannot be opened as a table gives an empty list, which looks the same as a
        // table without rows.
        if (table)
            CMaterialTableUtil::ReadTable(table.object(), rows);
        return rows;
    }
    // Model-space entities of a class, in model-space order.
    template <class T>
    std::vector<cad::ObjectId> EntitiesOf() const
    {
        std::vector<cad::ObjectId> ids;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (id.objectClass() && id.objectClass()->isDerivedFrom(T::desc()))
                ids.push_back(id);
        return ids;
    }
};
