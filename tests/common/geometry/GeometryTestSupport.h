/*
 * Supplies what the geometry tests share: builders and readers for polylines outside any database,
 * and two fixtures for operations that need a drawing. DrawingFixture adds a listing of model
 * space to a working database. DocumentFixture opens and locks a document and routes prompts to
 * script_, so a test first gives its answers, then runs the operation, then reads the transcript
 * or the database. Its TearDown keeps the script in place until the documents are closed.
 */
#pragma once

#include "common/geometry/CMathUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include "../../host/database/WorkingDrawingTest.h"
#include "../base/ScriptedUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An angle in degrees as radians.
inline double Degrees(double d)
{
    return d * CMathUtil::PI() / 180;
}

// A polyline outside any database through the points, with the bulges
// given (the others 0); the caller owns it.
inline cad::Polyline* MakePolyline(const std::vector<cad::Point2d>& points, bool closed,
                                   const std::vector<double>& bulges = {})
{
    auto* pl = new cad::Polyline();
    for (std::size_t i = 0; i < points.size(); ++i)
        pl->addVertexAt(static_cast<unsigned>(i), points[i], i < bulges.size() ? bulges[i] : 0.0);
    pl->setClosed(closed);
    return pl;
}

// The start point of a closed polyline is not repeated, so a closed square gives four points.
inline std::vector<cad::Point2d> PlaneVertices(const cad::Polyline* pl)
{
    std::vector<cad::Point2d> points;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        cad::Point2d p;
        pl->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

// Entry i belongs to the segment that starts at vertex i; 0 means a straight one.
inline std::vector<double> Bulges(const cad::Polyline* pl)
{
    std::vector<double> bulges;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        double b = 0;
        pl->getBulgeAt(i, b);
        bulges.push_back(b);
    }
    return bulges;
}

// Copying into p_ evaluates the argument once and keeps the value even when it is an element of a
// temporary vector, as in PlaneVertices(...)[0]. Being a macro, it reports a failure at the
// caller's line.
#define EXPECT_POINT2D(actual, ex, ey)                                                                               \
    do {                                                                                                             \
        const auto p_ = (actual);                                                                                    \
        EXPECT_NEAR(p_.x, (ex), 1e-9);                                                                               \
        EXPECT_NEAR(p_.y, (ey), 1e-9);                                                                               \
    } while (0)

// A drawing that is the working database, for operations that post, open
// and index entities.
class DrawingFixture : public WorkingDrawingTest {
protected:
    cad::ObjectIdArray modelSpace() const
    {
        cad::ObjectGuard<cad::BlockTableRecord> ms(db->modelSpaceId(), cad::OpenMode::forRead);
        cad::ObjectIdArray ids;
        // The record can still list the ids of erased entities, which must not count as content.
        for (const cad::ObjectId& id : ms->entityIds())
            if (!id.isErased())
                ids.push_back(id);
        return ids;
    }
};

// An open document with a script answering its prompts, for operations that
// ask the user or run host commands.
class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        cad::CommandLine::instance().setStandardOutput(false);
        previous_ = cad::ScriptInput::setCurrent(&script_);
        doc_ = cad::DocumentManager::instance().newDocument();
        // Outside a command the drawing takes writes only while locked.
        cad::DocumentManager::instance().lockDocument(doc_);
        // Cleared last, so that nothing printed while opening and locking shows up in a test's
        // transcript.
        cad::CommandLine::instance().clearTranscript();
    }
    void TearDown() override
    {
        // A test may have taken further locks, so they are released until the count is 0.
        while (doc_->lockCount() > 0)
            cad::DocumentManager::instance().unlockDocument(doc_);
        cad::DocumentManager::instance().closeAll();
        // script_ dies with the fixture, so the earlier script must be current again before that.
        cad::ScriptInput::setCurrent(previous_);
    }
    void answers(const std::wstring& text) { script_.loadText(text); }
    const std::wstring& transcript() const { return cad::CommandLine::instance().transcript(); }
    cad::Database* db() const { return doc_->database(); }

    // Appends e to model space and closes both, so that later code can open the entity through the
    // returned id. The write relies on the lock taken in SetUp.
    cad::ObjectId post(cad::Entity* e)
    {
        cad::BlockTableRecord* ms = nullptr;
        EXPECT_EQ(cad::openObject(ms, db()->modelSpaceId(), cad::OpenMode::forWrite), cad::Status::ok);
        cad::ObjectId id;
        EXPECT_EQ(ms->appendEntity(id, e), cad::Status::ok);
        e->close();
        ms->close();
        return id;
    }

    cad::Document* doc_ = nullptr;
    cad::ScriptInput script_;

private:
    cad::ScriptInput* previous_ = nullptr;
};
