/*
 * Supplies the fixture shared by the tray piece tests: class registration, fully set sample
 * pieces, and helpers that draw, file or compare them. Draw and FiledItems run an entity against
 * an in-memory recorder or filer and return what it emitted, so tests compare plain values. The
 * helpers are static, and the drawing's answer is kept in a static member until the next Draw.
 */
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
        // The base class is registered before the classes derived from it, and the hierarchy is
        // built last so that it takes in all four.
        OstrelComponent::rxInit();
        OstrelSRBridge::rxInit();
        OstrelVerticalLink::rxInit();
        OstrelChannel::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // Each class's every filed field away from its default.
    static std::unique_ptr<OstrelSRBridge> FullReducer()
    {
        auto reducer = std::make_unique<OstrelSRBridge>();
        reducer->SetStartPoint({10, 20, 3000});
        // Not of unit length, so a record that normalised the direction would differ.
        reducer->SetDirection({0, 2});
        reducer->SetLength(640);
        reducer->SetStartWidth(400);
        reducer->SetEndWidth(150);
        reducer->SetSRAngle(45);
        reducer->SetModelNumber(L"变径-400");
        reducer->SetNumber(L"QJ-1");
        return reducer;
    }
    static std::unique_ptr<OstrelVerticalLink> FullRiser()
    {
        auto riser = std::make_unique<OstrelVerticalLink>();
        riser->SetStartPoint({100, 200, 3000});
        // The length of 3 and the z of 0.5 show whether the direction is filed exactly as set.
        riser->SetDirection({0, 3, 0.5});
        riser->SetElbowLength(150);
        riser->SetWidth(300);
        riser->SetThickness(80);
        riser->SetHeight(2500);
        riser->SetConcaveModel(L"内弯-300");
        riser->SetConvexModel(L"外弯-300");
        riser->SetBridgeModel(L"垂直段");
        riser->SetNumber(L"QJ-2");
        return riser;
    }
    static std::unique_ptr<OstrelChannel> FullTrench()
    {
        auto trench = std::make_unique<OstrelChannel>();
        trench->SetStartPoint({100, 200, -800});
        trench->SetEndPoint({4100, 3200, -800});
        // The ends lie 5000 apart (4000 by 3000), so a filed length of 4500 cannot have come from
        // the distance.
        trench->SetEnforceLength(4500);
        trench->SetWidth(600);
        trench->SetDepth(700);
        trench->SetElevation(-100);
        trench->SetStartClose(false);
        trench->SetEndTop({1, 2, 3});
        trench->SetBracketSpace(800);
        trench->SetBracketStyle(OstrelChannel::kStaggeredBrackets);
        trench->SetLeftBracketModel(L"角钢支架-300");
        trench->SetRightBracketModel(L"角钢支架-200");
        trench->SetMaxCableCount(48);
        trench->SetNumber(L"DLG-3");
        return trench;
    }

    // The recorder holds only the drawn primitives, so worldDraw's own result is stored aside for
    // DrawAnswer.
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
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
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

    // Ignores order and position, for lists where only the presence of a point matters.
    static bool HasPoint(const cad::Point3dArray& points, const cad::Point3d& pt, double tol = 1e-9)
    {
        return std::any_of(points.begin(), points.end(),
                           [&](const cad::Point3d& p) { return p.isEqualTo(pt, cad::Tol(tol, tol)); });
    }

    static void ExpectPoints(const cad::Point3dArray& actual, const cad::Point3dArray& expected, double tol = 1e-9)
    {
        // Guards the indexing below. A mismatch leaves only this helper, and the calling test
        // carries on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_TRUE(actual[i].isEqualTo(expected[i], cad::Tol(tol, tol)))
                << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z << ")";
    }

private:
    static inline bool drawAnswer_ = false;
};
