#pragma once

#include "common/drawing/DrawingTestFixture.h"
#include "TrayDrawRecorder.h"

#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelVerticalLink.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/Database.h"
#include "host/filer/MemoryFiler.h"
#include "host/geometry/Tol.h"

#include <algorithm>
#include <memory>
#include <vector>

// A drawing as the current document with the reducer, riser and trench
// classes registered.
class TrayPieceTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelComponent::rxInit();
        OstrelSRBridge::rxInit();
        OstrelVerticalLink::rxInit();
        OstrelChannel::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    static TrayDrawRecorder Draw(cad::Entity& entity, cad::RegenType type = cad::RegenType::standardDisplay)
    {
        TrayDrawRecorder recorder(type);
        drawAnswer_ = entity.worldDraw(&recorder);
        return recorder;
    }
    // What the last Draw's world drawing answered.
    static bool DrawAnswer() { return drawAnswer_; }

    // The items the entity files (its own and its bases', as a file filer
    // carries them).
    static cad::FilerItems FiledItems(const cad::Entity& entity, cad::FilerType type = cad::FilerType::file)
    {
        cad::MemoryFiler filer(type);
        EXPECT_EQ(entity.dwgOutFields(&filer), cad::Status::ok);
        return filer.takeItems();
    }

    static cad::ObjectIdArray ModelSpaceIds(cad::Database* database)
    {
        cad::ObjectIdArray ids;
        cad::ObjectGuard<cad::BlockTableRecord> space(database->modelSpaceId(), cad::OpenMode::forRead);
        for (auto it = space->newIterator(); !it->done(); it->step())
            ids.push_back(it->getEntityId());
        return ids;
    }

    static bool HasPoint(const cad::Point3dArray& points, const cad::Point3d& pt, double tol = 1e-9)
    {
        return std::any_of(points.begin(), points.end(),
                           [&](const cad::Point3d& p) { return p.isEqualTo(pt, cad::Tol(tol, tol)); });
    }

    static void ExpectPoints(const cad::Point3dArray& actual, const cad::Point3dArray& expected, double tol = 1e-9)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(actual[i].isEqualTo(expected[i], cad::Tol(tol, tol)))
                << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z << ")";
    }

private:
    static inline bool drawAnswer_ = false;
};
