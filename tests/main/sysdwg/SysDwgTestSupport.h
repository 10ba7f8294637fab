#pragma once

#include "appcommon/WiringTestSupport.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBuf.h"
#include "host/database/ObjectGuard.h"

#include <vector>

// The wiring drawing with raw XData written on entities, as a received
// drawing may hold it.
class SysDwgTest : public WiringTest {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        OstrelDeviceRect::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // Registers the application and writes its block as given.
    void writeXData(const cad::ObjectId& id, const wchar_t* app, const std::vector<cad::TypedValue>& values)
    {
        CXDataUtil::RegApp(db(), app);
        cad::ResBuf block;
        block.append(cad::TypedValue(1001, app));
        for (const cad::TypedValue& v : values)
            block.append(v);
        cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
        ASSERT_EQ(object->setXData(block), cad::Status::ok);
    }
    // The entity's block of the application (empty when it has none).
    static cad::ResBuf xDataOf(const cad::ObjectId& id, const wchar_t* app)
    {
        cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
        return object->xData(app);
    }
};
