/*
 * Gives each derived test a drawing and postMarker, which hands a new marker to post and returns
 * its id.
 */
#pragma once

#include "TestMarker.h"
#include "WorkingDrawingTest.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"

#include <gtest/gtest.h>

#include <memory>

// A new default drawing with the test entity class registered.
class DatabaseFixture : public WorkingDrawingTest {
protected:
    void SetUp() override
    {
        // Registers again for each test, since a test may have deleted the class.
        TestMarker::rxInit();
        WorkingDrawingTest::SetUp();
    }

    cad::ObjectId postMarker(const cad::Point3d& at, const std::wstring& label = L"m")
    {
        auto* m = new TestMarker();
        m->position = at;
        m->label = label;
        return post(m);
    }
};
